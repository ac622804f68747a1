/*
 * Reports a map's stored counts beside a fresh recount of its tiles, both through one formatter so
 * that their keys line up.
 */
#include "map_counts_json.h"

#include "map/map_file_check.h"

namespace veltrane::app {
namespace {

nlohmann::ordered_json CountsJson(const map::MapFileCounts& c) {
    return {{"PlantCount", c.plantCount}, {"MountainCount", c.mountainCount}, {"SeaCount", c.seaCount},
            {"OilCount", c.oilCount},     {"IronCount", c.ironCount},         {"SiliconCount", c.siliconCount}};
}

}  // namespace

nlohmann::ordered_json MapFileCountsJson(const map::MapFile& map) {
    const map::MapFileCounts stored = map::StoredCounts(map);
    const map::MapFileCounts recount = map::RecountMapFile(map);
    // The match compares the count structures themselves, not their JSON, so a disagreement is
    // reported as data and not as an error.
    return {{"counts", CountsJson(stored)}, {"recount", CountsJson(recount)}, {"countsMatch", stored == recount}};
}

}  // namespace veltrane::app
