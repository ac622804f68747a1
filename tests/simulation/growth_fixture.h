#pragma once

#include "game/game_context.h"
#include "map/city_fixture.h"
#include "map/tile_record_tool.h"
#include "simulation/growth_city.h"
#include "simulation/growth_hooks.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::simulation::testing {

// A picture city (see FixtureCity) with the growth passes' world around it.
class GrowthFixture {
public:
    explicit GrowthFixture(std::vector<std::string> picture) : f(std::move(picture)) {}
    // The picture's city as read back from a save.
    GrowthFixture(state::GameData loaded, std::vector<std::string> picture) : f(std::move(loaded), std::move(picture)) {}

    state::TileData& At(int32_t x, int32_t y) { return f.At(x, y); }
    state::TileData& ById(int32_t id) { return f.ById(id); }
    state::GameData& City() { return f.city; }

    // The tile reaches exactly these tiles (itself first).
    void Reach(state::TileData& tile, std::vector<int32_t> ids) { tile.CanReachTilesID = std::move(ids); }
    // The land-price order as the continuous pass leaves it.
    void SortByLandPrice() { f.city.mapData->TileLandPriceSort(); }
    // Registers every tile under its block type, as placing them does.
    void RegisterBlockTypes() {
        for (size_t i = 0; i < f.grid->TileCount(); ++i) {
            state::TileData& tile = f.grid->Tile(i);
            if (tile.BlockType != "none") f.city.ChangeBlockTypeRecordDict(tile.BlockType.view(), tile.ID, true);
        }
    }
    // Spare electricity and water as a finished production pass leaves them.
    void Spare(float power, float water) {
        (*f.city.TotalProduceDict)["Eletric"] = power;
        (*f.city.TotalProduceDict)["Water"] = water;
        f.city.TotalDemandDict->clear();
    }

    map::testing::FixtureCity f;
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    GrowthHooks hooks;
    GrowthCity world{context, f.city, *f.grid, *f.records, *f.paths, f.ranges, f.view, hooks};
};

// Every flow stands on both sides with the same amount.
inline ::testing::AssertionResult Paired(const map::CityMap& map) {
    for (size_t t = 0; t < map.TileCount(); ++t) {
        state::TileData& tile = map.Tile(t);
        const auto records = tile.GetAllRecordList();
        for (size_t r = 0; r < records.size(); ++r) {
            for (const auto& [key, amount] : records[r]->Get()) {
                state::TileData* other = map.TileById(key);
                if (!other) return ::testing::AssertionFailure() << "tile " << tile.ID << " record " << r << " names " << key;
                const float* twin = other->GetAllRecordList()[map::PairedRecord(r)]->Get().find(tile.ID);
                if (!twin || *twin != amount) {
                    return ::testing::AssertionFailure() << "tile " << tile.ID << " record " << r << " key " << key << ": " << amount
                                                         << " against " << (twin ? std::to_string(*twin) : "nothing");
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

using Entries = std::vector<std::pair<int32_t, float>>;
inline Entries EntriesOf(const state::FlowRecord& record) { return record.Get().entries(); }

}  // namespace veltrane::simulation::testing
