/*
 * Builds, writes and reads the table of ids within each ring of each tile. FromGrid computes it by
 * ring search, SerializeRangeTable turns it into bytes, and ParseRangeTable reads such bytes back
 * through a reader that checks them as it goes. Both ways of making a table fill the same two
 * arrays: the ids in one run, and slices addressed by ring first and then by tile id, which is why
 * ids must run from 0 to n - 1 without gaps. A failed build or parse yields an empty optional, not
 * a partial table.
 */
#include "map/range_table.h"

#include <algorithm>
#include <array>

namespace veltrane::map {

size_t RangeTable::IdCount(int32_t ring) const {
    size_t total = 0;
    for (int32_t id = 0; id < tileCount_; ++id) total += Ring(id, ring).size();
    return total;
}

std::optional<RangeTable> RangeTable::FromGrid(const TileGrid& grid) {
    const auto count = static_cast<int32_t>(grid.TileCount());
    // With n tiles, finding each of the n ids 0 to n - 1 proves there is no gap and no duplicate,
    // so an id can serve as a slice position and IndexOfId can be dereferenced below.
    for (int32_t id = 0; id < count; ++id) {
        if (!grid.IndexOfId(id)) return std::nullopt;
    }

    std::array<std::vector<int32_t>, kRingCount> ringIds;
    RangeTable table;
    table.tileCount_ = count;
    table.slices_.resize(static_cast<size_t>(kRingCount) * static_cast<size_t>(count));
    RingSearch search(grid);
    const std::span<const GridTile> tiles = grid.Tiles();
    for (int32_t id = 0; id < count; ++id) {
        // One search to the widest ring serves all five: the tiles within a ring are the first
        // CountWithin(ring) entries of the search order.
        search.Run(*grid.IndexOfId(id), kRingCount);
        for (int32_t ring = 1; ring <= kRingCount; ++ring) {
            std::vector<int32_t>& ids = ringIds[static_cast<size_t>(ring - 1)];
            const size_t within = search.CountWithin(ring);
            // Ring 2 of tile 3 on a 10-tile map goes to slot (2 - 1) * 10 + 3 = 13. The begin
            // value is the length of this ring's list before the tile's ids are appended.
            table.slices_[static_cast<size_t>(ring - 1) * static_cast<size_t>(count) + static_cast<size_t>(id)] = {
                static_cast<uint32_t>(ids.size()), static_cast<uint32_t>(within)};
            for (const uint32_t index : search.Order().first(within)) ids.push_back(tiles[index].id);
        }
    }

    // One array, ring after ring; the slices were counted from each ring's own start.
    for (int32_t ring = 1; ring <= kRingCount; ++ring) {
        const auto base = static_cast<uint32_t>(table.ids_.size());
        const std::vector<int32_t>& ids = ringIds[static_cast<size_t>(ring - 1)];
        table.ids_.insert(table.ids_.end(), ids.begin(), ids.end());
        for (int32_t id = 0; id < count; ++id) {
            // If ring 1 stored 40 ids in all, a ring 2 slice that began at 7 now begins at 47.
            table.slices_[static_cast<size_t>(ring - 1) * static_cast<size_t>(count) + static_cast<size_t>(id)].begin += base;
        }
    }
    return table;
}

std::string RangeTableResourceName(int32_t size) {
    return "TilesLinkMapData/Size" + std::to_string(size) + "Data";
}

namespace {

// Shifts an unsigned copy, so negative values keep their two's complement bits. 258 becomes the
// bytes 2, 1, 0, 0.
void WriteInt32(std::vector<std::byte>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::byte>((bits >> shift) & 0xFFu));
}

int32_t DecodeInt32(std::span<const std::byte, 4> bytes) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

}  // namespace

std::vector<std::byte> SerializeRangeTable(const RangeTable& table) {
    std::vector<std::byte> out;
    size_t ids = 0;
    for (int32_t ring = 1; ring <= kRingCount; ++ring) ids += table.IdCount(ring);
    // Five record counts, two integers ahead of each id list and the ids, at 4 bytes each: 2 tiles
    // with 20 ids in all give 4 * (5 + 20 + 20) = 180 bytes.
    out.reserve(4 * (kRingCount + 2 * static_cast<size_t>(kRingCount) * static_cast<size_t>(table.TileCount()) + ids));
    for (int32_t ring = 1; ring <= kRingCount; ++ring) {
        WriteInt32(out, table.TileCount());
        for (int32_t id = 0; id < table.TileCount(); ++id) {
            const std::span<const int32_t> list = table.Ring(id, ring);
            WriteInt32(out, id);
            WriteInt32(out, static_cast<int32_t>(list.size()));
            for (const int32_t member : list) WriteInt32(out, member);
        }
    }
    return out;
}

// Reads the sections into a table of its own; nothing is handed out until every check passed.
class RangeTableReader {
public:
    // Keeps a view of the bytes, which must outlive the reader. Read moves the table out at the
    // end, so a reader serves one call.
    RangeTableReader(std::span<const std::byte> bytes, int32_t tileCount) : bytes_(bytes), tileCount_(tileCount) {}

    RangeTableParse Read() {
        if (tileCount_ <= 0) return Fail("a map has at least one tile, not " + std::to_string(tileCount_));
        table_.tileCount_ = tileCount_;
        table_.slices_.resize(static_cast<size_t>(kRingCount) * static_cast<size_t>(tileCount_));
        // An upper bound, since each id takes 4 bytes, so the array does not reallocate while
        // reading.
        table_.ids_.reserve(bytes_.size() / 4);
        // 0 means not seen yet: rings and list numbers both count from 1, so neither array needs
        // clearing between sections or lists.
        recordStamp_.assign(static_cast<size_t>(tileCount_), 0);
        listStamp_.assign(static_cast<size_t>(tileCount_), 0);
        for (int32_t ring = 1; ring <= kRingCount; ++ring) {
            if (std::string error = ReadSection(ring); !error.empty()) return Fail(error);
        }
        return {std::move(table_), {}};
    }

private:
    static RangeTableParse Fail(std::string error) { return {std::nullopt, std::move(error)}; }

    std::optional<int32_t> Next() {
        // position_ never passes the end, so the subtraction cannot wrap.
        if (bytes_.size() - position_ < 4) return std::nullopt;
        const int32_t value = DecodeInt32(bytes_.subspan(position_).first<4>());
        position_ += 4;
        return value;
    }

    bool OnMap(int32_t id) const { return id >= 0 && id < tileCount_; }
    std::string Range() const { return "0 to " + std::to_string(tileCount_ - 1); }

    std::string ReadSection(int32_t ring) {
        const std::string section = "section " + std::to_string(ring);
        const std::optional<int32_t> records = Next();
        if (!records) return "the table ends before " + section;
        if (*records != tileCount_) {
            return section + " holds " + std::to_string(*records) + " records; the map has " +
                   std::to_string(tileCount_) + " tiles";
        }
        for (int32_t record = 0; record < *records; ++record) {
            const std::string where = section + ", record " + std::to_string(record + 1) + " of " + std::to_string(*records);
            const std::optional<int32_t> id = Next();
            const std::optional<int32_t> listed = id ? Next() : std::nullopt;
            if (!listed) return "the table ends inside " + where;
            if (!OnMap(*id)) return where + ": tile id " + std::to_string(*id) + " is outside " + Range();

            const auto slot = static_cast<size_t>(*id);
            // Exactly n records, ids in range and no repeats mean that each slot of the section
            // gets its slice, in whatever order the records come.
            if (recordStamp_[slot] == ring) return section + ": tile " + std::to_string(*id) + " has two records";
            recordStamp_[slot] = ring;

            const std::string tile = section + ", tile " + std::to_string(*id);
            // A negative count is read as an empty list, which then fails for lacking the tile's
            // own id.
            const int32_t count = std::max(*listed, 0);
            if (count > tileCount_) {
                return tile + ": " + std::to_string(count) + " ids listed, more than the map's tiles";
            }
            // Checked before the loop, which dereferences Next() without a test. Dividing the
            // bytes left avoids multiplying a count taken from the data.
            if ((bytes_.size() - position_) / 4 < static_cast<size_t>(count)) return "the table ends inside " + where;

            ++listNumber_;
            bool holdsItself = false;
            const auto begin = static_cast<uint32_t>(table_.ids_.size());
            for (int32_t i = 0; i < count; ++i) {
                const int32_t member = *Next();
                if (!OnMap(member)) return tile + ": id " + std::to_string(member) + " is outside " + Range();
                uint32_t& seen = listStamp_[static_cast<size_t>(member)];
                if (seen == listNumber_) return tile + ": id " + std::to_string(member) + " is listed twice";
                seen = listNumber_;
                holdsItself = holdsItself || member == *id;
                table_.ids_.push_back(member);
            }
            if (!holdsItself) return tile + ": its own id is not listed";
            table_.slices_[static_cast<size_t>(ring - 1) * static_cast<size_t>(tileCount_) + slot] = {
                begin, static_cast<uint32_t>(count)};
        }
        return {};
    }

    std::span<const std::byte> bytes_;
    size_t position_ = 0;
    int32_t tileCount_;
    RangeTable table_;
    std::vector<int32_t> recordStamp_;  // the last section that had a record for the tile
    std::vector<uint32_t> listStamp_;   // the last list that named the id
    uint32_t listNumber_ = 0;
};

RangeTableParse ParseRangeTable(std::span<const std::byte> bytes, int32_t tileCount) {
    return RangeTableReader(bytes, tileCount).Read();
}

// Looks at the first four bytes alone and takes the first size that fits; whether the rest is a
// valid table is for ParseRangeTable to find out.
std::optional<int32_t> RangeTableSizeGuess(std::span<const std::byte> bytes) {
    if (bytes.size() < 4) return std::nullopt;
    const int32_t records = DecodeInt32(bytes.first<4>());
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        if (ExtentOfSize(size).TileCount() == records) return size;
    }
    return std::nullopt;
}

}  // namespace veltrane::map
