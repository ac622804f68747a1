/*
 * Checks the copies the map view lifts while the player is choosing what to build or where to move
 * it. A test selects a tile through the input hooks or opens a window, lets frames run so that the
 * view catches up, then compares the lifted copy with the preview tile, the picker's style or the
 * placement rules. Tile 30 serves as the empty tile and tile 7 as the content to move. The copies
 * follow the windows' state, so frames must pass between a change and its check.
 */
#include "construction/placement_rules.h"
#include "construction/tile_commands.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "startup/game_scene_input.h"
#include "ui/window_tool.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "view/map_cells.h"
#include "view/two_d_map.h"
#include "view/view_hooks.h"
#include "windows/batch_build_window.h"
#include "windows/grid_window_class.h"
#include "windows/tile_window_state.h"
#include "game_scene_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;

// Gives null both when no hook is set and when the hook has no tile to show, so a null result
// covers either case. Ask again after each change, as the tile previewed may be another one.
const state::TileData* Preview(GameSceneRun& run) {
    const auto& hook = run.context.Get<view::ViewHooks>().NoneGuihuaWindowClass.PreviewCopyTile;
    return hook ? hook() : nullptr;
}

// The build page previews its choice on a copy of the selected tile, which the flat map tints
// the selected tile's lifted copy by; the selection gone, no copy is left.
TEST(PreviewCopy, TheBuildPageTakesACopyOfTheSelectedTileThatTheFlatMapColoursBy) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    // The flat map is switched on before the first frames, because the colour check below compares
    // with the colour that TwoDMap gives.
    run.Manager().SysData().Is2DMap = true;
    run.Frames(2);
    EXPECT_EQ(Preview(run), nullptr);
    state::TileData& empty = *(*run.City().mapData->TileDataList)[30];
    ASSERT_EQ(empty.BlockType, "none");
    run.context.Get<startup::GameSceneInputHooks>().ShowGridWindow(empty);
    run.Frames(3);
    ASSERT_TRUE(run.context.Get<view::ViewHooks>().NoneGuihuaWindowClass.IsInGuihua());
    const state::TileData* preview = Preview(run);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->ID, empty.ID);
    EXPECT_NE(preview, &empty) << "a copy, not the city's tile";
    const view::CopyTile* copy = view::CityView::Of(run.context)->Copies().Copy(empty.ID);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->active);
    // The expected colour is worked out from the preview and not from the city's tile, which ties
    // the tint to the copy.
    EXPECT_EQ(copy->cell[view::Part::Ground].color, view::TwoDMap::GetTileColor(run.Manager().SysData(), *preview));
    ui::WindowTool::CloseButtonFuncStatic(run.context, true);
    run.Frames(2);
    EXPECT_EQ(Preview(run), nullptr);
}

// The move window previews the moving content where it stands, then at each target chosen.
TEST(PreviewCopy, TheMoveWindowTakesACopyOfTheSelectedTileThenOfTheTarget) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    const state::TileData& hall = *(*run.City().mapData->TileDataList)[7];
    const state::TileData& target = *(*run.City().mapData->TileDataList)[30];
    startup::GameSceneInputHooks& input = run.context.Get<startup::GameSceneInputHooks>();
    input.ShowGridWindow(hall);
    run.Frames(3);
    ui::WindowTool::OpenWindow(run.context, kit::kMoveWindow);
    run.Frames(2);
    ASSERT_TRUE(input.InMoveWindow());
    ASSERT_NE(Preview(run), nullptr);
    EXPECT_EQ(Preview(run)->ID, hall.ID);
    // The same hook is read before and after this call: the preview's ID goes from tile 7 to tile
    // 30 while the move window stays open.
    input.SetMoveTarget(target);
    run.Frames(2);
    ASSERT_NE(Preview(run), nullptr);
    EXPECT_EQ(Preview(run)->ID, target.ID);
    // The block type is the target's own, so the preview is a copy of that tile and not the hall's
    // data under a new ID.
    EXPECT_EQ(Preview(run)->BlockType, "none");
}

// The build page's lifted copy and its row show a zone kind with styles in the style the picker
// holds: the first, the one picked, the random sign.
TEST(PreviewCopy, TheLiftedCopyAndTheRowShowTheStyleThePickerHolds) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    const state::TileData& empty = *(*run.City().mapData->TileDataList)[30];
    run.context.Get<startup::GameSceneInputHooks>().ShowGridWindow(empty);
    run.Frames(3);
    auto& grid = *run.engine.Find("UICanvas/WindowFatherNode/GridWindow")->GetComponent<GridWindowClass>();
    view::CityView& shown = *view::CityView::Of(run.context);
    // Reads through the copy without a null check, so call it only while the tile is lifted.
    const auto lifted = [&] { return shown.Copies().Copy(empty.ID)->cell[view::Part::Building].sprite; };
    const auto row = [&] {
        const engine::Object* icon = run.engine.Find(
            "UICanvas/WindowFatherNode/GridWindow/Main/NoneGuihuaPage/Scroll View/Viewport/Content/LowRes/Icon");
        return icon ? icon->GetComponent<engine::ui::Image>()->GetSprite() : nullptr;
    };
    struct Step {
        std::unique_ptr<game::Command> command;
        const char* picture;
    };
    // The steps build on one another in the same run. With no command the picker holds the first
    // style, index 1 gives the second, whose picture has a 2 in front, and the random flag then
    // wins over the index picked before it.
    Step steps[] = {{nullptr, "Res1_1"},
                    {construction::PickStyleCommand("LowRes", 1), "2Res1_1"},
                    {construction::RandomStyleCommand("LowRes", true), "Random_1"}};
    grid.ChooseCategoryButton("FuncArea");
    for (Step& step : steps) {
        if (step.command) {
            ASSERT_TRUE(game::RunCommand(run.context, *step.command).Succeeded()) << step.picture;
        }
        // The row is clicked again after each command, so what is checked is a choice made with
        // the new style already held.
        grid.ClickRow("LowRes");
        run.Frames(1);
        const engine::Sprite* picture = shown.Images().GetBuildingImage(step.picture);
        // Without this check a missing picture would equal the null that the row helper returns
        // for a missing icon, and the comparison would pass.
        ASSERT_NE(picture, nullptr) << step.picture;
        EXPECT_EQ(lifted(), picture) << step.picture;
        EXPECT_EQ(row(), picture) << step.picture;
    }
    // A kind without styles keeps its picture by wealth.
    grid.ClickRow("Man");
    // The random flag set for LowRes is still on here, and it must not reach a kind of another
    // name.
    run.Frames(1);
    EXPECT_EQ(lifted(), shown.Images().GetBuildingImage("Man1_1"));
}

// The batch build lifts the chosen type on the tile under the pointer, in the picker's style, and
// keeps it there while the pointer stays.
TEST(PreviewCopy, TheBatchBuildLiftsTheChosenTypeInItsStyle) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    // The style is picked before the window opens, so the batch build has to take it from the
    // picker's stored state.
    ASSERT_TRUE(game::RunCommand(run.context, *construction::PickStyleCommand("LowRes", 1)).Succeeded());
    ui::WindowTool::OpenWindow(run.context, kit::kBatchBuildWindow);
    run.Frames(1);
    auto& batch = *run.engine.Find("UICanvas/WindowFatherNode/BatchBuildWindow")->GetComponent<BatchBuildManager>();
    batch.ChooseCategory("FuncArea");
    batch.ChooseType("LowRes");
    run.Frames(30);
    // The tile comes from the window's own record of the pointer, as the test fixes neither the
    // pointer nor the tile it falls on.
    const state::TileData* under = run.City().mapData->ReturnTileByID(batch.LastSelectTileID).get();
    ASSERT_NE(under, nullptr) << "the pointer's tile";
    view::CityView& shown = *view::CityView::Of(run.context);
    const view::CopyTile* copy = shown.Copies().Copy(under->ID);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->active);
    EXPECT_EQ(copy->cell[view::Part::Building].sprite, shown.Images().GetBuildingImage("2Res1_1"));
    // Since the tile is not fixed, the placement rules are asked which tint to expect: white where
    // LowRes may stand, red where it may not.
    const bool valid = construction::PlacementRules::CheckTileIsValid(under, "LowRes");
    const engine::Color tint = valid ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
    EXPECT_EQ(copy->cell[view::Part::Building].color, tint);
}

}  // namespace
}  // namespace veltrane::windows
