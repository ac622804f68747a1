/*
 * Checks the commands that close and reopen a building and that turn a blueprint into a finished
 * one. Town sets up a small city whose tiles can be given a finished building or a blueprint
 * without the setup's costs showing up. The tests run commands on those tiles, then read back the
 * tile, the city's registers and the fixture's record of charges and effects. Refused commands
 * have to leave the encoded city byte for byte the same.
 */
#include "construction/building_running.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"
#include "economy/maintenance.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

using testing::ConstructionFixture;
using tables::BlockStaticData;

std::vector<std::string> Picture() {
    return {
        "........",
        "........",
        "........",
        "........",
    };
}

// A small city with its city hall and money to spare.
struct Town {
    // The charges are cleared last so that a test sees only what its own commands cost. ASSERT_EQ
    // returns from the function, which a constructor does not allow, hence EXPECT_EQ.
    Town() : f(Picture()) {
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
        f.City().Money = 1e9f;
        f.fake.charges.clear();
    }
    // A building of the type on the tile, registered as a finished one.
    state::TileData& Built(int32_t x, int32_t y, const char* type) {
        state::TileData& tile = f.At(x, y);
        // The old type has to be unregistered before BlockType changes, since this call reads it
        // from the tile. No command runs here, so nothing is charged and no limit is checked.
        f.City().ChangeBlockTypeRecordDict(tile.BlockType.view(), tile.ID, false);
        tile.BlockType = type;
        f.City().ChangeBlockTypeRecordDict(type, tile.ID, true);
        f.Services().CalEffect(tile, true);
        return tile;
    }
    // A blueprint of the type on the tile, as a placement in blueprint mode leaves it.
    state::TileData& Blueprint(int32_t x, int32_t y, const char* type) {
        // The switch is on just for the placement, so later commands start with it off.
        f.settings.IsBlueprint = true;
        EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(x, y), type)), "");
        f.settings.IsBlueprint = false;
        f.fake.charges.clear();
        return f.At(x, y);
    }
    std::vector<int32_t> Closed(const char* type) {
        const auto* ids = f.City().BlockTypeRecordDict_Close.Get().find(type);
        return ids ? std::vector<int32_t>(ids->Get().begin(), ids->Get().end()) : std::vector<int32_t>();
    }
    // -1 means the type has no entry, which keeps that apart from an entry that has gone back to
    // 0.
    int32_t ClosedCount(const char* type) {
        const auto& counts = f.context.Get<economy::MaintainState>().CloseBuildingCountDict;
        const auto found = counts.find(type);
        return found == counts.end() ? -1 : found->second;
    }
    ConstructionFixture f;
};

// GoogleTest makes a new object for each test, so every test starts with its own Town.
class Running : public ::testing::Test, protected Town {};

TEST_F(Running, ClosingWithdrawsTheEffectsAndRecordsItOpeningPushesThemBack) {
    state::TileData& tower = Built(3, 2, "WaterTower");
    tower.PrimarySchoolRest = 5;
    ASSERT_EQ(f.fake.effects[tower.ID], 1);

    struct Step {
        bool closed;
        int effects;
        std::vector<int32_t> records;
        int32_t count;
    };
    // Close, reopen, close again: the effects go from 1 to 0, 1, 0 and the count to 1, 0, 1. The
    // third step shows that a second closing lists the tile once, not twice.
    for (const Step& step : {Step{true, 0, {tower.ID}, 1}, Step{false, 1, {}, 0}, Step{true, 0, {tower.ID}, 1}}) {
        ASSERT_EQ(f.RefusalOf(OpenCloseCommand(tower.ID)), "");
        EXPECT_EQ(tower.IsClose, step.closed);
        EXPECT_EQ(f.fake.effects[tower.ID], step.effects);
        EXPECT_EQ(Closed("WaterTower"), step.records);
        EXPECT_EQ(ClosedCount("WaterTower"), step.count);
    }
    EXPECT_EQ(tower.PrimarySchoolRest, 0);
    EXPECT_FALSE(f.fake.effectWithdrawnUnpushed);
    EXPECT_TRUE(f.fake.charges.empty());
}

TEST_F(Running, AResearchLabPausesResearchWhileClosed) {
    state::TileData& lab = Built(3, 2, "ResearchLab");
    // Set by hand so that the first true can only come from closing the lab.
    f.City().PauseResearch = false;
    ASSERT_EQ(f.RefusalOf(OpenCloseCommand(lab.ID)), "");
    EXPECT_TRUE(f.City().PauseResearch);
    ASSERT_EQ(f.RefusalOf(OpenCloseCommand(lab.ID)), "");
    EXPECT_FALSE(f.City().PauseResearch);
}

TEST_F(Running, OnlyAFinishedBuildingHasASwitch) {
    state::TileData& blueprint = Blueprint(3, 2, "WaterTower");
    // The picture has 32 tiles, so 999 names none of them.
    const struct {
        const char* name;
        int32_t tile;
    } cases[] = {{"blueprint", blueprint.ID}, {"empty tile", f.Id(5, 3)}, {"city hall", f.Id(0, 0)}, {"no tile", 999}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> before = testing::Encoded(f.City());
        EXPECT_TRUE(f.Run(OpenCloseCommand(c.tile))) << c.name;
        EXPECT_EQ(testing::Encoded(f.City()), before) << c.name;
    }
}

TEST_F(Running, ABlueprintIsBuiltForItsCatalogueCostAndThenRunsNormally) {
    state::TileData& tower = Blueprint(3, 2, "WaterTower");
    const float cost = BlockStaticData::GetBuildingCost("WaterTower", f.City());
    // The blueprint switch left on makes laying blueprints free, never building them.
    f.settings.IsBlueprint = true;
    EXPECT_EQ(BuildingRunning::BlueprintCost(*Worksite::Open(f.context), tower), cost);
    ASSERT_EQ(f.RefusalOf(BuildBlueprintCommand(tower.ID)), "");
    EXPECT_FALSE(tower.IsBlueprint);
    EXPECT_EQ(f.fake.charges, std::vector<float>{-cost});
    EXPECT_EQ(f.City().GetBlockTypeRecordCount_All("WaterTower"), 1);
    EXPECT_EQ(f.fake.effects[tower.ID], 1);
    EXPECT_EQ(testing::RegistryFaults(f.City()), "");
    EXPECT_TRUE(f.Run(BuildBlueprintCommand(tower.ID))) << "a built tile is no blueprint any more";
}

TEST_F(Running, ABlueprintAtTheLimitOrWithoutTheMoneyIsRefusedAndNothingIsPaid) {
    struct Case {
        const char* name;
        const char* type;
        bool limitReached;
        float moneyShort;
        const char* key;
    };
    for (const Case& c : {Case{"limit", "FlourMill", true, 0, "该建筑的建造数量已达到上限"},
                          Case{"money", "WaterTower", false, 1, "资金不足"}}) {
        Town fresh;
        ConstructionFixture& g = fresh.f;
        state::TileData& tile = fresh.Blueprint(3, 2, "WaterTower");
        // Both cases lay a WaterTower and then retype it. Blueprints are not in the block-type
        // registry, so there is no entry to move along with the type.
        tile.BlockType = c.type;
        // With no goods produced the FlourMill limit is 1, and this finished one fills it.
        if (c.limitReached) fresh.Built(5, 3, c.type);
        // The limit case gets the exact cost, so money cannot be the reason for its refusal; the
        // money case gets one less.
        g.City().Money = BlockStaticData::GetBuildingCost(c.type, g.City()) - c.moneyShort;
        const std::vector<uint8_t> before = testing::Encoded(g.City());
        const std::optional<game::Refusal> refusal = g.Run(BuildBlueprintCommand(tile.ID));
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->alertKey, c.key) << c.name;
        EXPECT_TRUE(tile.IsBlueprint) << c.name;
        EXPECT_TRUE(g.fake.charges.empty()) << c.name;
        EXPECT_EQ(testing::Encoded(g.City()), before) << c.name;
    }
}

}  // namespace
}  // namespace veltrane::construction
