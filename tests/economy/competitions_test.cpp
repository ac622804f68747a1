/*
 * Checks the ranking of an area entered in a race and the prize that a first place pays. The rank
 * formula is tried on hand-filled entries, while the fixture tests send a CompeteCommand for tile
 * 200 and its neighbours. The command gathers the matching tiles into one entry of the city's
 * AreaRangeData, and the outcome is read from CompetitionState, the ledger and the alerts. An
 * empty result from Run means the command was accepted.
 */
#include "economy/competitions.h"

#include "economy/economy_commands.h"
#include "economy_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

TEST(CompetitionRank, AgainstTheLevelsTopScoreAndRivals) {
    struct Case {
        const char* type;
        float value;
        float average;
        int32_t rank;
    };
    // An entry with no value gets 101 at level 1 and 401 at level 4, so the worst rank grows with
    // the level. More value brings the rank down towards 1.
    const Case cases[] = {
        {"ResRace1", 1000, 80, 74}, {"ResRace1", 4000, 80, 1}, {"ResRace1", 0, 80, 101},
        {"OfficeRace4", 0, 0, 401}, {"ComRace2", 8000, 100, 1}, {"ManRace3", 7500, 100, 151},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh entry, because GetRank writes BestRank into it and a better rank
        // from an earlier row would stay.
        state::AreaRangeData entry;
        entry.RaceType = c.type;
        entry.TotalValue = c.value;
        entry.AveraScore = c.average;
        EXPECT_EQ(RaceManager::GetRank(entry), c.rank) << c.type << " " << c.value;
        EXPECT_EQ(entry.BestRank, c.rank);
        EXPECT_EQ(entry.LastTotalValue, c.value);
    }
    state::AreaRangeData entry;
    entry.RaceType = "ResRace1";
    entry.BestRank = 50;
    entry.TotalValue = 1000;
    entry.AveraScore = 80;
    // By the first row above this entry ranks 74, so an unconditional write would replace the 50.
    RaceManager::GetRank(entry);
    EXPECT_EQ(entry.BestRank, 50);  // the better rank stays
    EXPECT_EQ(Competitions::RaceTypeGetAwardPoints("ManRace3"), 3);
}

class Competing : public ::testing::Test {
protected:
    static constexpr int32_t kCentre = 200;

    void SetUp() override {
        map::CityMapBuild built = map::CityMap::Build(*f.city.mapData);
        const map::Cell centre = *built.map->Grid().CellOf(kCentre);
        for (const map::Cell cell : built.map->Grid().FindNLoopsCorList(centre, 1)) {
            ring.push_back(*built.map->Grid().IdAt(cell));
        }
    }

    // Puts residents on the ring: `people` in all, everyone's mayor score `score`.
    void Residents(float people, float score) {
        for (const int32_t id : ring) {
            state::TileData& tile = f.Build(id, "Res", "Low");
            // Equal shares add up to `people` again, so 1000 at score 80 gives the same rank 74 as
            // the hand-filled entry.
            tile.PopulationStatic = people / static_cast<float>(ring.size());
            tile.MayorScore = score;
        }
    }

    EconomyFixture f;
    std::vector<int32_t> ring;
};

TEST_F(Competing, TheRingOfSevenResidentialTiles) {
    ASSERT_EQ(ring.size(), 7u);
    Residents(1000, 80);
    CompeteCommand compete("ResRace1", kCentre);
    EXPECT_FALSE(f.Run(compete));
    EXPECT_EQ(f.context.Get<CompetitionState>().Rank, 74);
    EXPECT_FALSE(f.context.Get<CompetitionState>().PrizePaid);
    ASSERT_EQ(f.city.AreaRangeData->size(), 1u);
    EXPECT_EQ(f.city.AreaRangeData->front()->TileIDList->size(), 7u);
    EXPECT_TRUE(f.ledger.empty());
}

TEST_F(Competing, AnAnnouncedFirstPlacePaysItsPrizeOnce) {
    Residents(4000, 80);
    CompeteCommand compete("ResRace1", kCentre);
    EXPECT_FALSE(f.Run(compete));
    EXPECT_EQ(f.context.Get<CompetitionState>().Rank, 1);
    EXPECT_EQ(f.ledger, std::vector<float>{500000});
    EXPECT_EQ(f.alerts, std::vector<std::string>{"恭喜！获得评选奖金500000！"});
    CompeteCommand again("ResRace1", std::nullopt);  // the stored entry judged again
    EXPECT_FALSE(f.Run(again));
    // Entering the same area anew neither pays a second time nor adds a second entry.
    CompeteCommand anew("ResRace1", kCentre);
    EXPECT_FALSE(f.Run(anew));
    EXPECT_EQ(f.ledger.size(), 1u);
    EXPECT_EQ(f.city.AreaRangeData->size(), 1u);
}

// The type name begins with Res, so a prefix match would count the six labs around the centre and
// lift the average score from 50 to about 93.
TEST_F(Competing, TheResearchLabIsNoResidentialZone) {
    for (const int32_t id : ring) {
        state::TileData& lab = f.Build(id, "ResearchLab");
        lab.MayorScore = 100;
    }
    f.Build(kCentre, "Res", "Low").PopulationStatic = 100;
    f.Tile(kCentre).MayorScore = 50;
    CompeteCommand compete("ResRace1", kCentre);
    EXPECT_FALSE(f.Run(compete));
    EXPECT_EQ(f.city.AreaRangeData->front()->AveraScore, 50);
    EXPECT_EQ(f.city.AreaRangeData->front()->TotalValue, 100);
}

TEST_F(Competing, NothingMatchingOrNothingChosenIsRefused) {
    CompeteCommand empty("ComRace1", kCentre);
    EXPECT_EQ(f.Run(empty)->alertKey, "范围内没有符合条件的地块");
    CompeteCommand nothing("ComRace1", std::nullopt);
    EXPECT_EQ(f.Run(nothing)->alertKey, "");
    CompeteCommand offMap("ComRace1", 99999);
    EXPECT_EQ(f.Run(offMap)->alertKey, "");
    EXPECT_TRUE(f.city.AreaRangeData->empty());
}

}  // namespace
}  // namespace veltrane::economy
