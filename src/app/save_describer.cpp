/*
 * Decodes a city save and sums it up as JSON: the city's main figures, a tally of its tiles by
 * block type, and its map's counts. A file not named as a save must look like gzip to be tried at
 * all, but after that a failed decode is reported as damage.
 */
#include "file_describer.h"
#include "iso_time.h"
#include "new_city_map.h"

#include <map>
#include <string>

#include "state/gzip.h"
#include "state/save_codec.h"

namespace veltrane::app {

// A city save: named as one, or a gzip file (of the city's MessagePack map).
FileDescription DescribeSave(const DescribeRequest& request) {
    const std::span<const uint8_t> bytes = request.bytes;
    if (!request.named && !state::LooksLikeGzip(bytes)) return FileDescription::NotMine();
    state::Decoded<state::GameData> loaded = state::DecodeSave(bytes);
    if (!loaded) return FileDescription::Damaged(loaded.error);
    const state::GameData& city = *loaded.record;

    nlohmann::ordered_json json;
    json["kind"] = "save";
    json["cityName"] = city.CityName.IsNull() ? nlohmann::json() : nlohmann::json(city.CityName.str());
    json["date"] = city.Date;
    json["saveDate"] = IsoUtc(city.SaveDate);
    json["money"] = city.Money;
    json["difficulty"] = city.GameDifficulty;
    json["cityLevel"] = city.NowCityLevel;
    json["mapSize"] = city.MapSize;
    // A save may hold no map: population and tiles then read 0, blockTypes is empty, and the map
    // key is left out.
    json["population"] = city.mapData ? city.mapData->Population : 0.0f;
    std::map<std::string, int64_t> blockTypes;
    int64_t tiles = 0;
    if (city.mapData) {
        for (const state::Ref<state::TileData>& tile : *city.mapData->TileDataList) {
            // Empty tile slots are skipped before either count, so tiles equals the sum of the
            // blockTypes figures.
            if (!tile) continue;
            ++tiles;
            ++blockTypes[tile->BlockType.IsNull() ? std::string("(null)") : tile->BlockType.str()];
        }
    }
    json["tiles"] = tiles;
    json["blockTypes"] = blockTypes;
    if (city.mapData) json["map"] = MapCountsJson(*city.mapData);
    return FileDescription::Described(std::move(json));
}

}  // namespace veltrane::app
