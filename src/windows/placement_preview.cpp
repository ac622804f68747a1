/*
 * Works out which tiles a type would pollute and marks them on lifted copies of those tiles; it
 * also draws a chosen type on such a copy. ShowPreviewTileInfo stores a deep copy of the tile and
 * passes the polluted tiles to ShowMarks, which hides the previous marks and queues the new ones.
 * Update then works through the queue in batches and calls MarkTile for each id, as long as a tile
 * is selected.
 */
#include "windows/placement_preview.h"

#include "construction/building_styles.h"
#include "construction/placement_rules.h"
#include "construction/worksite.h"
#include "state/deep_copy.h"
#include "tables/block_static_data.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "view/image_cache.h"
#include "windows/catalogue_figure.h"
#include "windows/tile_window_state.h"

#include <algorithm>

namespace veltrane::windows {

std::vector<int32_t> PollutionPreviewTiles(const map::EffectRangeIDData& ranges, int32_t previewTile, std::string_view type) {
    std::vector<int32_t> marked;
    const tables::TableRecord& record = tables::BlockStaticData::FindBigBuildingData(type);
    if (!record.Empty() && CatalogueFigure(record, "PollutionEffect") > 0) {
        // A ring outside the table's five would throw: the catalogue's values stay within it.
        const int32_t ring = std::clamp(static_cast<int32_t>(CatalogueFigure(record, "EffectRange")), 0, 5);
        // A range of 0 is looked up as ring 1, and a range of 7 has been clamped to ring 5.
        for (const int32_t id : ranges.ReturnGivenIDRangeID(previewTile, ring == 0 ? 1 : ring)) marked.push_back(id);
    }
    // Stands apart from the range above: a "Man" with a catalogue range gets its ring-1 tiles
    // added after those, and duplicates are kept.
    if (type == "Man") {
        for (const int32_t id : ranges.ReturnGivenIDRangeID(previewTile, 1)) marked.push_back(id);
    }
    return marked;
}

}  // namespace veltrane::windows

namespace veltrane::windows {

std::string ReturnBlockTypeImgName(const construction::Worksite& site, std::string_view BlockType, std::string_view category,
                                   std::string_view terrain) {
    // A type with a style prefix leaves here, before its category or terrain is looked at.
    if (!construction::BuildingStyles::BlockPrefix_Dict(BlockType).empty()) {
        return construction::BuildingStyles::GetCurrentIcon(site, BlockType) + "_1";
    }
    const auto has = [&](std::string_view word) { return BlockType.find(word) != std::string_view::npos; };
    if (category != "FuncArea") {
        // "Seaside" contains "Sea" as well, so it is ruled out by its full name and an oil well
        // there keeps its plain picture.
        if (BlockType == "OilWell" && terrain.find("Sea") != std::string_view::npos && terrain != "Seaside") return "SeaOilWell";
        return std::string(BlockType);
    }
    // Kind and wealth are read from words inside the name: "MidCom" gives "Com" and "2_1", so
    // "Com2_1". A name with neither "Mid" nor "High" ends in "1_1".
    std::string base = has("Res") ? "Res" : has("Com") ? "Com" : has("Office") ? "Office" : std::string(BlockType);
    return base + (has("Mid") ? "2_1" : has("High") ? "3_1" : "1_1");
}

bool IsIconType(std::string_view type) {
    const auto& icons = tables::BlockStaticData::IconBuildingList;
    return std::find(icons.begin(), icons.end(), type) != icons.end();
}

void ShowTypeOnCopy(const construction::Worksite& site, view::ImageCache& images, view::CopyTile& copy,
                    const state::TileData& tile, std::string_view type, std::string_view category) {
    const bool unlocked = construction::PlacementRules::IsUnLock(site, type);
    view::SpritePart& building = copy.cell[view::Part::Building];
    const engine::Sprite* picture = images.GetBuildingImage(
        unlocked ? ReturnBlockTypeImgName(site, type, category, tile.TerrainType.view()) : std::string("UnlockBlock"));
    // A missing picture leaves the sprite the copy had; the part is hidden only when there was
    // none.
    if (picture) building.sprite = picture;
    building.color = {1, 1, 1, site.Settings().IsBlueprint ? 0.5f : 1.0f};
    building.active = building.sprite != nullptr;
    if (IsIconType(type)) {
        if (const engine::Sprite* ground = images.GetMapSprite(tile.TerrainType.view())) copy.cell[view::Part::Ground].sprite = ground;
    } else {
        const int32_t bottom = static_cast<int32_t>(CatalogueFigure(tables::BlockStaticData::FindBigBuildingData(type), "BottomLevel"));
        // A BottomLevel of 2 asks for the sprite "BottomLevel2"; when there is none the copy keeps
        // its present ground.
        if (const engine::Sprite* ground = images.GetMapSprite("BottomLevel" + std::to_string(bottom))) {
            copy.cell[view::Part::Ground].sprite = ground;
        }
    }
    copy.cell[view::Part::Range].active = false;
}

void ShowPreviewTileTool::ShowPreviewTileInfo(std::string_view BlockType, int32_t previewTile) {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    std::optional<state::TileData>& copy = context_.Get<PlacementPreviewState>().PreviewCopyTile;
    // Emptied first, so that a failed lookup leaves no earlier tile behind.
    copy.reset();
    if (const state::TileData* tile = site ? site->Tile(previewTile) : nullptr) copy = state::Clone::DeepCopyByBinary(*tile);
    // Called even without a worksite: the empty list still takes down the previous marks.
    ShowMarks(site ? PollutionPreviewTiles(site->Ranges(), previewTile, BlockType) : std::vector<int32_t>{}, previewTile);
}

void ShowPreviewTileTool::ShowMarks(std::vector<int32_t> tiles, int32_t previewTile) {
    view::CityView* shown = view::CityView::Of(context_);
    for (const int32_t id : shown_) {
        // Copies are looked up again by id instead of being held, so one that no longer exists is
        // skipped.
        if (view::CopyTile* copy = shown ? shown->Copies().Copy(id) : nullptr) copy->active = false;
    }
    shown_.clear();
    // The preview tile's own copy stays lifted, without the last preview's mark.
    if (view::CopyTile* own = shown && previewTile_ != -1 ? shown->Copies().Copy(previewTile_) : nullptr) {
        for (view::SmallIcon& icon : own->cell.icons) {
            if (icon.name == "Pollution") icon.active = false;
        }
    }
    // Replaced only now, because the block above needs the old id to find the last preview's icon.
    // The value -1 means no preview yet.
    previewTile_ = previewTile;
    pending_ = std::move(tiles);
    next_ = 0;
}

void ShowPreviewTileTool::Update() {
    // Drops the marks still waiting; those already drawn stay in shown_ for the next ShowMarks to
    // hide.
    if (!context_.Get<TileWindowState>().NewSelectTileData) {
        pending_.clear();
        next_ = 0;
        return;
    }
    // The copies are the costly part: a budget of them a frame.
    for (int32_t count = 0; next_ < pending_.size() && count < LoopMax; ++count) MarkTile(pending_[next_++]);
}

void ShowPreviewTileTool::MarkTile(int32_t id) {
    view::CityView* shown = view::CityView::Of(context_);
    if (!shown) return;
    view::CopyTile* copy = shown->Copies().GeneraNewCopyTile(id, 1, false, false, false, false, true);
    if (!copy) return;
    // The preview tile is left out of shown_, since ShowMarks switches off every copy listed there
    // and this one has to stay lifted.
    if (id != previewTile_) shown_.insert(id);
    view::MapCell& cell = copy->cell;
    const std::optional<int32_t> selected = context_.Get<TileWindowState>().NewSelectTileData;
    if (!selected || id != *selected) {
        // Only the mark shows over the dimmed map; the selected tile keeps its building.
        cell[view::Part::Building].active = false;
        cell[view::Part::Ground].color = {1, 1, 1, 0};
        cell[view::Part::Range].active = false;
    }
    cell.iconContainerActive = true;
    cell[view::Part::WhiteMask].active = false;
    // The copy is no cell of the map: its icon is set on it, not queued with the map's.
    const auto found = std::find_if(cell.icons.begin(), cell.icons.end(), [](const view::SmallIcon& icon) { return icon.name == "Pollution"; });
    // A copy may already carry the icon, so that one is switched back on instead of adding a
    // second.
    if (found == cell.icons.end()) {
        cell.icons.push_back({"Pollution", shown->Images().GetIcon("Pollution"), true, true});
    } else {
        found->active = true;
    }
}

}  // namespace veltrane::windows
