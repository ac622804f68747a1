#pragma once

#include "map/grid_geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace veltrane::map {

// What the grid needs of a tile: its id and its cell.
struct GridTile {
    int32_t id = 0;
    Cell cell;
    friend constexpr bool operator==(GridTile, GridTile) = default;
};

struct TileGridBuild;

// The neighbour indexes of one map's tiles (what the shown map's QuickMapData holds). Every list
// follows the tile-list order, which for a new map is id order; for an interior tile the cell list
// then reads W, lower-left, upper-left, the tile itself, lower-right, upper-right, E, and the reach
// outline relies on that order. The lists are built once and handed out as they are.
class TileGrid {
public:
    // The tiles of a new map of a valid size index, in id order.
    static TileGrid ForSize(int32_t size);
    static std::vector<GridTile> DefaultTiles(int32_t size);
    // Tiles in tile-list order; ids and cells must each be unique.
    static TileGridBuild FromTiles(std::span<const GridTile> tiles);

    size_t TileCount() const { return tiles_.size(); }
    std::span<const GridTile> Tiles() const { return tiles_; }

    // Position in the tile list, if a tile has that id or cell.
    // In line: the growth passes ask it for every reach entry they walk.
    std::optional<size_t> IndexOfId(int32_t id) const {
        const size_t index = FindIndexOfId(id);
        if (index == kNoIndex) return std::nullopt;
        return index;
    }
    // The same with kNoIndex for none, for the flow passes' innermost loops: the compiler copies
    // an optional through memory there, which stalls each lookup.
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    size_t FindIndexOfId(int32_t id) const {
        if (!idIndex_.empty()) {
            if (id < 0 || static_cast<size_t>(id) >= idIndex_.size() || idIndex_[static_cast<size_t>(id)] < 0) return kNoIndex;
            return static_cast<size_t>(idIndex_[static_cast<size_t>(id)]);
        }
        return ScatteredIndexOfId(id).value_or(kNoIndex);
    }
    std::optional<size_t> IndexOfCell(Cell cell) const;
    std::optional<int32_t> IdAt(Cell cell) const;
    std::optional<Cell> CellOf(int32_t id) const;

    // The cell and its neighbours on the map; empty for a cell without a tile.
    std::span<const Cell> ReturnNeighbourCorList(Cell cell) const;
    std::span<const Cell> NeighbourCellsAt(size_t index) const;
    // The ids of a tile's neighbours, its own excluded; empty for an id without a tile.
    std::span<const int32_t> NeighbourIDList(int32_t id) const;
    std::span<const int32_t> NeighbourIdsAt(size_t index) const;
    // Tile-list positions of the cell and its neighbours, in the order of NeighbourCellsAt.
    std::span<const uint32_t> NeighbourIndexesAt(size_t index) const;

    // Ids of the tiles with five or fewer neighbours (the map's edge), in tile-list order.
    std::span<const int32_t> BorderIDList() const { return border_; }

    // The cell, then every map cell within n steps, each once, breadth-first, each ring in the
    // order its cells are first met from the ring before. A cell off the map yields only itself.
    std::vector<Cell> FindNLoopsCorList(Cell cell, int32_t n) const;

    // Whether every tile carries the id that a new map of that size gives its cell, and the map
    // has all of that size's cells: then the size's range table describes this map.
    bool HasDefaultIds(int32_t size) const;

private:
    TileGrid() = default;
    void BuildLookups();
    std::optional<size_t> ScatteredIndexOfId(int32_t id) const;
    void BuildNeighbours();

    std::vector<GridTile> tiles_;

    // Cell -> tile-list position: a dense box over the cells, or a hash map for scattered cells.
    Cell boxMin_;
    int64_t boxWidth_ = 0;
    int64_t boxHeight_ = 0;
    std::vector<int32_t> cellIndex_;
    std::unordered_map<uint64_t, uint32_t> scatteredCells_;
    // Id -> tile-list position, dense for ids from 0, else hashed.
    std::vector<int32_t> idIndex_;
    std::unordered_map<int32_t, uint32_t> scatteredIds_;

    std::vector<uint32_t> neighbourStart_;  // TileCount() + 1 offsets into the three lists below
    std::vector<uint32_t> neighbourIndexes_;
    std::vector<Cell> neighbourCells_;
    std::vector<uint32_t> neighbourIdStart_;
    std::vector<int32_t> neighbourIds_;
    std::vector<int32_t> border_;
};

struct TileGridBuild {
    std::optional<TileGrid> grid;
    std::string error;  // why the tiles make no grid, when grid is empty
};

// Breadth-first search over a grid's tiles by tile-list position, reusing its working memory.
class RingSearch {
public:
    explicit RingSearch(const TileGrid& grid);

    // Tile-list positions within `steps` of `start`, the start first, in ring-search order.
    void Run(size_t start, int32_t steps);
    std::span<const uint32_t> Order() const { return order_; }
    // How many of Order() lie within k steps (k >= 0).
    size_t CountWithin(int32_t k) const {
        return static_cast<size_t>(k) < levelEnds_.size() ? levelEnds_[static_cast<size_t>(k)] : order_.size();
    }

private:
    const TileGrid& grid_;
    std::vector<uint32_t> seenStamp_;
    uint32_t stamp_ = 0;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> levelEnds_;
};

}  // namespace veltrane::map
