/*
 * Checks where the player lands after going back by Escape or the right mouse button, from
 * windows, data views and the pages of the tile window. A table pairs a function that brings the
 * game to a place with a way back and the windows that must be open or closed afterwards. For each
 * row a new scene is built, the place opened, the input sent and the result read. Frames run
 * between these steps because windows and input are handled as frames pass.
 */
#include "game_scene_run.h"

#include "construction/tile_commands.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "windows/grid_window_class.h"
#include "windows/layer_father_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;
using testing::SceneProbe;
using Events = std::vector<engine::InputEvent>;

enum class Back { Escape, RightButton };

// Press and release go into separate frames, as a real key or button would arrive, and three more
// frames let windows close or open before the caller looks.
void GoBack(GameSceneRun& run, Back way) {
    if (way == Back::Escape) {
        run.Frame(Events{engine::KeyEvent{engine::Key::Escape, true}});
        run.Frame(Events{engine::KeyEvent{engine::Key::Escape, false}});
    } else {
        const engine::Vec2 at{960, 540};
        // The move comes first in the same frame, so the pointer is already at the spot when the
        // button goes down.
        run.Frame({engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Right, true, at}});
        run.Frame({engine::MouseButtonEvent{engine::MouseButton::Right, false, at}});
    }
    run.Frames(3);
}

void Press(GameSceneRun& run, engine::Key key) {
    run.Frame(Events{engine::KeyEvent{key, true}});
    run.Frame(Events{engine::KeyEvent{key, false}});
    run.Frames(3);
}

// The tile window on a home of the town, on the page given.
void OpenHome(GameSceneRun& run, GridWindowClass::SubPage page) {
    // 30 is a position in the tile list; everything after it uses the tile's own ID.
    state::TileData& home = *(*run.City().mapData->TileDataList)[30];
    // Enough money that the price of zoning cannot make the command fail.
    run.City().Money = 1e9f;
    ASSERT_TRUE(game::RunCommand(run.context, *construction::ZoneCommand(home.ID, "LowRes")).Succeeded());
    // Ends the construction at once, so the window opens on a standing home without waiting for
    // the clock.
    home.IsBuilding = false;
    GridWindowClass* tile = ui::WindowTool::FindWindow(run.context, kit::kGridWindow)->GetComponent<GridWindowClass>();
    tile->ShowFor(home.ID);
    run.Frames(3);
    // The window must be showing the tile before a page is opened in it. With SubPage::None it
    // stays on the information page.
    tile->OpenSubPage(page);
    run.Frames(3);
}

bool DataViewShown(GameSceneRun& run) {
    const LayerFatherNodeClass* view = LayerFatherNodeClass::Of(run.context);
    // A missing view counts as not shown. Either the open panel or being in a layer is enough, so
    // going back must clear both for a row to pass.
    return view && (view->PanelShown() || view->IsInLayer);
}

// What the player meets after going back, from each place, by Escape and by the right button.
TEST(BackKeys, EscapeAndTheRightButtonGoBackFromEachPlace) {
    // The field dataViewAfter defaults to false and no row sets it, so every place must be left
    // without a data view.
    struct Case {
        const char* what;
        std::function<void(GameSceneRun&, SceneProbe&)> open;
        Back way;
        std::vector<std::string> openAfter;
        std::vector<std::string> closedAfter;
        bool dataViewAfter = false;
    };
    // Opens the game settings by clicking in the menu, so the two windows are stacked as they
    // would be for a player and going back should remove just the upper one.
    const auto settingsOverMenu = [](GameSceneRun& run, SceneProbe& probe) {
        ui::WindowTool::OpenWindow(run.context, kit::kSettingWindow);
        run.Frames(2);
        probe.ClickOn("WindowFatherNode/SettingWindow/ButtonGroup/GameSetting");
        ASSERT_TRUE(probe.IsOpen(kit::kGameSettingWindow));
    };
    const auto key = [](engine::Key pressed) {
        // The key is captured by value because the returned function runs long after this call has
        // ended; the same holds for the page in home below.
        return [pressed](GameSceneRun& run, SceneProbe&) {
            Press(run, pressed);
            ASSERT_TRUE(DataViewShown(run));
        };
    };
    const auto home = [](GridWindowClass::SubPage page) {
        return [page](GameSceneRun& run, SceneProbe&) { OpenHome(run, page); };
    };
    const auto quickLevelUp = [](GameSceneRun& run, SceneProbe& probe) {
        ui::WindowTool::OpenWindow(run.context, kit::kQuickLevelUpWindow);
        run.Frames(2);
        ASSERT_TRUE(probe.IsOpen(kit::kQuickLevelUpWindow));
    };
    // From a data view, Escape both leaves the view and opens SettingWindow. From the tile window
    // and quick level-up it must only close the window, so those rows list SettingWindow as
    // closed, catching one key press that acts twice.
    const Case cases[] = {
        {"the settings over the menu, Escape", settingsOverMenu, Back::Escape, {"SettingWindow"}, {"GameSettingWindow"}},
        {"the settings over the menu, right button", settingsOverMenu, Back::RightButton, {"SettingWindow"},
         {"GameSettingWindow"}},
        {"the land-price view (J), Escape", key(engine::Key::J), Back::Escape, {"SettingWindow"}, {}},
        {"the mayor-score view (M), Escape", key(engine::Key::M), Back::Escape, {"SettingWindow"}, {}},
        {"the city view (I), Escape", key(engine::Key::I), Back::Escape, {"SettingWindow"}, {}},
        {"the tile window's information page, Escape", home(GridWindowClass::SubPage::None), Back::Escape, {},
         {"GridWindow", "SettingWindow"}},
        {"the tile window's information page, right button", home(GridWindowClass::SubPage::None), Back::RightButton,
         {}, {"GridWindow", "SettingWindow"}},
        {"the tile window's effect page, Escape", home(GridWindowClass::SubPage::Effect), Back::Escape, {},
         {"GridWindow", "SettingWindow"}},
        {"the tile window's effect page, right button", home(GridWindowClass::SubPage::Effect), Back::RightButton, {},
         {"GridWindow", "SettingWindow"}},
        {"the tile window's zone page, Escape", home(GridWindowClass::SubPage::Zone), Back::Escape, {},
         {"GridWindow", "SettingWindow"}},
        {"the tile window's zone page, right button", home(GridWindowClass::SubPage::Zone), Back::RightButton, {},
         {"GridWindow", "SettingWindow"}},
        {"quick level-up, Escape", quickLevelUp, Back::Escape, {}, {"QuickLevelUpWindow", "SettingWindow"}},
        {"quick level-up, right button", quickLevelUp, Back::RightButton, {}, {"QuickLevelUpWindow", "SettingWindow"}},
    };
    for (const Case& c : cases) {
        // Every row gets its own run, so a window or view left open by one row cannot affect the
        // next.
        GameSceneRun run;
        ASSERT_EQ(run.Build(), std::nullopt);
        SceneProbe probe{run};
        run.Frames(3);
        // A failed assertion inside open returns from that function alone, so the row's later
        // checks still run and report under its description.
        c.open(run, probe);
        GoBack(run, c.way);
        for (const std::string& window : c.openAfter) EXPECT_TRUE(probe.IsOpen(window)) << c.what << ": " << window;
        for (const std::string& window : c.closedAfter) EXPECT_FALSE(probe.IsOpen(window)) << c.what << ": " << window;
        EXPECT_EQ(DataViewShown(run), c.dataViewAfter) << c.what;
    }
}

}  // namespace
}  // namespace veltrane::windows
