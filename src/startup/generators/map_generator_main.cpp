// Writes the built-in maps System_Map1 to System_Map9 into a folder, and optionally a PNG
// preview of each. Run by the build; fails when a map lacks something a city needs.
//   veltrane_map_generator --out DIR [--preview DIR] [--summary]

#include "map_builder.h"
#include "map_checks.h"
#include "map_preview.h"
#include "game/file_io.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gen = veltrane::startup::generators;

// Returns 2 for bad arguments, 1 when a map lacks a feature or cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> preview;
    bool summary = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A trailing --out without a value fails the i + 1 test and ends in the usage message.
        // When an option is repeated, its last value wins.
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--preview" && i + 1 < argc) preview = argv[++i];
        else if (arg == "--summary") summary = true;
        else {
            std::fprintf(stderr, "usage: %s --out DIR [--preview DIR] [--summary]\n", argv[0]);
            return 2;
        }
    }
    if (!out) {
        std::fprintf(stderr, "%s: --out DIR is required\n", argv[0]);
        return 2;
    }
    // Folders that already exist are fine; a real failure throws and ends the run before any map
    // is built.
    std::filesystem::create_directories(*out);
    if (preview) std::filesystem::create_directories(*preview);

    int status = 0;
    for (const gen::MapRecipe& recipe : gen::SystemMapRecipes()) {
        const gen::BuiltMap built = gen::BuildMap(recipe);
        const veltrane::map::MapFile& map = built.file;
        // A shortfall sets the status but does not stop the loop: the map is still written and the
        // later recipes still run, so one run reports the problems of the whole set.
        for (const std::string& what : gen::MissingFeatures(built, recipe)) {
            std::fprintf(stderr, "%s lacks %s\n", map.mapFileName.c_str(), what.c_str());
            status = 1;
        }
        if (std::string error = veltrane::game::WriteFileAtomically((*out / map.mapFileName).string(),
                                                                     veltrane::map::EncodeMapFile(map));
            !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        }
        if (preview) {
            if (std::string error =
                    gen::WriteMapPreview(map, *preview / (map.mapFileName + ".png"), recipe.cityHallTile);
                !error.empty()) {
                // The status is left alone here, so a failed preview does not fail the run by
                // itself.
                std::fprintf(stderr, "%s preview: %s\n", map.mapFileName.c_str(), error.c_str());
            }
        }
        if (summary) {
            // The terrain and resource counts come from the map file; islands, lakes and river
            // tiles come from the tallies BuildMap returns beside it.
            std::printf("%s size %d tiles %zu plain %d mountain %d sea %d oil %d iron %d silicon %d islands %d lakes %d "
                        "river tiles %d\n",
                        map.mapFileName.c_str(), map.size, map.tiles.size(), map.plantCount, map.mountainCount,
                        map.seaCount, map.oilCount, map.ironCount, map.siliconCount, built.islands, built.lakes,
                        built.riverTiles);
        }
    }
    return status;
}
