#include <gtest/gtest.h>

#include "game_manager_support.h"
#include "game/city_name_command.h"
#include "game/tutorial_step_commands.h"

#include <string>
#include <vector>

namespace veltrane::game {
namespace {

using testing::GameManagerRig;

// A new city open in a started game manager.
state::GameData& OpenCity(GameManager& manager) {
    state::MapData map;
    map.TileDataListInit(1);
    manager.StartNewCity(map, -1);
    return manager.PlayerGameData();
}

// The naming's hooks in the order called, each with what the city held then: the first name
// is answered before the city is marked named, and the tutorial asked for after.
TEST(CityNameCommand, TheFirstNameIsAnsweredThenMarkedThenTheTutorialAskedALaterOneOnlyShown) {
    GameManagerRig rig;
    GameManager* manager = rig.Start();
    state::GameData& city = OpenCity(*manager);
    std::vector<std::string> heard;
    NamingHooks& hooks = manager->Context().Get<NamingHooks>();
    const auto named = [&] { return std::string(city.HaveNameCity ? " named" : ""); };
    hooks.RefreshUI = [&] { heard.push_back("refresh " + city.CityName.str() + named()); };
    hooks.SayFirstName = [&](std::string_view name) { heard.push_back("say " + std::string(name) + named()); };
    hooks.AskTutorial = [&] { heard.push_back("ask" + named()); };
    hooks.ShowCityName = [&](std::string_view name) { heard.push_back("show " + std::string(name)); };
    CityNameCommand first("Veltra Bay");
    EXPECT_TRUE(RunCommand(manager->Context(), first).Succeeded());
    CityNameCommand second("Quay");
    EXPECT_TRUE(RunCommand(manager->Context(), second).Succeeded());
    EXPECT_EQ(heard, (std::vector<std::string>{"refresh Veltra Bay", "say Veltra Bay", "ask named", "show Veltra Bay",
                                               "refresh Quay named", "show Quay"}));
}

// Without the tutorial's steps to know, no step is shown or paid; a known one is shown, and
// finished and paid once.
TEST(TutorialStepCommand, OnlyAStepTheTutorialKnowsIsShownOrPaidAndOnlyOnce) {
    GameManagerRig rig;
    GameManager* manager = rig.Start();
    state::GameData& city = OpenCity(*manager);
    city.OpenTutorial = true;
    std::vector<float> paid;
    CommandPurse& purse = manager->Context().Get<CommandPurse>();
    purse.money = [] { return 0.0f; };
    purse.change = [&](float amount) { paid.push_back(amount); };
    TutorialStepCommand step("地图移动");
    TutorialShowCommand show("地图移动");
    EXPECT_TRUE(RunCommand(manager->Context(), step).Refused());
    EXPECT_TRUE(RunCommand(manager->Context(), show).Refused());
    TutorialStepHooks& hooks = manager->Context().Get<TutorialStepHooks>();
    std::vector<std::string> heard;
    hooks.KnowsStep = [](std::string_view name) { return name == "地图移动"; };
    hooks.StepShown = [&](std::string_view name) { heard.push_back("shown " + std::string(name)); };
    hooks.StepFinished = [&](std::string_view name) { heard.push_back("finished " + std::string(name)); };
    EXPECT_TRUE(RunCommand(manager->Context(), show).Succeeded());
    EXPECT_TRUE(RunCommand(manager->Context(), step).Succeeded());
    EXPECT_TRUE(RunCommand(manager->Context(), step).Refused()) << "paid once";
    EXPECT_EQ(heard, (std::vector<std::string>{"shown 地图移动", "finished 地图移动"}));
    EXPECT_EQ(paid, std::vector<float>{TutorialRewardMoney});
    ASSERT_EQ(city.FinishedTutorial->size(), 1u);
    EXPECT_EQ(city.FinishedTutorial->front(), "地图移动");
}

}  // namespace
}  // namespace veltrane::game
