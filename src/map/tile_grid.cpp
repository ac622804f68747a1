/*
 * Turns a list of tiles, each an id with a cell, into a grid that answers lookups by id or cell
 * and hands out ready-made neighbour lists. Construction runs in a fixed order: the limits are
 * checked, the lookups built, duplicates found by asking those lookups, and the neighbour lists
 * derived from them last. Tile-list positions are the common currency, since the lookups yield
 * them and the neighbour offsets and the ring search are indexed by them. The ring search walks
 * the neighbour lists outward from a start and marks visited tiles with a stamp, so repeated runs
 * need no clearing.
 */
#include "map/tile_grid.h"

#include <algorithm>
#include <array>

namespace veltrane::map {
namespace {

// Far beyond any map, near enough to zero that neighbour arithmetic cannot overflow.
constexpr int32_t kMaxCoordinate = 1 << 24;

// A dense index is used while it costs at most this many slots per tile (plus a small allowance).
constexpr int64_t kDenseSlotsPerTile = 4;
constexpr int64_t kDenseAllowance = 4096;

// Both halves pass through uint32_t so that a negative y does not sign-extend over the x half: (1,
// -1) gives 0x00000001FFFFFFFF.
uint64_t CellHashKey(Cell c) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
}

bool FarOff(Cell c) {
    return c.x < -kMaxCoordinate || c.x > kMaxCoordinate || c.y < -kMaxCoordinate || c.y > kMaxCoordinate;
}

}  // namespace

// An id equals the tile's list position, with y running fastest: for half extents of 1, (-1, -1)
// is 0, (-1, 0) is 1 and (0, -1) is 3.
std::vector<GridTile> TileGrid::DefaultTiles(int32_t size) {
    const GridExtent extent = ExtentOfSize(size);
    std::vector<GridTile> tiles;
    tiles.reserve(static_cast<size_t>(extent.TileCount()));
    for (int32_t x = -extent.halfX; x <= extent.halfX; ++x) {
        for (int32_t y = -extent.halfY; y <= extent.halfY; ++y) {
            tiles.push_back({static_cast<int32_t>(tiles.size()), {x, y}});
        }
    }
    return tiles;
}

TileGrid TileGrid::ForSize(int32_t size) {
    const std::vector<GridTile> tiles = DefaultTiles(size);
    // The optional is dereferenced unchecked: default tiles have distinct cells and ids, but each
    // map size must also stay within FromTiles' count and coordinate limits.
    return std::move(*FromTiles(tiles).grid);
}

TileGridBuild TileGrid::FromTiles(std::span<const GridTile> tiles) {
    // The limit keeps positions within int32_t and the neighbour offsets, at most 7 per tile,
    // within uint32_t.
    if (tiles.size() > static_cast<size_t>(kMaxCoordinate)) {
        return {std::nullopt, "the map has " + std::to_string(tiles.size()) + " tiles, more than any map can hold"};
    }
    // Must precede BuildLookups, which subtracts cell coordinates in 32 bits and multiplies the
    // box's sides in 64.
    for (const GridTile& tile : tiles) {
        if (FarOff(tile.cell)) {
            return {std::nullopt, "tile " + std::to_string(tile.id) + " lies at " + CellKey(tile.cell) +
                                      ", far outside any map"};
        }
    }
    TileGrid grid;
    grid.tiles_.assign(tiles.begin(), tiles.end());
    grid.BuildLookups();
    // The lookups keep the first tile of a cell or id, so a later duplicate finds another index.
    for (size_t i = 0; i < grid.tiles_.size(); ++i) {
        const GridTile& tile = grid.tiles_[i];
        if (grid.IndexOfCell(tile.cell) != i) {
            return {std::nullopt, "two tiles share the cell " + CellKey(tile.cell)};
        }
        if (grid.IndexOfId(tile.id) != i) {
            return {std::nullopt, "two tiles share the id " + std::to_string(tile.id)};
        }
    }
    // Needs the finished cell lookup, and unique cells so that each adjacent cell stands for one
    // tile.
    grid.BuildNeighbours();
    return {std::move(grid), {}};
}

void TileGrid::BuildLookups() {
    const auto count = static_cast<int64_t>(tiles_.size());
    const int64_t denseLimit = kDenseSlotsPerTile * count + kDenseAllowance;
    // With no tiles both dense tables stay empty, so lookups fall through to the empty hash maps
    // and find nothing.
    if (tiles_.empty()) return;

    Cell low = tiles_.front().cell;
    Cell high = low;
    int32_t lowId = tiles_.front().id;
    int32_t highId = lowId;
    for (const GridTile& tile : tiles_) {
        low = {std::min(low.x, tile.cell.x), std::min(low.y, tile.cell.y)};
        high = {std::max(high.x, tile.cell.x), std::max(high.y, tile.cell.y)};
        lowId = std::min(lowId, tile.id);
        highId = std::max(highId, tile.id);
    }

    const int64_t width = int64_t{high.x} - low.x + 1;
    const int64_t height = int64_t{high.y} - low.y + 1;
    // Two tiles at (0, 0) and (10000, 0) span 10001 slots against a limit of 2 * 4 + 4096 = 4104,
    // so their cells are hashed instead.
    if (width * height <= denseLimit) {
        boxMin_ = low;
        boxWidth_ = width;
        boxHeight_ = height;
        cellIndex_.assign(static_cast<size_t>(width * height), -1);
    }
    // Decided apart from the cells, so one lookup may be dense while the other is hashed. A single
    // negative id sends all ids to the hash map.
    const bool denseIds = lowId >= 0 && int64_t{highId} < denseLimit;
    if (denseIds) idIndex_.assign(static_cast<size_t>(highId) + 1, -1);

    for (size_t i = 0; i < tiles_.size(); ++i) {
        const GridTile& tile = tiles_[i];
        const auto index = static_cast<uint32_t>(i);
        if (!cellIndex_.empty()) {
            // Slots run column by column, and IndexOfCell must use the same formula: with the box
            // starting at (-2, -3) and 7 high, cell (0, 1) takes slot 2 * 7 + 4 = 18.
            int32_t& slot = cellIndex_[static_cast<size_t>((tile.cell.x - boxMin_.x) * boxHeight_ + (tile.cell.y - boxMin_.y))];
            if (slot < 0) slot = static_cast<int32_t>(index);
        } else {
            // try_emplace leaves an existing entry alone, so the first tile wins here as it does
            // in the dense table.
            scatteredCells_.try_emplace(CellHashKey(tile.cell), index);
        }
        if (denseIds) {
            int32_t& slot = idIndex_[static_cast<size_t>(tile.id)];
            if (slot < 0) slot = static_cast<int32_t>(index);
        } else {
            scatteredIds_.try_emplace(tile.id, index);
        }
    }
}

void TileGrid::BuildNeighbours() {
    const size_t count = tiles_.size();
    // The leading 0 lets tile i's entries run from start[i] to start[i + 1] with no special case
    // for the first tile. The id list has its own offsets because it leaves out the tile itself.
    neighbourStart_.assign(1, 0);
    neighbourIdStart_.assign(1, 0);
    neighbourStart_.reserve(count + 1);
    neighbourIdStart_.reserve(count + 1);
    neighbourIndexes_.reserve(count * 7);
    neighbourCells_.reserve(count * 7);
    neighbourIds_.reserve(count * 6);

    for (size_t i = 0; i < count; ++i) {
        // The tile itself fills the first slot, leaving room for at most six adjacent cells.
        // Unfilled slots hold 0, a valid position, so only the first `found` may be read.
        std::array<uint32_t, 7> slots{static_cast<uint32_t>(i)};
        size_t found = 1;
        for (const Cell adjacent : AdjacentCells(tiles_[i].cell)) {
            if (const auto index = IndexOfCell(adjacent)) slots[found++] = static_cast<uint32_t>(*index);
        }
        const std::span<uint32_t> around = std::span(slots).first(found);
        std::ranges::stable_sort(around);  // tile-list order
        for (const uint32_t index : around) {
            neighbourIndexes_.push_back(index);
            neighbourCells_.push_back(tiles_[index].cell);
            if (index != i) neighbourIds_.push_back(tiles_[index].id);
        }
        neighbourStart_.push_back(static_cast<uint32_t>(neighbourIndexes_.size()));
        neighbourIdStart_.push_back(static_cast<uint32_t>(neighbourIds_.size()));
        // The tile itself is in `around`, hence the subtraction. A tile beside a hole in the map
        // counts as border too.
        if (around.size() - 1 <= 5) border_.push_back(tiles_[i].id);
    }
}

std::optional<size_t> TileGrid::ScatteredIndexOfId(int32_t id) const {
    const auto found = scatteredIds_.find(id);
    if (found == scatteredIds_.end()) return std::nullopt;
    return found->second;
}

std::optional<size_t> TileGrid::IndexOfCell(Cell cell) const {
    if (!cellIndex_.empty()) {
        // Widened before subtracting, because a queried cell may hold any coordinates, unlike the
        // grid's own.
        const int64_t dx = int64_t{cell.x} - boxMin_.x;
        const int64_t dy = int64_t{cell.y} - boxMin_.y;
        // dy needs its own bounds check: in a box 7 high, dx 1 with dy 7 would land on slot 14,
        // which belongs to dx 2, dy 0.
        if (dx < 0 || dx >= boxWidth_ || dy < 0 || dy >= boxHeight_) return std::nullopt;
        const int32_t index = cellIndex_[static_cast<size_t>(dx * boxHeight_ + dy)];
        if (index < 0) return std::nullopt;
        return static_cast<size_t>(index);
    }
    const auto found = scatteredCells_.find(CellHashKey(cell));
    if (found == scatteredCells_.end()) return std::nullopt;
    return found->second;
}

std::optional<int32_t> TileGrid::IdAt(Cell cell) const {
    const auto index = IndexOfCell(cell);
    if (!index) return std::nullopt;
    return tiles_[*index].id;
}

std::optional<Cell> TileGrid::CellOf(int32_t id) const {
    const auto index = IndexOfId(id);
    if (!index) return std::nullopt;
    return tiles_[*index].cell;
}

// The index must be below TileCount(). The span points into the grid's own storage, so it must not
// outlive the grid.
std::span<const Cell> TileGrid::NeighbourCellsAt(size_t index) const {
    return std::span(neighbourCells_).subspan(neighbourStart_[index], neighbourStart_[index + 1] - neighbourStart_[index]);
}

std::span<const uint32_t> TileGrid::NeighbourIndexesAt(size_t index) const {
    return std::span(neighbourIndexes_).subspan(neighbourStart_[index], neighbourStart_[index + 1] - neighbourStart_[index]);
}

std::span<const int32_t> TileGrid::NeighbourIdsAt(size_t index) const {
    return std::span(neighbourIds_).subspan(neighbourIdStart_[index], neighbourIdStart_[index + 1] - neighbourIdStart_[index]);
}

std::span<const Cell> TileGrid::ReturnNeighbourCorList(Cell cell) const {
    const auto index = IndexOfCell(cell);
    if (!index) return {};
    return NeighbourCellsAt(*index);
}

std::span<const int32_t> TileGrid::NeighbourIDList(int32_t id) const {
    const auto index = IndexOfId(id);
    if (!index) return {};
    return NeighbourIdsAt(*index);
}

// Each call sets up a search with a stamp for every tile on the map; for many searches, keep one
// RingSearch and call Run on it. A negative n acts as 0.
std::vector<Cell> TileGrid::FindNLoopsCorList(Cell cell, int32_t n) const {
    const auto start = IndexOfCell(cell);
    if (!start) return {cell};
    RingSearch search(*this);
    search.Run(*start, n);
    std::vector<Cell> cells;
    cells.reserve(search.Order().size());
    for (const uint32_t index : search.Order()) cells.push_back(tiles_[index].cell);
    return cells;
}

// The order of the tile list is not compared, so a map with the right ids in a shuffled list still
// passes.
bool TileGrid::HasDefaultIds(int32_t size) const {
    if (!IsMapSize(size)) return false;
    const GridExtent extent = ExtentOfSize(size);
    if (tiles_.size() != static_cast<size_t>(extent.TileCount())) return false;
    // With unique cells, all of them inside the extent and as many as it holds, every cell is there.
    return std::ranges::all_of(tiles_, [extent](const GridTile& tile) {
        return extent.Contains(tile.cell) && tile.id == DefaultTileId(extent, tile.cell);
    });
}

// Holds a reference, so the grid must outlive the search. Stamps start at 0 and the first run uses
// 1, so no tile begins as seen.
RingSearch::RingSearch(const TileGrid& grid) : grid_(grid), seenStamp_(grid.TileCount(), 0) {}

void RingSearch::Run(size_t start, int32_t steps) {
    // When the counter wraps to 0, old stamps could match new ones, so they are wiped and counting
    // restarts at 1.
    if (++stamp_ == 0) {
        std::ranges::fill(seenStamp_, 0u);
        stamp_ = 1;
    }
    order_.clear();
    levelEnds_.clear();
    order_.push_back(static_cast<uint32_t>(start));
    seenStamp_[start] = stamp_;
    // Entry k counts the tiles within k steps: one step from a tile with six neighbours gives {1,
    // 7}.
    levelEnds_.push_back(1);

    size_t levelBegin = 0;
    for (int32_t step = 1; step <= steps; ++step) {
        // Fixed before the loop, since order_ grows while the ring is expanded and the new tiles
        // belong to the next ring.
        const size_t levelEnd = order_.size();
        for (size_t i = levelBegin; i < levelEnd; ++i) {
            for (const uint32_t next : grid_.NeighbourIndexesAt(order_[i])) {
                if (seenStamp_[next] == stamp_) continue;
                // Stamped when queued rather than when expanded, so a tile touching two tiles of
                // the ring is added once.
                seenStamp_[next] = stamp_;
                order_.push_back(next);
            }
        }
        // Leaving before another entry is pushed is fine for CountWithin, which answers larger
        // step counts with the whole order.
        if (order_.size() == levelEnd) break;  // the region is exhausted; further rings add nothing
        levelBegin = levelEnd;
        levelEnds_.push_back(static_cast<uint32_t>(order_.size()));
    }
}

}  // namespace veltrane::map
