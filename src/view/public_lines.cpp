/*
 * Keeps the lines between linked stations and draws them as flat coloured bands. Refresh drives
 * the work: it has RebuildLines run Link once per family when IsNeedDrawLine is set, then lets
 * ShowFor choose the visible sets and make the preview lines. Draw only reads the three line sets
 * and their flags, and finds each end's position by tile id at that moment.
 */
#include "view/public_lines.h"

#include "engine/draw_batch.h"
#include "engine/engine.h"
#include "game/game_manager.h"
#include "state/game_scene_flags.h"
#include "view/zoom_steps.h"

#include <algorithm>

namespace veltrane::view {
namespace {

bool IsPassengerStation(std::string_view type) { return type == "BusStop" || type == "SubwayStation"; }
bool IsFreightStation(std::string_view type) { return type == "LogisTransSta"; }
bool SameFamily(std::string_view type, bool freight) { return freight ? IsFreightStation(type) : IsPassengerStation(type); }

constexpr engine::Color kLineColour{0, 1, 0, 1};

}  // namespace

// The order of the ids matters: 3 and 7 give "3_7", while 7 and 3 give "7_3", so a search for a
// pair has to try both.
std::string PublicLine_FatherNode::ReturnLineName(int32_t A, int32_t B) {
    std::string name = std::to_string(A);
    name += '_';
    name += std::to_string(B);
    return name;
}

void PublicLine_FatherNode::Link(const state::MapData& map, bool freight, std::map<int32_t, std::vector<int32_t>>& links,
                                 std::vector<std::string>& wanted, std::vector<Line>& lines) {
    // The links and names start afresh, but the lines stay, so that a pair still served keeps its
    // line and its name.
    links.clear();
    wanted.clear();
    for (const auto& tile : map.TileDataList.Get()) {
        if (!tile || tile->IsClose || tile->IsBlueprint || !SameFamily(tile->BlockType.view(), freight)) continue;
        // Makes the entry even when the station turns out to serve no other, so every station that
        // passes the test above has a key.
        std::vector<int32_t>& served = links[tile->ID];
        for (const int32_t id : tile->CanReachTilesID_Origin.Get()) {
            if (id == tile->ID) continue;
            const state::TileData* other = map.ReturnTileByID(id).get();
            if (!other || other->IsClose || other->IsBlueprint || !SameFamily(other->BlockType.view(), freight)) continue;
            served.push_back(id);
            const std::string name = ReturnLineName(tile->ID, id);
            const std::string reversed = ReturnLineName(id, tile->ID);
            // When 3 and 7 serve each other, 3 makes "3_7" and 7 finds it under the reversed name,
            // which leaves one line for the pair.
            auto line = std::find_if(lines.begin(), lines.end(),
                                     [&](const Line& l) { return l.name == name || l.name == reversed; });
            if (line == lines.end()) {
                lines.push_back({name, tile->ID, id, true});
                // push_back may move the whole vector, so the iterator is taken again.
                line = lines.end() - 1;
            }
            line->shown = true;
            // Stores the name the line already bears, not the one just built; otherwise the erase
            // below would drop a line found by its reversed name.
            if (std::find(wanted.begin(), wanted.end(), line->name) == wanted.end()) wanted.push_back(line->name);
        }
    }
    std::erase_if(lines, [&](const Line& l) { return std::find(wanted.begin(), wanted.end(), l.name) == wanted.end(); });
}

void PublicLine_FatherNode::RebuildLines(const state::MapData& map) {
    Link(map, false, PublicLine_Dic, ExistLineName, content_);
    Link(map, true, PublicLine_Truck_Dic, ExistLineName_Truck, truck_);
    // Cleared only after both families are linked.
    IsNeedDrawLine = false;
}

void PublicLine_FatherNode::ShowFor(std::string_view layer, const state::TileData* preview, std::string_view previewType,
                                    const state::MapData& map) {
    contentShown_ = layer == "PassengerTraffic";
    truckShown_ = layer == "FreightTraffic";
    const bool station = preview && (IsPassengerStation(previewType) || IsFreightStation(previewType));
    tempShown_ = station;
    if (!station) return;
    // Called at every refresh, so the preview lines are made again only when the tile or the type
    // changes. They outlive a hidden preview, and the same station shown again reuses them.
    if (preview->ID == LastPreviewTileID && previewType == LastPreviewBlockType) return;
    LastPreviewTileID = preview->ID;
    LastPreviewBlockType = std::string(previewType);
    const bool freight = IsFreightStation(previewType);
    temp_.clear();
    for (const int32_t id : preview->CanReachTilesID_Origin.Get()) {
        const state::TileData* other = map.ReturnTileByID(id).get();
        // The same conditions as in Link, applied to the served tiles only; the previewed tile
        // itself may be a blueprint.
        if (id == preview->ID || !other || other->IsClose || other->IsBlueprint) continue;
        if (SameFamily(other->BlockType.view(), freight)) temp_.push_back({ReturnLineName(preview->ID, id), preview->ID, id, true});
    }
}

engine::Routine PublicLine_FatherNode::Refresh(std::function<std::string()> layerShown,
                                               std::function<const state::TileData*()> preview) {
    game::GameContext& context = context_;
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    for (;;) {
        const state::GameData& city = game::GameManagerOf(context_).PlayerGameData();
        if (city.mapData) {
            if (IsNeedDrawLine) {
                // The passenger lines are gone for one frame before they are made again. The flag
                // stays set across that wait, since RebuildLines is what clears it.
                content_.clear();
                co_await engine::NextFrame{};
                RebuildLines(*city.mapData);
            }
            const state::TileData* previewed = preview ? preview() : nullptr;
            // Runs on every pass, rebuilt or not, so a change of data view shows within about one
            // refresh interval.
            ShowFor(layerShown ? layerShown() : std::string(), previewed,
                    previewed ? previewed->BlockType.view() : std::string_view{}, *city.mapData);
        }
        co_await engine::WaitForSeconds{kRefreshSeconds};
    }
}

engine::Vec2 PublicLine_FatherNode::At(int32_t id) const {
    const auto index = cells_.IndexOfId(id);
    return index ? cells_.At(*index).position : engine::Vec2{};
}

void PublicLine_FatherNode::Draw(const engine::CameraView& view, engine::DrawList& out) {
    const ScreenMapping m = ScreenMapping::Of(view);
    engine::DrawBatch batch;
    const auto add = [&](const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            if (!line.shown) continue;
            const engine::Vec2 a = m.ScreenOf(At(line.from)), b = m.ScreenOf(At(line.to));
            const engine::Vec2 d = b - a;
            const float length = d.Length();
            // Two ends on the same point have no direction, and the normal below would divide by
            // zero.
            if (length <= 0) continue;
            // The width is in world units and so grows with the zoom: at 64 pixels a unit a line
            // is 3.2 pixels wide, 1.6 to each side.
            const float half = kLineWidth * m.pixelsPerUnit / 2;
            const engine::Vec2 n{-d.y / length * half, d.x / length * half};
            batch.quads.push_back({{{a + n, b + n, b - n, a - n}}, {}, kLineColour});
        }
    };
    if (contentShown_) add(content_);
    if (truckShown_) add(truck_);
    // Added last, so the preview lines lie over the others in the same batch.
    if (tempShown_) add(temp_);
    if (!batch.quads.empty()) out.Add(std::move(batch));
}

}  // namespace veltrane::view
