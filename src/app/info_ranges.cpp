#include "info_ranges.h"

#include "command_registry.h"
#include "map/range_table.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <vector>

namespace veltrane::app {
namespace {

std::optional<std::vector<std::byte>> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    std::vector<std::byte> bytes(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

// The size a range table's file name gives, so that a damaged table is still reported as one.
std::optional<int32_t> SizeFromName(const std::string& path) {
    static const std::regex name{"Size([0-4])Data"};
    std::smatch match;
    const std::string file = std::filesystem::path(path).filename().string();
    if (!std::regex_match(file, match, name)) return std::nullopt;
    return match[1].str()[0] - '0';
}

}  // namespace

void AddRangeInfoOptions(CLI::App& sub, RangeInfoQuery& query) {
    // A map file takes --tile alone.
    CLI::Option* tile =
        sub.add_option("--tile", query.tile, "Map: the tile to describe; range table: the tile whose ring to list");
    CLI::Option* ring = sub.add_option("--ring", query.ring, "Range table: the ring to list (1 to 5)")
                            ->check(CLI::Range(1, map::kRingCount));
    ring->needs(tile);
}

std::optional<int> DescribeRangeTableFile(const std::string& path, const RangeInfoQuery& query) {
    const std::optional<std::vector<std::byte>> bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    const std::optional<int32_t> size = SizeFromName(path) ? SizeFromName(path) : map::RangeTableSizeGuess(*bytes);
    if (!size) return std::nullopt;

    const int32_t tiles = map::ExtentOfSize(*size).TileCount();
    const map::RangeTableParse parsed = map::ParseRangeTable(*bytes, tiles);
    if (!parsed.table) {
        std::fprintf(stderr, "veltrane info: %s: damaged range table of size %d: %s\n", path.c_str(), *size,
                     parsed.error.c_str());
        return kExitBadInput;
    }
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

    if (query.tile && query.ring) {
        if (!table.Holds(*query.tile, *query.ring)) {
            std::fprintf(stderr, "veltrane info: tile %d is not on a map of size %d (0 to %d)\n", *query.tile, *size,
                         tiles - 1);
            return 1;
        }
        const std::span<const int32_t> ring = table.Ring(*query.tile, *query.ring);
        out["tile"] = *query.tile;
        out["ring"] = *query.ring;
        out["ids"] = std::vector<int32_t>(ring.begin(), ring.end());
    }
    std::cout << out.dump() << '\n';
    return 0;
}

}  // namespace veltrane::app
