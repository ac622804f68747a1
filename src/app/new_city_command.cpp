#include "command_registry.h"
#include "new_city_map.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

#include "state/file_io.h"
#include "state/save_codec.h"

namespace veltrane::app {
namespace {

// Writes a new city with every default, on a blank (all-sea) map of the given size or on a
// built-in or player map.
const RegisterCommand new_city{{
    "new-city",
    "Write a new city on a blank map of size 0 to 4, or on a named map, as a save file",
    [](CLI::App& sub) {
        auto size = std::make_shared<int>(0);
        auto out = std::make_shared<std::string>();
        auto map = std::make_shared<NewCityMapOptions>();
        CLI::Option_group* ground = sub.add_option_group("ground", "What the city is built on");
        ground->add_option("--size", *size, "Map size index, 0 (smallest) to 4")->check(CLI::Range(0, 4));
        AddNewCityMapOptions(sub, *ground, *map);
        ground->require_option(1);
        sub.add_option("--out", *out, "The save file to write")->required();
        return [size, out, map]() -> int {
            state::GameData city;
            if (!map->name.empty()) {
                if (const std::optional<int> failed = StartCityOnMap(*map, city)) return *failed;
            } else {
                city.mapData->TileDataListInit(*size);
                city.mapData->TileTypeCount();
                city.MapSize = *size;
            }
            state::ByteBuffer file = state::EncodeSave(city);
            std::string error = state::WriteFileAtomically(*out, file.view());
            if (!error.empty()) {
                std::fprintf(stderr, "veltrane new-city: %s\n", error.c_str());
                return 1;
            }
            nlohmann::json json;
            json["written"] = *out;
            json["bytes"] = file.size();
            json["mapSize"] = city.MapSize;
            json["tiles"] = city.mapData->TileDataList->size();
            if (!map->name.empty()) json["map"] = map->name;
            std::cout << json.dump() << '\n';
            return 0;
        };
    },
}};

}  // namespace
}  // namespace veltrane::app
