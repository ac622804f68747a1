#include "engine/object.h"
#include "startup/game_scene_input.h"
#include "ui/window_tool.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "view/map_cells.h"
#include "view/two_d_map.h"
#include "view/view_hooks.h"
#include "windows/tile_window_state.h"
#include "game_scene_run.h"

#include <gtest/gtest.h>

#include <optional>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;

const state::TileData* Preview(GameSceneRun& run) {
    const auto& hook = run.context.Get<view::ViewHooks>().NoneGuihuaWindowClass.PreviewCopyTile;
    return hook ? hook() : nullptr;
}

// The build page previews its choice on a copy of the selected tile, which the flat map tints
// the selected tile's lifted copy by; the selection gone, no copy is left.
TEST(PreviewCopy, TheBuildPageTakesACopyOfTheSelectedTileThatTheFlatMapColoursBy) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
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
    ui::WindowTool::OpenWindow(run.context, "MoveWindow");
    run.Frames(2);
    ASSERT_TRUE(input.InMoveWindow());
    ASSERT_NE(Preview(run), nullptr);
    EXPECT_EQ(Preview(run)->ID, hall.ID);
    input.SetMoveTarget(target);
    run.Frames(2);
    ASSERT_NE(Preview(run), nullptr);
    EXPECT_EQ(Preview(run)->ID, target.ID);
    EXPECT_EQ(Preview(run)->BlockType, "none");
}

}  // namespace
}  // namespace veltrane::windows
