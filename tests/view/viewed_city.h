#pragma once

#include "../../bench/zoned_city.h"
#include "engine/engine.h"
#include "startup/game_scene_hooks.h"
#include "startup/headless_city_run.h"
#include "state/game_data.h"
#include "state/map_data.h"
#include "view/city_view.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

namespace veltrane::testing {

// The view tests' towns: a zone on every `every`-th tile.
inline state::GameData ZonedCity(int32_t size, int32_t every) { return bench::ZonedCity(size, every, 4); }

// A trip of a tile's record: its kind and the tile ids from start to end.
inline state::TextIdsPair Trip(std::string_view type, std::vector<int32_t> ids) {
    state::TextIdsPair trip;
    trip.first = type;
    *trip.second = std::move(ids);
    return trip;
}

// A city played headless with the map view drawing it on a 1280 x 720 screen.
class ViewedCity {
public:
    explicit ViewedCity(state::GameData city) : run(std::move(city), false, veltrane::testing::PartsUnderTest()) {
        run.AlsoBuild([](engine::Engine& engine, game::GameContext& context) { view::BuildCityView(engine, context); });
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
