#include "file_describer.h"
#include "new_city_map.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "state/save_codec.h"

namespace veltrane::app {
namespace {

std::string IsoUtc(const state::DateTime& time) {
    const state::DateTime utc = time.ToUtc();
    const int64_t since_epoch = utc.ticks - state::DateTime::kUnixEpochTicks;
    const int64_t seconds = since_epoch / state::DateTime::kTicksPerSecond -
                            (since_epoch % state::DateTime::kTicksPerSecond < 0 ? 1 : 0);
    const std::chrono::sys_seconds instant{std::chrono::seconds{seconds}};
    const auto day = std::chrono::floor<std::chrono::days>(instant);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> clock{instant - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buffer;
}

// A city save: gzip of the city's MessagePack map.
FileDescription DescribeSave(const DescribeRequest& request) {
    const std::span<const uint8_t> bytes = request.bytes;
    if (bytes.size() < 2 || bytes[0] != 0x1f || bytes[1] != 0x8b) return FileDescription::NotMine();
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
    json["population"] = city.mapData ? city.mapData->Population : 0.0f;
    std::map<std::string, int64_t> block_types;
    int64_t tiles = 0;
    if (city.mapData) {
        for (const state::Ref<state::TileData>& tile : *city.mapData->TileDataList) {
            if (!tile) continue;
            ++tiles;
            ++block_types[tile->BlockType.IsNull() ? std::string("(null)") : tile->BlockType.str()];
        }
    }
    json["tiles"] = tiles;
    json["blockTypes"] = block_types;
    if (city.mapData) json["map"] = MapCountsJson(*city.mapData);
    return FileDescription::Described(std::move(json));
}

const RegisterDescriber save{{"save", DescribeSave}};

}  // namespace
}  // namespace veltrane::app
