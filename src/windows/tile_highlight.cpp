/*
 * Lifts copies of map tiles above a dimmed map for the tile window's selection, with trip lines
 * and a reach outline. Refresh dims the map, brings the tile's trip record up to date and then
 * splits: a new selection clears the copies and lifts one, while the same selection hides what
 * TrafficKeepSet does not name and lifts the tile's copy anew. The drawing goes through the city
 * view's copies, looked up again on each call, and is skipped without a view. gridNodeCopy_ holds
 * the id of the tile whose copy was last lifted.
 */
#include "windows/tile_highlight.h"

#include "construction/tile_commands.h"
#include "game/game_manager.h"
#include "map/block_tool.h"
#include "map/trip_paths.h"
#include "simulation/city_services.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "view/sound_players.h"

namespace veltrane::windows {

// The set mixes two kinds of names: tile ids as text for the copies, and trip line names for the
// lines. With tile 7 and the path 7, 12, 30, all three ids are kept when OnlySelfTrafficToggle is
// off; with it on and PathLineTrafficToggle off, just 7 and 30 are.
std::set<std::string> TrafficKeepSet(const state::GameData& city, const state::TileData& tile, bool trafficView) {
    std::set<std::string> keep{std::to_string(tile.ID)};
    if (!trafficView) return keep;
    for (const auto& [type, ids] : *tile.TrafficPathRecord) {
        const std::vector<int32_t>& path = ids.Get();
        if (!view::DrawTrafficFlowLine::IsLineDisplay(city, type.view()) || path.size() <= 1) continue;
        // A trip that merely passes through the tile does not count as its own.
        const bool ownTrip = path.front() == tile.ID || path.back() == tile.ID;
        if (!city.OnlySelfTrafficToggle || ownTrip) {
            if (!city.OnlySelfTrafficToggle || city.PathLineTrafficToggle) {
                for (int32_t id : path) keep.insert(std::to_string(id));
            } else {
                keep.insert(std::to_string(path.front()));
                keep.insert(std::to_string(path.back()));
            }
        }
        // The line's name goes in whatever the own-trip test said; that test governs the tile
        // copies alone.
        keep.insert(view::DrawTrafficFlowLine::TripLineName(type.view(), path, tile.ID, city.PathLineTrafficToggle));
    }
    return keep;
}

TileHighlight::TileHighlight(game::GameContext& context) : context_(context) {
    // The effects player is looked up at each call, so one set after construction is found and a
    // null one means silence.
    playSound = [&context](std::string_view blockType) {
        if (view::EffectManager* effects = context.Get<view::SoundPlayers>().effects) effects->PlayEffectByName(blockType);
    };
}

void TileHighlight::Refresh(state::TileData& tile, bool newSelection, bool trafficView, bool inBuildPage) {
    if (view::CityView* shown = view::CityView::Of(context_)) shown->ShowBlackMask(true);
    // The trips are worked out again when the city's count of them moved since the last record.
    if (tile.TrafficPathCount != static_cast<int32_t>(tile.TrafficPathRecord->size())) {
        // Without services or a map the old record stays; the sizes still differ, so the next
        // refresh tries again.
        if (simulation::CityServices* services = context_.Find<simulation::CityServices>(); services && services->HasMap()) {
            map::TripPaths::UpdateTrafficPathRecord(services->Grid(), services->Paths().Reach(), tile);
        }
    }
    if (newSelection) {
        NewSelection(tile);
    } else {
        SameSelection(tile, trafficView, inBuildPage);
    }
}

void TileHighlight::NewSelection(state::TileData& tile) {
    // The command and the sound come before the view is looked up, so both happen in a scene
    // without a map view.
    game::RunCommand(context_, *construction::SelectTileCommand(tile.ID));
    if (playSound) playSound(tile.BlockType.view());
    view::CityView* shown = view::CityView::Of(context_);
    if (!shown) return;
    view::DrawTrafficFlowLine& copies = shown->Copies();
    // The old lines go, and with them every lifted copy: the ends of the old tile's trips would
    // otherwise stay lifted until the next refresh of the new tile.
    copies.SetUnActiveAllNode(false);
    gridNodeCopy_.reset();
    // The pooled copy takes the cell's pictures, its building without the night and light faces.
    if (copies.GeneraNewCopyTile(tile.ID, 1, false, false, true, false, true)) gridNodeCopy_ = tile.ID;
}

void TileHighlight::SameSelection(const state::TileData& tile, bool trafficView, bool inBuildPage) {
    view::CityView* shown = view::CityView::Of(context_);
    if (!shown) return;
    view::DrawTrafficFlowLine& copies = shown->Copies();
    copies.HideAllBut(TrafficKeepSet(game::CityOf(context_), tile, trafficView), true);
    // A tile without a copy gets none here, and gridNodeCopy_ keeps its value.
    if (!copies.Copy(tile.ID)) return;
    gridNodeCopy_.reset();
    view::CopyTile* copy = copies.GeneraNewCopyTile(tile.ID, 1, false, false, true, false, true);
    const view::MapCell* cell = shown->Cells().FindById(tile.ID);
    if (!copy || !cell) return;
    gridNodeCopy_ = tile.ID;
    if (inBuildPage) return;
    // Outside the build page the new copy takes these two parts from the live cell; on the build
    // page it stays as it was generated.
    copy->cell[view::Part::Building].active = (*cell)[view::Part::Building].active;
    copy->cell[view::Part::Gantanhao] = (*cell)[view::Part::Gantanhao];
}

void TileHighlight::ShowReachBorder(const state::TileData& tile) {
    view::CityView* shown = view::CityView::Of(context_);
    const simulation::CityServices* services = context_.Find<simulation::CityServices>();
    const std::vector<int32_t>& border = tile.CanReachTilesID_Border_Origin.Get();
    if (!shown || !services || !services->HasMap() || border.empty()) return;
    view::DrawTrafficFlowLine& copies = shown->Copies();
    const map::CityMap& grid = services->Grid();
    // The reach is made into a set once, since the edges of each border tile are tested against
    // it.
    const map::TileBitSet reach = map::MembersOf(grid, tile.CanReachTilesID_Origin.Get());
    for (const int32_t id : border) {
        const std::optional<map::OutlineEdges> edges = map::ShowBorderEdges(grid, reach, id);
        if (!edges) continue;
        // A copy already lifted (the tile itself, a trip's end) keeps its picture.
        view::CopyTile* copy = copies.Copy(id);
        if (!copy || !copy->active) {
            copy = copies.GeneraNewCopyTile(id, 1, true, true, true, true, true);
            if (copy) copy->cell.iconContainerActive = false;
        }
        if (copy) copy->ShowBorder(*edges, {1, 1, 1, 1});
    }
}

bool TileHighlight::ShowTrafficFlow(const state::TileData* tile) {
    // The result depends on the tile alone: without a view it is still true, though no line is
    // drawn.
    if (!tile) return false;
    if (view::CityView* shown = view::CityView::Of(context_)) shown->Copies().Draw(*tile->TrafficPathRecord);
    return true;
}

void TileHighlight::Hide() {
    // Reset ahead of the view test, so the id is forgotten even when there is no view to clear.
    gridNodeCopy_.reset();
    view::CityView* shown = view::CityView::Of(context_);
    if (!shown) return;
    shown->ShowBlackMask(false);
    shown->Copies().SetUnActiveAllNode(false);
}

}  // namespace veltrane::windows
