#include "construction/construction_parts.h"
#include "economy/economy_parts.h"
#include "game/game_parts.h"
#include "localisation/localisation_parts.h"
#include "map/map_parts.h"
#include "simulation/simulation_parts.h"
#include "startup/startup_parts.h"
#include "ui/ui_parts.h"
#include "view/view_parts.h"
#include "windows/windows_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace veltrane;

// The game assembles its context from the top library's list alone, so each library's list must
// begin with the whole list of the library below it: a list that drops the one below drops every
// part of the libraries under it.
TEST(GameParts, EachLibrarysListBeginsWithTheListOfTheLibraryBelowIt) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> lists{
        {"game", game::GameParts().Names()},
        {"localisation", localisation::LocalisationParts().Names()},
        {"map", map::MapParts().Names()},
        {"simulation", simulation::SimulationParts().Names()},
        {"economy", economy::EconomyParts().Names()},
        {"construction", construction::ConstructionParts().Names()},
        {"startup", startup::StartupParts().Names()},
        {"view", view::ViewParts().Names()},
        {"ui", ui::UiParts().Names()},
        {"windows", windows::WindowsParts().Names()},
    };
    for (size_t i = 1; i < lists.size(); ++i) {
        const auto& [belowName, below] = lists[i - 1];
        const auto& [name, list] = lists[i];
        ASSERT_GE(list.size(), below.size()) << name;
        EXPECT_TRUE(std::equal(below.begin(), below.end(), list.begin())) << name << " does not begin with " << belowName;
    }
}

TEST(GameParts, TheGamesListNamesEachPartOnce) {
    const std::vector<std::string> names = windows::WindowsParts().Names();
    std::set<std::string> seen;
    for (const std::string& name : names) EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
}

}  // namespace
