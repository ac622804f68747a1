#include "command_registry.h"
#include "file_describer.h"
#include "info_map.h"
#include "info_ranges.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

#include "state/file_io.h"

namespace veltrane::app {
namespace {

// No file the game reads is larger than this.
constexpr std::size_t kMaxInfoFileBytes = std::size_t{1} << 30;

// Reports what kind of Veltrane file FILE is and what it holds, as one JSON object. Maps and
// range tables, which take options and are known by their names too, are tried first; every
// other kind is a describer of its own (file_describer.h).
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
            state::FileBytes file = state::ReadWholeFile(*path, kMaxInfoFileBytes);
            if (!file.error.empty()) {
                std::fprintf(stderr, "veltrane info: %s\n", file.error.c_str());
                return kExitBadInput;
            }
            for (const FileDescriber& describer : FileDescribers()) {
                FileDescription description = describer.describe(file.data.view());
                switch (description.outcome) {
                    case FileDescription::Outcome::NotMine:
                        continue;
                    case FileDescription::Outcome::Described:
                        std::cout << description.json.dump() << '\n';
                        return 0;
                    case FileDescription::Outcome::Damaged:
                        std::fprintf(stderr, "veltrane info: %s: damaged %s file: %s\n", path->c_str(),
                                     describer.kind.c_str(), description.reason.c_str());
                        return kExitBadInput;
                }
            }
            std::fprintf(stderr, "veltrane info: %s: not a file this version can read\n", path->c_str());
            return kExitBadInput;
        };
    },
}};

}  // namespace
}  // namespace veltrane::app
