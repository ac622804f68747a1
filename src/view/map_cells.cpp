/*
 * Holds the pictures of the map's cells and reports when one changes. The cells sit in one vector,
 * and two hash maps lead from tile id and packed grid cell to an index, which stays right when the
 * vector grows and moves them. Edit compares a cell with a copy taken beforehand and hands the old
 * and new bounds to the listener, while Changed reports without comparing.
 */
#include "view/map_cells.h"

#include "engine/object.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace veltrane::view {
namespace {

// Must keep the order of Part, since PartName and Describe index it by the enum's value.
constexpr std::array<std::string_view, kPartCount> kPartNames{"Ground", "InnerRange", "Building", "TransportIcon",
                                                             "Gantanhao", "WhiteMask", "Border", "Range"};

// x fills the upper half and y the lower, made unsigned so that its sign does not spread upwards:
// (3, -2) gives 0x3FFFFFFFE.
std::int64_t PackedCell(map::Cell c) {
    return (static_cast<std::int64_t>(c.x) << 32) ^ static_cast<std::uint32_t>(c.y);
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

std::string_view PartName(Part part) { return kPartNames[static_cast<std::size_t>(part)]; }

std::optional<engine::Rect> SpritePart::Bounds(engine::Vec2 position) const {
    if (!sprite) return std::nullopt;
    // The pivot is a share of the scaled size. A 2 by 1 sprite at scale 0.5 with pivot (0.5, 0) on
    // a cell at (3, 4) spans x 2.5 to 3.5 and y 4 to 4.5.
    const engine::Vec2 size = sprite->WorldSize() * scale;
    return engine::Rect{position.x + offset.x - sprite->pivot.x * size.x, position.y + offset.y - sprite->pivot.y * size.y,
                        size.x, size.y};
}

// The crane flag and the icons count as well. Position, tile and buildTargetHeight do not, so Edit
// stays silent when only those change.
bool MapCell::SameLook(const MapCell& other) const {
    return parts == other.parts && buildingOrder == other.buildingOrder && craneActive == other.craneActive &&
           iconContainerActive == other.iconContainerActive && icons == other.icons;
}

engine::Vec2 MapCell::SmallIconOffset(std::size_t index, std::size_t count) {
    // Centres the row on the cell: three icons stand at -0.28, 0 and 0.28, two at -0.14 and 0.14.
    // `count` must be at least 1, because count - 1 is unsigned.
    return {0.28f * (float(index) - float(count - 1) / 2), -0.3f};
}

engine::Rect MapCell::Bounds() const {
    std::optional<engine::Rect> all;
    const auto add = [&](const std::optional<engine::Rect>& r) {
        if (r) all = all ? Union(*all, *r) : *r;
    };
    for (const SpritePart& part : parts) {
        if (part.active) add(part.Bounds(position));
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i].sprite) continue;
        // Offset and scale must match those the map layer cache draws with, or a redraw would miss
        // part of an icon. Icons that are switched off count too, which can only make the
        // rectangle larger.
        SpritePart icon{icons[i].sprite, {}, SmallIconOffset(i, icons.size()), 0.5f, true};
        add(icon.Bounds(position));
    }
    return all.value_or(engine::Rect{position.x, position.y, 0, 0});
}

void MapCells::Clear() {
    cells_.clear();
    byId_.clear();
    byCell_.clear();
}

MapCell& MapCells::Add(state::TileData& tile, engine::Object* object) {
    MapCell cell;
    cell.tileId = tile.ID;
    const std::vector<int32_t> xy = tile.CorXY();
    cell.cell = {xy[0], xy[1]};
    cell.position = {tile.PosX, tile.PosY};
    cell.tile = &tile;
    (void)object;
    const auto index = static_cast<std::uint32_t>(cells_.size());
    // emplace keeps the first cell under a repeated id or grid cell; a later one is reached by
    // index only. The reference returned holds until the next Add.
    byId_.emplace(tile.ID, index);
    byCell_.emplace(PackedCell(cell.cell), index);
    cells_.push_back(std::move(cell));
    return cells_.back();
}

MapCell* MapCells::FindByCor(map::Cell cell) {
    const auto found = byCell_.find(PackedCell(cell));
    return found == byCell_.end() ? nullptr : &cells_[found->second];
}

MapCell* MapCells::FindById(int32_t id) {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : &cells_[found->second];
}

std::optional<std::size_t> MapCells::IndexOfId(int32_t id) const {
    const auto found = byId_.find(id);
    if (found == byId_.end()) return std::nullopt;
    return found->second;
}

void MapCells::Edit(MapCell& cell, const std::function<void(MapCell&)>& edit) {
    // `edit` must not add cells, since that could move the one being edited.
    const MapCell before = cell;
    edit(cell);
    if (!cell.SameLook(before) && listener_) listener_(before.Bounds(), cell.Bounds());
}

void MapCells::Changed(const MapCell& cell, const engine::Rect& before) {
    if (listener_) listener_(before, cell.Bounds());
}

void CellObject::Describe(nlohmann::json& node) const {
    if (index_ >= cells_->Size()) return;
    const MapCell& cell = cells_->At(index_);
    nlohmann::json parts = nlohmann::json::object();
    for (std::size_t i = 0; i < kPartCount; ++i) {
        const SpritePart& part = cell.parts[i];
        if (part.active && part.sprite) parts[std::string(kPartNames[i])] = part.sprite->name;
    }
    node["parts"] = std::move(parts);
    if (cell.craneActive) node["crane"] = true;
}

}  // namespace veltrane::view
