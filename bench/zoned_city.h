// A plain map with zones on it, the four kinds, three wealths and four densities in turn, each
// with people, shops, goods or offices so that it shows its building: the map view's worst case
// when every tile is zoned, and the view tests' small towns.
#pragma once

#include "state/game_data.h"
#include "state/map_data.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace veltrane::bench {

// A zone on every `every`-th tile of a map of `size` (none when `every` is 0).
inline state::GameData ZonedCity(int32_t size, int32_t every, int32_t cityLevel) {
    state::GameData city;
    city.mapData = std::make_shared<state::MapData>();
    city.mapData->TileDataListInit(size);
    city.MapSize = size;
    city.NowCityLevel = cityLevel;
    constexpr std::array<std::string_view, 4> kKinds{"Res", "Com", "Man", "Office"};
    constexpr std::array<std::string_view, 3> kWealths{"Low", "Mid", "High"};
    int32_t n = 0;
    for (const auto& tile : *city.mapData->TileDataList) {
        tile->TerrainType = "Plain";
        if (every <= 0 || tile->ID % every != 0) continue;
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
