#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_manager_support.h"
#include "localisation/text_context.h"
#include "localisation/text_lookup.h"
#include "map/map_objects.h"
#include "map/map_tiles_link_tool.h"
#include "map/range_test_support.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/date_manager.h"
#include "simulation/demand_manager.h"
#include "simulation/density_manager.h"
#include "tables/block_static_data.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace veltrane::simulation::testing {

// A view that counts what the clock asks it to draw.
class CountingView : public map::MapView {
public:
    void RereshBuildingImage(const state::TileData&, bool) override { ++buildingImages; }
    int buildingImages = 0;
};

// A running city on a blank map of a size, with its services built as the game scene builds
// them and, once started, the day clock on the fixed-step clock at 60 frames a second.
class CityRig {
public:
    static constexpr double kStep = 1.0 / 60.0;

    using TerrainOf = std::function<std::string(const state::TileData& tile)>;

    explicit CityRig(int32_t size = 0, std::string_view terrain = "Plain", game::FileWriter writer = {})
        : CityRig(size, [terrain](const state::TileData&) { return std::string(terrain); }, std::move(writer)) {}

    CityRig(int32_t size, const TerrainOf& terrainOf, game::FileWriter writer = {}) : manager(Start(rig, std::move(writer))) {
        state::GameData& city = City();
        city.mapData->TileDataListInit(size);
        for (const state::Ref<state::TileData>& tile : *city.mapData->TileDataList) tile->TerrainType = terrainOf(*tile);
        city.MapSize = size;
        city.GamePause = false;
        services = &CityServices::Install(context, city, manager->SysData(), texts, &view);
        const map::RangeTableLoad ranges = map::MapTilesLinkTool::LoadFile(
            services->Ranges(), size, map::TileGrid::ForSize(size), map::testing::ReadAsset);
        EXPECT_TRUE(ranges.ok) << ranges.message;
        map::CityMapBuild built = map::GeneraMapByMapData(*city.mapData, map::SceneKind::Game, true, services->View());
        EXPECT_TRUE(built.map) << built.error;
        services->AttachMap(std::move(*built.map));
    }

    state::GameData& City() { return manager->PlayerGameData(); }
    state::TileData& Tile(int32_t id) { return *services->Grid().TileById(id); }
    ClockHooks& Hooks() { return context.Get<ClockHooks>(); }

    // A zone or building finished on the tile: registered and its effects pushed.
    state::TileData& Place(int32_t id, std::string_view type, std::string_view wealth = "") {
        state::TileData& tile = Tile(id);
        tile.BlockType = type;
        tile.WealthLevel = wealth;
        if (tables::BlockStaticData::IsFuncArea(type)) {
            tile.NowLevel = 1;
            tile.MaxLevel = 1;
        }
        City().ChangeBlockTypeRecordDict(type, id, true);
        services->Effects().CalEffect(tile, true);
        return tile;
    }
    // The tile cleared again: its effects withdrawn, then the tile's own names re-derived.
    void Clear(int32_t id) {
        state::TileData& tile = Tile(id);
        services->Effects().CalEffect(tile, false);
        City().ChangeBlockTypeRecordDict(tile.BlockType.view(), id, false);
        tile.BlockType = "none";
        tile.WealthLevel = "";
        services->Effects().TileEffectUpdate(tile);
    }

    // The clock as the game scene starts it, once the scene is ready.
    DateManager& StartClock() {
        // The economy above pays the month's balance in the game; here it is added as it is.
        if (!Hooks().MoneyTool.MoneyChange) Hooks().MoneyTool.MoneyChange = [this](float value) { City().Money += value; };
        DateManager& clock = engine.CreateObject("DateManager").AddComponent<DateManager>(context, *manager);
        context.Get<GameSceneFlags>().GameSceneInit = true;
        return clock;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame({}, kStep);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    static game::GameManager* Start(game::testing::GameManagerRig& rig, game::FileWriter writer) {
        if (writer) rig.setup.writeFile = std::move(writer);
        return rig.Start();
    }

    game::testing::GameManagerRig rig;
    game::GameManager* manager;
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    CountingView view;
    localisation::TextLookup lookup{localisation::GeneratedTextTables()};
    localisation::TextContext texts{lookup, "EN"};
    CityServices* services = nullptr;
    // Last, so that its components go before what they refer to.
    engine::Engine engine;
};

// How often a tile's effect list holds the name.
inline int EffectCityCount(CityRig& rig, int32_t id, std::string_view name) {
    const state::TileData& tile = rig.Tile(id);
    return static_cast<int>(std::ranges::count_if(tile.GuihuaSpecialEffectList.Get(),
                                                  [name](const state::Text& t) { return t == name; }));
}

}  // namespace veltrane::simulation::testing
