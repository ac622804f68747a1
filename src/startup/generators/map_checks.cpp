/*
 * Scans a built map tile by tile and turns what it finds into a list of readable shortfalls. The
 * scan only raises flags; a table then pairs those flags and the builder's own tallies with the
 * text to report, so a new terrain or resource need takes a flag and a table row. The city hall
 * site and the mountain variants are checked after the table.
 */
#include "map_checks.h"

#include "hex_grid.h"
#include "map/map_file_check.h"

namespace veltrane::startup::generators {

std::vector<std::string> MissingFeatures(const BuiltMap& built, const MapRecipe& recipe) {
    const map::MapFile& map = built.file;
    std::vector<std::string> missing;
    // A map that fails the file check is reported alone, because the scan below looks tiles up by
    // grid id and relies on a well-formed map.
    if (std::string problem = map::CheckMapFile(map); !problem.empty()) missing.push_back("a valid map: " + problem);
    if (!missing.empty()) return missing;

    const HexGrid grid(map.size);
    auto terrain = [&](int id) -> const std::string& { return map.tiles[id].terrainType; };
    auto beside = [&](int id, auto test) {
        for (const int other : grid.Neighbours(id)) {
            if (test(terrain(other))) return true;
        }
        return false;
    };
    bool fishing = false, sawmill = false, sea = false, seaside = false, iron = false, silicon = false, oil = false;
    bool variants[7] = {};
    for (int id = 0; id < grid.Count(); ++id) {
        const std::string& t = terrain(id);
        const std::string& r = map.tiles[id].resourceType;
        if (t == "Plain") {
            fishing |= beside(id, [](const std::string& o) { return o == "Seaside"; });
            sawmill |= beside(id, [](const std::string& o) { return o.starts_with("Mountain"); });
            // Iron and silicon count only on plain land, while oil also counts on sea and seaside;
            // a deposit on other terrain does not meet the need.
            iron |= r == "Iron";
            silicon |= r == "Silicon";
        }
        // "Mountain4" has nine characters and its digit, at index 8, sets variants[4]. Slot 0 is
        // there only so that the digit can be the index.
        if (t.starts_with("Mountain") && t.size() == 9) variants[t[8] - '0'] = true;
        sea |= t == "Sea";
        seaside |= t == "Seaside";
        oil |= r == "Oil" && (t == "Plain" || t == "Sea" || t == "Seaside");
    }
    const std::pair<bool, const char*> needs[] = {
        {fishing, "plain land on the coast (fishing pier)"}, {sawmill, "plain land beside a mountain (sawmill)"},
        {sea, "open sea (buoy)"},                              {seaside, "seaside water (pier)"},
        {iron, "iron on plain land (iron mine)"},             {silicon, "silicon on plain land (silicon mine)"},
        {oil, "oil on plain land or water (oil well)"},        {built.islands > 0, "an island"},
        {built.riverTiles > 0 || built.lakes > 0, "a river or a lake"},
    };
    for (const auto& [met, what] : needs) {
        if (!met) missing.push_back(what);
    }
    if (recipe.cityHallTile >= 0) {
        const map::MapFileTile& site = map.tiles[recipe.cityHallTile];
        if (site.terrainType != "Plain" || site.resourceType != "None") missing.push_back("plain land for the city hall");
    }
    for (int v = 1; v <= 6; ++v) {
        if (!variants[v]) missing.push_back("the mountain variant Mountain" + std::to_string(v) + " (tunnel)");
    }
    return missing;
}

}  // namespace veltrane::startup::generators
