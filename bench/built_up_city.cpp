/*
 * Fills a new size-4 map from one running counter, with no randomness, so each call gives the same
 * mix of zones in a city of its own.
 */
#include "built_up_city.h"

#include "state/map_data.h"

#include <array>
#include <memory>
#include <string_view>

namespace veltrane::bench {

state::GameData BuiltUpCity() {
    state::GameData city;
    city.mapData = std::make_shared<state::MapData>();
    city.mapData->TileDataListInit(4);
    city.MapSize = 4;
    city.NowCityLevel = 6;
    constexpr std::array<std::string_view, 4> kKinds{"Res", "Com", "Man", "Office"};
    constexpr std::array<std::string_view, 3> kWealths{"Low", "Mid", "High"};
    int32_t n = 0;
    for (const auto& tile : *city.mapData->TileDataList) {
        tile->TerrainType = "Plain";
        // The three indices step every 1, 4 and 12 tiles, so the mix repeats after 48: n = 17
        // gives Com, Mid and level 2.
        tile->BlockType = kKinds[static_cast<std::size_t>(n % 4)];
        tile->WealthLevel = kWealths[static_cast<std::size_t>((n / 4) % 3)];
        tile->NowLevel = 1 + (n / 12) % 4;
        tile->PopulationStatic = tile->LocalCom = tile->LocalGood = tile->LocalOffice = 10;
        ++n;
    }
    city.mapData->GeneraQuickData();
    return city;
}

}  // namespace veltrane::bench
