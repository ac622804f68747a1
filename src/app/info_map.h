#pragma once

#include <optional>
#include <string>

namespace veltrane::app {

// `veltrane info` for map files. Returns the exit code when FILE is a map file (named like one,
// or reading as one), or none when it is some other kind of file. With `tile`, prints that
// tile's fields instead of the whole map's.
std::optional<int> DescribeMapFile(const std::string& path, std::optional<int> tile);

}  // namespace veltrane::app
