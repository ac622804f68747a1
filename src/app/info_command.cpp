#include "command_registry.h"
#include "file_describer.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "game/file_io.h"

namespace veltrane::app {
namespace {

// No file the game reads is larger than this.
constexpr std::size_t kMaxInfoFileBytes = std::size_t{1} << 30;
}  // namespace

// Reports what kind of Veltrane file FILE is and what it holds, as one JSON object. Each
// file kind is a describer of its own (file_describer.h).
std::function<int()> SetUpInfo(CLI::App& sub) {
    auto path = std::make_shared<std::string>();
    sub.add_option("file", *path, "The file to describe")->required();
    auto selectors = std::make_shared<DescribeRequest>();
    CLI::Option* tile = sub.add_option("--tile", selectors->tile, "A map's tile, or with --ring a range table's tile");
    sub.add_option("--ring", selectors->ring, "Range table: the ring of --tile to list (1 to 5)")
        ->check(CLI::Range(1, 5))
        ->needs(tile);
    return [path, selectors]() -> int {
        game::FileBytes file = game::ReadWholeFile(*path, kMaxInfoFileBytes);
        if (!file.error.empty()) {
            std::fprintf(stderr, "veltrane info: %s\n", file.error.c_str());
            return kExitBadInput;
        }
        DescribeRequest request = *selectors;
        request.path = *path;
        request.bytes = file.data.view();
        // One of the game's own names decides the kind; the content decides for any other.
        const std::optional<std::string> named = KindByName(request.path);
        request.named = named.has_value();
        for (const FileDescriber& describer : kFileDescribers) {
            if (named && describer.kind != *named) continue;
            FileDescription description = describer.describe(request);
            switch (description.outcome) {
                case FileDescription::Outcome::NotMine:
                    continue;
                case FileDescription::Outcome::Described:
                    // Texts from files are valid UTF-8 once read; a file name need not be.
                    std::cout << description.json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                              << '\n';
                    return 0;
                case FileDescription::Outcome::Damaged:
                    std::fprintf(stderr, "veltrane info: %s: damaged %.*s file: %s\n", path->c_str(),
                                 static_cast<int>(describer.kind.size()), describer.kind.data(),
                                 description.reason.c_str());
                    return kExitBadInput;
                case FileDescription::Outcome::Refused:
                    std::fprintf(stderr, "veltrane info: %s: %s\n", path->c_str(), description.reason.c_str());
                    return 1;
            }
        }
        std::fprintf(stderr, "veltrane info: %s: not a file this version can read\n", path->c_str());
        return kExitBadInput;
    };
}

}  // namespace veltrane::app
