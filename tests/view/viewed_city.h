#pragma once

#include "engine/engine.h"
#include "startup/game_scene_hooks.h"
#include "startup/headless_city_run.h"
#include "state/game_data.h"
#include "state/map_data.h"
#include "view/city_view.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>

namespace veltrane::testing {

// A plain map of a size with a zone on every `every`-th tile: the kinds, wealths and densities in
// turn, each with people, shops, goods or offices so that it shows its building.
inline state::GameData ZonedCity(int32_t size, int32_t every) {
    state::GameData city;
    city.mapData = std::make_shared<state::MapData>();
    city.mapData->TileDataListInit(size);
    city.MapSize = size;
    city.NowCityLevel = 4;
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

// A city played headless with the map view drawing it on a 1280 x 720 screen.
class ViewedCity {
public:
    explicit ViewedCity(state::GameData city) : run(std::move(city)) {
        run.AlsoBuild([](engine::Engine& engine, state::GameContext& context) { view::BuildCityView(engine, context); });
        run.Engine().SetScreenSize({1280, 720});
        run.Context().Get<startup::GameSceneHooks>().Built = [this] { run.City().GamePause = false; };
        failure = run.Build();
        built = !failure;
    }
    view::CityView& View() { return *view::CityView::Of(run.Context()); }
    state::TileData& Tile(int32_t id) { return *run.City().mapData->ReturnTileByID(id); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run.Frame();
    }

    startup::HeadlessCityRun run;
    bool built = false;
    std::optional<std::pair<std::string, std::string>> failure;
};

}  // namespace veltrane::testing
