/*
 * Keeps a list of the tiles that can be raised and mirrors it on the map as lifted, marked copies.
 * Shown makes the first pass and LateUpdate repeats it on a timer; each pass compares the new list
 * with CanUpgradeTiles, so that list must name the tiles marked so far. A click goes through Act
 * to RaiseAt, which runs the raise command and takes the tile off the list without waiting for the
 * next pass.
 */
#include "windows/quick_level_up_window.h"

#include "construction/construction_texts.h"
#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "game/command.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "simulation/clock_hooks.h"
#include "simulation/density_manager.h"
#include "startup/game_scene_input.h"
#include "tables/block_static_data.h"
#include "ui/window_tool.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"

#include <algorithm>

namespace veltrane::windows {

std::vector<int32_t> QuickLevelUpMarks(game::GameContext& context, const state::MapData& map) {
    std::vector<int32_t> marks;
    simulation::DensityManager& density = context.Get<simulation::DensityManager>();
    for (const auto& tile : *map.TileDataList) {
        // Empty entries of the tile list are skipped before anything is read from them.
        if (!tile || !tables::BlockStaticData::IsFuncArea(tile->BlockType.view())) continue;
        if (density.CanUpgradeDensity(context, *tile, false, true)) marks.push_back(tile->ID);
    }
    return marks;
}

void QuickLevelUpWindowClass::Shown() {
    // The timer restarts with the pass made on showing, so the next one comes a full interval
    // later.
    sinceMarked_ = 0;
    Mark();
}

void QuickLevelUpWindowClass::LateUpdate() {
    sinceMarked_ += Host().Clock().DeltaTime();
    if (sinceMarked_ < kRefreshSeconds) return;
    // Time beyond the interval is dropped, so a long frame brings one pass and not several in a
    // row.
    sinceMarked_ = 0;
    Mark();
}

void QuickLevelUpWindowClass::Mark() {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!site) return;
    const std::vector<int32_t> marks = QuickLevelUpMarks(context_, site->Map());
    // The old list is compared before it is replaced: with 3 and 5 marked and 5 and 8 found, 3 is
    // dropped, 5 stays and 8 is lifted below.
    for (const int32_t id : CanUpgradeTiles) {
        if (std::find(marks.begin(), marks.end(), id) == marks.end()) Drop(id);
    }
    CanUpgradeTiles = marks;
    view::CityView* shown = view::CityView::Of(context_);
    if (!shown) return;
    const engine::Sprite* icon = shown->Images().GetIcon("UpCircle");
    for (const int32_t id : CanUpgradeTiles) {
        view::CopyTile* copy = shown->Copies().GeneraNewCopyTile(id, 1, false, false, true, false, true);
        if (!copy) continue;
        view::SpritePart& mark = copy->cell[view::Part::Gantanhao];
        if (icon) mark.sprite = icon;
        // Without the icon the part keeps the sprite it had, and shows only if there is one.
        mark.active = mark.sprite != nullptr;
    }
}

void QuickLevelUpWindowClass::Act(MapPickPointer::Act act, engine::Vec2 world) {
    // The right button never raises; painting is the batch tools' own.
    if (act == MapPickPointer::Act::Pick) RaiseAt(world);
}

void QuickLevelUpWindowClass::RaiseAt(engine::Vec2 world) {
    const state::TileData* tile = TileAt(world);
    if (!tile) return;
    const int32_t id = tile->ID;
    // Only the want of money is told: any other refusal passes without a word, so that no alert
    // holds the tool while the player clicks on over the map.
    const std::optional<game::Refusal> refusal = game::QuoteCommand(context_, *construction::RaiseDensityCommand(id)).refusal;
    if (refusal && refusal->alertKey != game::kLackOfMoney) return;
    if (game::RunCommand(context_, *construction::RaiseDensityCommand(id)).Refused()) return;
    // The mark goes at once, and the next pass sets it again if the tile can be raised once more.
    Drop(id);
    CanUpgradeTiles.erase(std::remove(CanUpgradeTiles.begin(), CanUpgradeTiles.end(), id), CanUpgradeTiles.end());
}

void BuildQuickLevelUpWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot) {
    engine::Object& window = MapToolWindow(engine, windowRoot, kit::kQuickLevelUpWindow, {MapToolButton("BackButton", "返回", true)});
    kit::SetTextKey(window.Find("Bg/HeaderText"), "点击带有升级标记的地块，提升一级密度");
    auto& tool = window.AddComponent<QuickLevelUpWindowClass>(context);
    kit::OnClick(window, "Bg/Buttons/BackButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
    // Both hooks read the tool's flag at the time of the call, through a reference, so the tool
    // must outlive them.
    const auto open = [&tool] { return tool.isInThisPage; };
    context.Get<startup::GameSceneInputHooks>().QuickLevelUpOpen = open;
    context.Get<simulation::ClockHooks>().QuickLevelUpWindowClass.isInThisPage = open;
}

}  // namespace veltrane::windows
