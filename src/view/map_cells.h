#pragma once

#include "engine/component.h"
#include "engine/image.h"
#include "engine/math.h"
#include "map/grid_geometry.h"
#include "state/tile_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veltrane::engine {
class Object;
}

namespace veltrane::view {

// The parts of a map cell that show a sprite, each named after the child of the cell that holds
// it: the ground (the cell itself), the building, the district tint, the alert icon, the facility
// icon, and the masks, borders and ranges of the selection and the data views.
enum class Part : std::uint8_t { Ground, InnerRange, Building, TransportIcon, Gantanhao, WhiteMask, Border, Range, Count };
inline constexpr std::size_t kPartCount = static_cast<std::size_t>(Part::Count);
// The child names of the parts, in the order of Part.
std::string_view PartName(Part part);

// One sprite of a cell, placed by its offset from the cell's position and scaled about its pivot.
struct SpritePart {
    const engine::Sprite* sprite = nullptr;
    engine::Color color;
    engine::Vec2 offset;
    float scale = 1;
    bool active = false;

    bool operator==(const SpritePart&) const = default;
    // Where it lies in the world, drawn on a cell at `position`; nothing without a sprite.
    std::optional<engine::Rect> Bounds(engine::Vec2 position) const;
};

// A child of a cell's "Icon" container: a small facility or preview icon, named after its icon.
struct SmallIcon {
    std::string name;
    const engine::Sprite* sprite = nullptr;
    bool active = true;
    bool copySortingLayer = false;  // on "CopyBuildingIcon"
    bool operator==(const SmallIcon&) const = default;
};

// What a map cell shows: one per tile, and one per highlight copy.
struct MapCell {
    int32_t tileId = 0;
    map::Cell cell;
    engine::Vec2 position;
    state::TileData* tile = nullptr;
    std::array<SpritePart, kPartCount> parts;
    // The building's sorting order: rows further down in front.
    int32_t buildingOrder = 0;
    // "Tadiao": the crane stands over the tile and draws its building while it works.
    bool craneActive = false;
    float buildTargetHeight = 0;
    // "Icon": the container of the small icons.
    bool iconContainerActive = true;
    std::vector<SmallIcon> icons;

    SpritePart& operator[](Part p) { return parts[static_cast<std::size_t>(p)]; }
    const SpritePart& operator[](Part p) const { return parts[static_cast<std::size_t>(p)]; }
    // Whether the two show the same still picture (cranes and icons aside).
    bool SameLook(const MapCell& other) const;
    // The world rectangle everything it shows lies in; empty (zero size at the position) when nothing.
    engine::Rect Bounds() const;
    // Where the small icons of the container stand, in their order.
    static engine::Vec2 SmallIconOffset(std::size_t index, std::size_t count);
};

// The map cells of the game scene (the tile objects under "World/MapFatherNode/RealMap", named
// "{X}+{Y}"): their pictures, found by tile, id or grid cell, and told to whoever draws them when
// a picture changes.
class MapCells {
public:
    // Told of a cell whose picture changed: where it lay before and where it lies now.
    using Listener = std::function<void(const engine::Rect& before, const engine::Rect& after)>;

    void Clear();
    // A new cell for the tile at its position; `object` is the tile's scene object.
    MapCell& Add(state::TileData& tile, engine::Object* object);
    std::size_t Size() const { return cells_.size(); }
    MapCell& At(std::size_t index) { return cells_[index]; }
    const MapCell& At(std::size_t index) const { return cells_[index]; }
    const std::vector<MapCell>& All() const { return cells_; }

    // MapTool.FindRealMapGridByCor / FindRealMapGridByID: null when no cell has that cell or id.
    MapCell* FindByCor(map::Cell cell);
    MapCell* FindById(int32_t id);
    std::optional<std::size_t> IndexOfId(int32_t id) const;
    // The tile's own cell.
    MapCell* Of(const state::TileData& tile) { return FindById(tile.ID); }

    // Changes the cell's picture through `edit`; listeners hear of it when the picture changed.
    void Edit(MapCell& cell, const std::function<void(MapCell&)>& edit);
    // The cell's picture changed outside Edit (its old place is `before`).
    void Changed(const MapCell& cell, const engine::Rect& before);
    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    std::vector<MapCell> cells_;
    std::unordered_map<int32_t, std::uint32_t> byId_;
    std::unordered_map<std::int64_t, std::uint32_t> byCell_;
    Listener listener_;
};

// The component on every tile object: names its cell's sprites in the scene tree dump.
class CellObject final : public engine::Component {
public:
    CellObject(const MapCells& cells, std::size_t index) : cells_(&cells), index_(index) {}
    void Describe(nlohmann::json& node) const override;

private:
    const MapCells* cells_;
    std::size_t index_;
};

}  // namespace veltrane::view
