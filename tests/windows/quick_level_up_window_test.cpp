#include "game_scene_run.h"

#include "construction/construction_services.h"
#include "construction/tile_commands.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "windows/quick_level_up_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;

// A click of the quick level-up tool that cannot raise its tile passes without a word; only the
// want of money is told, with the alert of the raise itself.
TEST(QuickLevelUpWindow, ARefusedClickIsSilentButForTheWantOfMoney) {
    struct Case {
        const char* what;
        bool zone;
        bool conditionsMet;
        float money;
        std::vector<std::string> alerts;
    };
    const std::string lackOfMoney(game::kLackOfMoney);
    const Case cases[] = {
        {"an empty tile", false, true, 1e9f, {}},
        {"a home short of the conditions", true, false, 1e9f, {}},
        {"a home the city cannot pay for", true, true, 0, {lackOfMoney}},
    };
    for (const Case& c : cases) {
        GameSceneRun run;
        ASSERT_EQ(run.Build(), std::nullopt);
        state::TileData& tile = *(*run.City().mapData->TileDataList)[30];
        if (c.zone) {
            ASSERT_TRUE(game::RunCommand(run.context, *construction::ZoneCommand(tile.ID, "LowRes")).Succeeded()) << c.what;
            tile.IsBuilding = false;
        }
        run.context.Get<construction::ConstructionServices>().CanUpgradeDensity = [&c](const state::TileData&) {
            return c.conditionsMet;
        };
        run.City().Money = c.money;
        run.City().ListEventData->clear();
        ui::WindowTool::OpenWindow(run.context, kit::kQuickLevelUpWindow);
        run.Frames(2);
        engine::Object* window = ui::WindowTool::FindWindow(run.context, kit::kQuickLevelUpWindow);
        ASSERT_TRUE(window && window->ActiveSelf()) << c.what;
        const int32_t level = tile.MaxLevel;
        window->GetComponent<QuickLevelUpWindowClass>()->RaiseAt({tile.PosX, tile.PosY});
        // The alerts queued by the click, before the alert box takes the first of them.
        std::vector<std::string> alerts;
        for (const auto& event : run.City().ListEventData.Get()) alerts.push_back(event->Content.str());
        EXPECT_EQ(alerts, c.alerts) << c.what;
        EXPECT_EQ(tile.MaxLevel, level) << c.what;
    }
}

}  // namespace
}  // namespace veltrane::windows
