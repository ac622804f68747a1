#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace veltrane::app {

// `info --tile ID --ring R`: the ids of one ring of a range table.
struct RangeInfoQuery {
    std::optional<int32_t> tile;
    std::optional<int32_t> ring;
};

void AddRangeInfoOptions(CLI::App& sub, RangeInfoQuery& query);

// When the file is a range table ("TilesLinkMapData/Size{N}Data", or bytes that begin with a map
// size's tile count), prints its description as JSON and returns the exit code; else nothing.
std::optional<int> DescribeRangeTableFile(const std::string& path, const RangeInfoQuery& query);

}  // namespace veltrane::app
