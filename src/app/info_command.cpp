#include "command_registry.h"
#include "info_map.h"
#include "info_ranges.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace veltrane::app {
namespace {

// Reports what kind of Veltrane file FILE is and what it holds, as one JSON object.
// Each file kind the game reads adds its reader here as it is built.
const RegisterCommand info{{
    "info",
    "Describe a save, settings, map or range-table file as JSON",
    [](CLI::App& sub) {
        auto path = std::make_shared<std::string>();
        sub.add_option("file", *path, "The file to describe")->required();
        auto ranges = std::make_shared<RangeInfoQuery>();
        AddRangeInfoOptions(sub, *ranges);
        return [path, ranges]() -> int {
            if (auto code = DescribeMapFile(*path, ranges->tile)) return *code;
            if (const std::optional<int> described = DescribeRangeTableFile(*path, *ranges)) return *described;
            std::fprintf(stderr, "veltrane info: %s: not a file this version can read\n", path->c_str());
            return kExitBadInput;
        };
    },
}};

}  // namespace
}  // namespace veltrane::app
