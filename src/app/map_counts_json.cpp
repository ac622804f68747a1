#include "map_counts_json.h"

#include "startup/map_file_check.h"

namespace veltrane::app {
namespace {

nlohmann::ordered_json CountsJson(const startup::MapFileCounts& c) {
    return {{"PlantCount", c.plantCount}, {"MountainCount", c.mountainCount}, {"SeaCount", c.seaCount},
            {"OilCount", c.oilCount},     {"IronCount", c.ironCount},         {"SiliconCount", c.siliconCount}};
}

}  // namespace

nlohmann::ordered_json MapFileCountsJson(const startup::MapFile& map) {
    const startup::MapFileCounts stored = startup::StoredCounts(map);
    const startup::MapFileCounts recount = startup::RecountMapFile(map);
    return {{"counts", CountsJson(stored)}, {"recount", CountsJson(recount)}, {"countsMatch", stored == recount}};
}

}  // namespace veltrane::app
