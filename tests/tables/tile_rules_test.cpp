#include "state/game_data.h"
#include "state/map_data.h"
#include "state/tile_data.h"
#include "tables/block_static_data.h"
#include "tables/city_level_static_data.h"
#include "tables/demand_static_data.h"
#include "tables/traffic_static_data.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace veltrane::tables {
namespace {

state::TileData Tile(std::string_view type, std::string_view wealth = "", float people = 0.0f) {
    state::TileData tile;
    tile.BlockType = type;
    tile.WealthLevel = wealth;
    tile.PopulationStatic = people;
    return tile;
}

class FinishedResearch : public ResearchProgress {
public:
    explicit FinishedResearch(std::set<std::string> names) : names_(std::move(names)) {}
    // The set compares std::string keys, so the view has to be turned into a string for the
    // lookup.
    bool ResearchFinishCheck(std::string_view name) const override { return names_.count(std::string(name)) != 0; }

private:
    std::set<std::string> names_;
};

class Brackets : public TextLookup {
public:
    // The brackets show in an expected string exactly which part went through translation, and
    // with which key.
    std::string Translate(std::string_view key) const override { return "[" + std::string(key) + "]"; }
};

TEST(BlockStaticData, UnlockByLevelResearchOrDeveloperSwitch) {
    const FinishedResearch research({"MonumentTower"});
    state::GameData city;
    // The pairs sit on both sides of a limit: MidRes opens at level 3 and CloudTower at 11.
    // MonumentTower opens at level 0 through research alone, SpiralTower stays shut at 11 without
    // it, and Buoy opens only through the switch.
    const struct {
        std::string_view type;
        std::int32_t level;
        bool allUnlocked;
        bool unlocked;
    } cases[] = {
        {"MidRes", 2, false, false},        {"MidRes", 3, false, true},      {"LowRes", 0, false, true},
        {"CloudTower", 10, false, false},   {"CloudTower", 11, false, true}, {"Buoy", 11, false, false},
        {"Buoy", 0, true, true},            {"MonumentTower", 0, false, true}, {"SpiralTower", 11, false, false},
        {"Res", 0, true, true},
    };
    for (const auto& c : cases) {
        city.NowCityLevel = c.level;
        EXPECT_EQ(BlockStaticData::IsUnLock(c.type, city, c.allUnlocked, research), c.unlocked)
            << c.type << " at level " << c.level;
    }
    // The same type passed in the last case because the switch was on. With it off, "Res" must
    // throw instead of counting as locked.
    EXPECT_THROW(BlockStaticData::IsUnLock("Res", city, false, research), TableReadError);
    city.GameDifficulty = -1;
    EXPECT_EQ(BlockStaticData::GetBuildingCost("LowMan", city), 7500.0f);
}

TEST(BlockStaticData, CapacityProgressAndUse) {
    state::TileData zone = Tile("Res", "Mid", 123.7f);
    zone.MaxLevel = 4;
    EXPECT_EQ(BlockStaticData::BlockLimitValue(zone, 0), 6000.0f);
    // With MaxLevel 4 a second argument of 1 gives 0, not the 6000 of the highest level, while
    // with MaxLevel 2 it still gives 3000.
    EXPECT_EQ(BlockStaticData::BlockLimitValue(zone, 1), 0.0f);
    zone.MaxLevel = 2;
    EXPECT_EQ(BlockStaticData::BlockLimitValue(zone, 1), 3000.0f);

    state::TileData com = Tile("Com", "Low");
    com.LocalCom = 40;
    com.ComeForCom = 25;
    state::TileData man = Tile("Man", "Low");
    man.LocalGood = 70;
    man.OutputGoods = 60;
    state::TileData office = Tile("Office", "High");
    office.LocalOffice = 90;
    zone.OutForWork = 30;
    // Progress comes from a different field for each zone type. For use, OutForWork 30 counts
    // double and gives 60, while ComeForCom 25 and OutputGoods 60 are taken as they are.
    const struct {
        const state::TileData* tile;
        float progress;
        float use;
    } cases[] = {
        {&zone, 123.7f, 60.0f},   {&com, 40.0f, 25.0f}, {&man, 70.0f, 60.0f}, {&office, 90.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlockStaticData::BlockProgressValue(*c.tile), c.progress) << c.tile->BlockType.str();
        EXPECT_EQ(BlockStaticData::BlockRealUseValue(*c.tile), c.use) << c.tile->BlockType.str();
    }
    EXPECT_EQ(BlockStaticData::BlockProgressValue(Tile("Gov")), 1.0f);
    EXPECT_EQ(BlockStaticData::BlockProgressValue(Tile("BusStop")), 1.0f);
    EXPECT_EQ(BlockStaticData::BlockProgressValue(Tile("LowRes")), 0.0f);
    EXPECT_EQ(BlockStaticData::BlockProgressValue(Tile("none")), 0.0f);

    const Brackets texts;
    // The fraction is cut off, not rounded: 123.7 shows as 123. Gov below gets a bare number
    // without a unit.
    EXPECT_EQ(BlockStaticData::BlockProgressString(zone, texts), "123[人口]");
    EXPECT_EQ(BlockStaticData::BlockProgressString(Tile("Gov"), texts), "1");
    EXPECT_EQ(BlockStaticData::BlockProgressString(man, texts), "70[商品]");
    EXPECT_EQ(BlockStaticData::BlockTextSuffix("Office", "5", texts), "5[办公]");
    EXPECT_EQ(BlockStaticData::FacilitiesNumMax(Tile("Gov")), 4);
    EXPECT_EQ(BlockStaticData::FacilitiesNumMax(Tile("none")), 3);
}

TEST(TrafficStaticData, CapacityByLevelBusAndZone) {
    // The figures fit (level capacity + 500 per NearBus + bonus) times a zone factor of 2 for Com,
    // 1.5 for Office and 1 for Res. Office at level 1 gives (3000 + 2 * 500 + 100) * 1.5 = 6150,
    // and Com at level 0 gives (0 + 3 * 500 + 50) * 2 = 3100.
    const struct {
        const char* type;
        std::int32_t level;
        std::int32_t additional;
        float bonus;
        int nearBus;
        float capacity;
    } cases[] = {
        {"Com", 2, 1, 0, 0, 30000},    {"Office", 1, 0, 100, 2, 6150}, {"Res", 1, 0, 0, 0, 3000},
        {"Res", 1, 0, 0, 1, 3500},     {"Man", 4, 0, 0, 0, 24000},     {"Office", 0, 0, 0, 0, 0},
        {"Com", 0, 0, 50, 3, 3100},
    };
    for (const auto& c : cases) {
        state::TileData tile = Tile(c.type);
        tile.NowLevel = c.level;
        tile.TrafficCapacityBonus = c.bonus;
        // An unrelated effect that must not count: Office at level 0 carries only this one and
        // stays at 0.
        tile.FacilitiesSpecialEffectList->push_back("Safe");
        for (int i = 0; i < c.nearBus; ++i) {
            tile.FacilitiesSpecialEffectList->push_back("NearBus");
        }
        EXPECT_EQ(TrafficStaticData::TrafficChengzai(tile, c.additional), c.capacity) << c.type << " " << c.level;
    }
}

class RecordingDemand : public LocalDemandServices {
public:
    float CalPowerConsume(state::TileData&) override { return power; }
    float CalWaterConsume(state::TileData&) override { return water; }
    void ModifyDemandFrom(std::string_view product, std::string_view zoneKey, float amount) override {
        // Amounts add up per product and zone key, so a demand reported twice shows as a doubled
        // figure.
        recorded[std::string(product) + "@" + std::string(zoneKey)] += amount;
    }
    float power = 0;
    float water = 0;
    std::map<std::string, float> recorded;
};

TEST(DemandStaticData, LocalDemandPerResidentGroupAndPlant) {
    struct Case {
        const char* what;
        state::TileData tile;
        std::map<std::string, float> demand;  // products not listed demand 0
    };
    state::TileData flour_mill = Tile("FlourMill");
    flour_mill.LocalProduceDict->insert_or_assign("Flour", 300.0f);
    state::TileData thermal = Tile("ThermalPowSta");
    thermal.LocalProduceDict->insert_or_assign("Eletric", 15000.0f);
    state::TileData low_man = Tile("Man", "Low");
    low_man.LocalGood = 500;
    state::TileData high_man = Tile("Man", "High");
    high_man.LocalGood = 500;
    state::TileData car_factory = Tile("CarFatory");
    car_factory.LocalProduceDict->insert_or_assign("Car", 1600.0f);
    // Residents need amounts per person, so 1000 people at 0.1 want 100 Grain, and wealth changes
    // only the goods from Furniture on. Plants need input for their output: 15000 Eletric takes
    // 750 Fuel, one per 20. Industry with 500 goods burns 10 Fuel at low wealth and 5 at high.
    const Case cases[] = {
        {"mid residents",
         Tile("Res", "Mid", 1000),
         {{"Eletric", 7}, {"Water", 3}, {"Grain", 100}, {"Flour", 25}, {"Planks", 25}, {"Seafood", 50},
          {"CannedFood", 15}, {"Furniture", 40}, {"Cellphone", 50}, {"Car", 20}, {"Fuel", 20}}},
        {"low residents",
         Tile("Res", "Low", 1000),
         {{"Eletric", 7}, {"Water", 3}, {"Grain", 100}, {"Flour", 25}, {"Planks", 25}, {"Seafood", 50},
          {"CannedFood", 15}, {"Furniture", 10}, {"Cellphone", 10}, {"Car", 5}, {"Fuel", 5}}},
        {"high residents",
         Tile("Res", "High", 1000),
         {{"Eletric", 7}, {"Water", 3}, {"Grain", 100}, {"Flour", 25}, {"Planks", 25}, {"Seafood", 50},
          {"CannedFood", 15}, {"Furniture", 120}, {"Cellphone", 200}, {"Car", 60}, {"Fuel", 60}}},
        {"flour mill", flour_mill, {{"Eletric", 7}, {"Water", 3}, {"Grain", 300}}},
        {"thermal power station", thermal, {{"Eletric", 7}, {"Water", 3}, {"Fuel", 750}}},
        {"low industry", low_man, {{"Eletric", 7}, {"Water", 3}, {"Fuel", 10}}},
        {"high industry", high_man, {{"Eletric", 7}, {"Water", 3}, {"Fuel", 5}}},
        {"car factory", car_factory, {{"Eletric", 7}, {"Water", 3}, {"Steel", 1600}}},
        {"commerce", Tile("Com", "Mid"), {{"Eletric", 7}, {"Water", 3}}},
    };
    for (const Case& c : cases) {
        // GetLocalDemand writes into the tile it is given, so it needs a copy that is not const.
        state::TileData tile = c.tile;
        RecordingDemand services;
        services.power = 7;
        services.water = 3;
        for (const std::string_view product : DemandStaticData::ProductID_To_Name) {
            const auto found = c.demand.find(std::string(product));
            const float expected = found == c.demand.end() ? 0.0f : found->second;
            EXPECT_NEAR(DemandStaticData::GetLocalDemand(tile, product, services), expected, 1e-3f)
                << c.what << ": " << product;
            // The fallback of -1 tells a product that was never stored from one stored with demand
            // 0.
            const float recorded = tile.LocalDemandDict->value_or(std::string(product), -1.0f);
            if (expected > 0.0f) {
                EXPECT_NEAR(recorded, expected, 1e-3f) << c.what << ": " << product;
                EXPECT_NEAR(services.recorded[std::string(product) + "@" + tile.BlockType_WithWealthLevel()], expected,
                            1e-3f)
                    << c.what << ": " << product;
            } else {
                EXPECT_EQ(recorded, -1.0f) << c.what << ": " << product << " leaves the tile untouched";
            }
        }
        // The map would keep an entry even for an amount of 0, so equal sizes prove that products
        // without demand were not reported at all.
        EXPECT_EQ(services.recorded.size(), c.demand.size()) << c.what;
    }
    state::TileData tile = Tile("Res", "Mid", 1000);
    RecordingDemand services;
    // A product outside the table has no demand and must not reach the services.
    EXPECT_EQ(DemandStaticData::GetLocalDemand(tile, "Gold", services), 0.0f);
    EXPECT_TRUE(services.recorded.empty());
}

TEST(CityLevelStaticData, ReadsTheRunningCity) {
    state::GameData city;
    city.NowCityLevel = 4;
    city.GameDifficulty = 1;
    city.mapData->Population = 34000;
    city.AverageMayorScore = 85;
    city.MaxLandPrice = 450;
    const auto state = CityLevelStaticData::UpgradeState(CityProgressOf(city));
    // The fill is optional, so the test stops here before reading an absent value.
    ASSERT_TRUE(state.fill.has_value());
    EXPECT_NEAR(*state.fill, 2.0f / 3.0f, 1e-6f);
    EXPECT_FALSE(state.markShown);
    EXPECT_EQ(CityLevelStaticData::ReturnCityLevelTitleStr(12, Brackets()), "[聚落]");
}

}  // namespace
}  // namespace veltrane::tables
