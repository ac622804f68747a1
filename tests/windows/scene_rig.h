#pragma once

#include "startup/asset_files.h"
#include "startup/headless_city_run.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "windows/game_windows_rig.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::windows::testing {

// A new city on a built-in map, as the game scene builds it, with a canvas for the windows under
// test; the city's opening events are left out.
class SceneRig {
public:
    explicit SceneRig(const std::string& mapName) : run(NewCityOn(mapName), false, veltrane::testing::PartsUnderTest()) {
        EXPECT_EQ(run.Build(), std::nullopt);
        run.City().ListEventData->clear();
        canvas = &WindowCanvas(run.Engine(), run.Context());
    }
    engine::Object& Root() { return *canvas->Find("WindowFatherNode"); }

    startup::HeadlessCityRun run;
    engine::Object* canvas = nullptr;

private:
    static state::GameData NewCityOn(const std::string& mapName) {
        std::optional<startup::Bytes> bytes = startup::ReadAssetResource(startup::SystemMapResource(mapName));
        EXPECT_TRUE(bytes);
        startup::MapLoad load = startup::MapIOManager::LoadMapFile(bytes ? *bytes : startup::Bytes{}, mapName);
        state::GameData city;
        city.mapData = startup::MapDataFromFile(load.map ? *load.map : map::MapFile{});
        city.MapSize = city.mapData->Size;
        city.CityName = "New City";
        return city;
    }
};

}  // namespace veltrane::windows::testing
