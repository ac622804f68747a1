/*
 * Clones the given map into a fresh GameData, then sets the city's own fields; the rest stay as
 * GameData's construction leaves them.
 */
#include "state/new_city.h"

#include "state/deep_copy.h"

namespace veltrane::state {

Ref<GameData> NewCityFromMap(const MapData& map, int32_t difficulty, Text cityName) {
    auto city = std::make_shared<GameData>();
    city->mapData = std::make_shared<MapData>(Clone::DeepCopyByBinary(map));
    city->CityName = std::move(cityName);
    city->MapSize = map.Size;
    city->GameDifficulty = difficulty;
    city->OpenTutorial = false;
    return city;
}

}  // namespace veltrane::state
