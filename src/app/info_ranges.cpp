/*
 * Describes a range table as JSON: its size, its tile count and, for each ring, the number of
 * records and ids, plus the ids of one ring around one tile when both are asked for. The size must
 * be settled first, from the file name or from the bytes, because the tile count the parser needs
 * is derived from it.
 */
#include "file_describer.h"
#include "map/grid_geometry.h"
#include "map/range_table.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace veltrane::app {
namespace {

// The size a range table's file name gives, so that a damaged table is still reported as one.
std::optional<int32_t> SizeFromName(const std::filesystem::path& path) {
    const std::string file = path.filename().string();
    // Nine characters leave room for exactly one digit: Size3Data gives 3, while Size12Data fails
    // on length and Size5Data on the digit check.
    if (file.size() != 9 || !file.starts_with("Size") || !file.ends_with("Data")) return std::nullopt;
    if (file[4] < '0' || file[4] > '4') return std::nullopt;
    return file[4] - '0';
}

}  // namespace

// A range table: named "Size{N}Data" (in TilesLinkMapData/), or bytes that begin with a map
// size's tile count.
FileDescription DescribeRangeTable(const DescribeRequest& request) {
    const std::span<const std::byte> bytes = std::as_bytes(request.bytes);
    // A named file goes by its name alone; if that yields no size, its bytes are not tried. Once a
    // size is found either way, a failed parse is reported as damage, even for a file recognised
    // only by its bytes.
    std::optional<int32_t> size = request.named ? SizeFromName(request.path) : map::RangeTableSizeGuess(bytes);
    if (!size) return FileDescription::NotMine();

    const int32_t tiles = map::ExtentOfSize(*size).TileCount();
    const map::RangeTableParse parsed = map::ParseRangeTable(bytes, tiles);
    if (!parsed.table) return FileDescription::Damaged("size " + std::to_string(*size) + ": " + parsed.error);
    const map::RangeTable& table = *parsed.table;

    nlohmann::ordered_json out{{"kind", "ranges"}, {"size", *size}, {"tiles", tiles}};
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (int32_t ring = 1; ring <= map::kRingCount; ++ring) {
        records.push_back(table.TileCount());
        ids.push_back(table.IdCount(ring));
    }
    out["records"] = records;
    out["ids_per_ring"] = ids;

    if (request.tile || request.ring) {
        if (!request.tile || !request.ring) return FileDescription::Refused("a range table needs --tile and --ring together");
        // This check comes before the ring is looked up, so Ring is called only with a pair the
        // table holds.
        if (!table.Holds(*request.tile, *request.ring)) {
            return FileDescription::Refused("tile " + std::to_string(*request.tile) + " is not on a map of size " +
                                            std::to_string(*size) + " (0 to " + std::to_string(tiles - 1) + ")");
        }
        const std::span<const int32_t> ring = table.Ring(*request.tile, *request.ring);
        out["tile"] = *request.tile;
        out["ring"] = *request.ring;
        out["ids"] = std::vector<int32_t>(ring.begin(), ring.end());
    }
    return FileDescription::Described(std::move(out));
}

}  // namespace veltrane::app
