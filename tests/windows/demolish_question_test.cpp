/*
 * Plays the demolition question in a whole running game scene, reached by the G key or by the tile
 * window's button, and answered by a click or by Return. Each case zones one tile, opens the tile
 * window on it, brings up the question and confirms it. What is checked before the answer shows
 * that the tile still stands, so its emptiness afterwards comes from the OK.
 */
#include "game_scene_run.h"

#include "construction/tile_commands.h"
#include "engine/input.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "startup/game_scene_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;
using testing::SceneProbe;

constexpr const char* kConfirm = "WindowFatherNode/ConfirmWindow/Bg/";

// However the player comes to the demolition question, its OK empties the tile and closes the
// tile window, as every clearing closes the windows.
TEST(DemolishQuestion, OkEmptiesTheTileAndClosesTheTileWindowOnEveryWay) {
    struct Case {
        const char* way;
        std::vector<std::string> clicks;  // the demolition question then stands
        bool keyG;
        bool okByReturn;
    };
    // The button first asks whether to rebuild or demolish, and Demolish sits on that question's
    // CancelButton. The second click therefore does not call the demolition off: it moves on to
    // the demolition question.
    const std::vector<std::string> byPage = {"WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/DestoryButton",
                                             std::string(kConfirm) + "CancelButton"};
    const Case cases[] = {
        {"G, OK", {}, true, false},
        {"G, Return", {}, true, true},
        {"the page's button, Demolish, OK", byPage, false, false},
        {"the page's button, Demolish, Return", byPage, false, true},
    };
    for (const Case& c : cases) {
        // A scene of its own for each case, since the one before has emptied its tile and closed
        // its windows.
        GameSceneRun run;
        SceneProbe probe{run};
        ASSERT_EQ(run.Build(), std::nullopt);
        state::TileData& tile = *(*run.City().mapData->TileDataList)[30];
        ASSERT_TRUE(game::RunCommand(run.context, *construction::ZoneCommand(tile.ID, "LowRes")).Succeeded());
        run.context.Get<startup::GameSceneInputHooks>().ShowGridWindow(tile);
        run.Frames(3);
        ASSERT_TRUE(probe.IsOpen(kit::kGridWindow)) << c.way;
        if (c.keyG) {
            run.Frame({engine::KeyEvent{engine::Key::G, true}});
            run.Frame({engine::KeyEvent{engine::Key::G, false}});
            run.Frames(1);
        }
        // For the G cases the list is empty and nothing is clicked.
        for (const std::string& click : c.clicks) probe.ClickOn(click);
        ASSERT_TRUE(probe.IsOpen(kit::kConfirmWindow)) << c.way;
        ASSERT_EQ(tile.BlockType, "Res") << c.way;
        if (c.okByReturn) {
            run.Frame({engine::KeyEvent{engine::Key::Return, true}});
            run.Frame({engine::KeyEvent{engine::Key::Return, false}});
        } else {
            probe.ClickOn(std::string(kConfirm) + "OKButton");
        }
        run.Frames(2);
        EXPECT_EQ(tile.BlockType, "none") << c.way;
        EXPECT_FALSE(probe.IsOpen(kit::kGridWindow)) << c.way;
        EXPECT_FALSE(probe.Shown("WindowFatherNode/GridWindow")) << c.way;
        EXPECT_FALSE(probe.IsOpen(kit::kConfirmWindow)) << c.way;
    }
}

}  // namespace
}  // namespace veltrane::windows
