/*
 * Tests the matching of tiles that have something to spare with tiles that have a gap, one trip
 * kind for each StartCal call. A call sorts tiles into suppliers and consumers, tries the partners
 * in reach from the nearest on, lowers rest and gap by the amount moved, and writes a record on
 * both tiles. Whether the supplier's or the consumer's reach counts depends on the kind. Reach and
 * land prices therefore have to be set before the call. Each call gets a new CalInOut, while gaps,
 * rests and records stay on the tiles.
 */
#include "growth_fixture.h"
#include "simulation/cal_in_out.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

TEST(TripAmounts, BoundedForShoppingAndWholeForSchools) {
    struct Case {
        TripKind kind;
        float m;
        float moved;
    };
    // For LowCom, Hotel and Man the amount levels off: 15.7 gives 15, but 40 only 20 and 250 only
    // 25. Primary and University move the whole part however large it is, so 37.6 gives 37 and 250
    // stays 250.
    for (const Case& c : {Case{TripKind::LowCom, 15.7f, 15}, Case{TripKind::LowCom, 20.5f, 20}, Case{TripKind::LowCom, 40, 20},
                          Case{TripKind::LowCom, 41, 22}, Case{TripKind::Hotel, 80, 24}, Case{TripKind::Man, 250, 25},
                          Case{TripKind::Primary, 37.6f, 37}, Case{TripKind::University, 250, 250}}) {
        EXPECT_EQ(CalInOut::TransferAmount(c.kind, c.m), c.moved) << TripKindName(c.kind) << " " << c.m;
    }
    EXPECT_EQ(CalInOut::CalAddSpeed(-5), 9999);
}

class Trips : public ::testing::Test {
protected:
    // A home and three shops one, two and three cells away on its row.
    GrowthFixture g{{"RCCC"}};
    // Members are initialised in the order of their declaration, so g has to stand above home and
    // shops, which refer to tiles inside it.
    state::TileData& home = g.At(0, 0);
    std::vector<state::TileData*> shops{&g.At(1, 0), &g.At(2, 0), &g.At(3, 0)};
    std::vector<std::string> trips;

    void SetUp() override {
        for (state::TileData* tile : {&home, shops[0], shops[1], shops[2]}) tile->WealthLevel = "Low";
        g.Reach(home, {home.ID, shops[0]->ID, shops[1]->ID, shops[2]->ID});
        // Writes each trip down as its kind and the two ids, in the order the trips are made, so a
        // test can compare the order too.
        g.hooks.GeneraVehicleData = [this](std::string_view kind, const state::TileData& from, const state::TileData& to) {
            trips.push_back(std::string(kind) + " " + std::to_string(from.ID) + ">" + std::to_string(to.ID));
        };
        g.SortByLandPrice();
    }
};

TEST_F(Trips, AConsumerTakesFromTheNearestSuppliersUntilItsGapIsGone) {
    home.ComServiceGap = 30;
    for (state::TileData* shop : shops) shop->ComServiceRest = 100;
    // The first shop could give 30, which TransferAmount cuts to 20. The remaining gap of 10 goes
    // to the second shop whole, and the third is not needed.
    CalInOut(g.world).StartCal(TripKind::LowCom);
    EXPECT_EQ(EntriesOf(home.OutForComRecord), (Entries{{shops[0]->ID, 20}, {shops[1]->ID, 10}}));
    EXPECT_EQ(home.ComServiceGap, 0);
    EXPECT_EQ(shops[0]->ComServiceRest, 80);
    EXPECT_EQ(shops[1]->ComServiceRest, 90);
    EXPECT_EQ(shops[2]->ComServiceRest, 100);
    EXPECT_TRUE(shops[2]->ComeForComRecord->empty());
    EXPECT_EQ(trips, (std::vector<std::string>{"PopulationCom " + std::to_string(home.ID) + ">" + std::to_string(shops[0]->ID),
                                               "PopulationCom " + std::to_string(home.ID) + ">" + std::to_string(shops[1]->ID)}));
    EXPECT_TRUE(Paired(*g.f.grid));
}

TEST_F(Trips, WholePartsOfRestAndGapSortTheTiles) {
    struct Case {
        float rest, gap;
        bool supplier, consumer;
    };
    // The fractions are dropped before the two numbers are compared: 3.5 and 2.9 become 3 and 2, a
    // supplier, while 1 and 1.9 become 1 and 1, so the tile is neither.
    for (const Case& c : {Case{2.5f, 2, false, false}, Case{3.5f, 2.9f, true, false}, Case{0, 2, false, true}, Case{0.5f, 0, false, false},
                          Case{1, 1.9f, false, false}}) {
        state::TileData& tile = *shops[0];
        tile.ComServiceRest = c.rest;
        tile.ComServiceGap = c.gap;
        // This local hides the fixture's list of the same name.
        CalInOut trips(g.world);
        trips.StartCal(TripKind::LowCom);
        const auto in = [&](const std::vector<state::TileData*>& list) { return std::ranges::find(list, &tile) != list.end(); };
        EXPECT_EQ(in(trips.EndTiles()), c.supplier) << c.rest << " " << c.gap;
        EXPECT_EQ(in(trips.StartTiles()), c.consumer) << c.rest << " " << c.gap;
    }
}

TEST_F(Trips, OnlyTilesOfTheKindsWealthTakePart) {
    home.WealthLevel = "Mid";
    home.ComServiceGap = 30;
    shops[0]->ComServiceRest = 100;
    // Each kind finds one side only: LowCom has a shop with stock but no consumer, as the home is
    // Mid, and MidCom has the home but no supplier of its class.
    CalInOut low(g.world);
    low.StartCal(TripKind::LowCom);
    EXPECT_TRUE(low.StartTiles().empty());
    CalInOut mid(g.world);
    mid.StartCal(TripKind::MidCom);
    EXPECT_TRUE(mid.EndTiles().empty());
    EXPECT_TRUE(home.OutForComRecord->empty());
    EXPECT_TRUE(trips.empty());
    // Work gaps count on homes of the class only, free jobs on every tile.
    home.WealthLevel = "Low";
    home.WorkGap = 4;
    shops[2]->WealthLevel = "High";
    // The tile is High and still offers its LowWork jobs; of the 10 free ones the home takes 4,
    // its whole gap.
    shops[2]->LowWorkRest = 10;
    CalInOut(g.world).StartCal(TripKind::LowWork);
    EXPECT_EQ(EntriesOf(home.OutForWorkRecord), (Entries{{shops[2]->ID, 4}}));
}

TEST_F(Trips, SchoolsReachTheirHomesAndHomesReachUniversities) {
    state::TileData& school = *shops[1];
    home.PrimarySchoolGap = 50;
    school.PrimarySchoolRest = 37.6f;
    // The home reaches the school, but a primary school's own reach decides.
    CalInOut(g.world).StartCal(TripKind::Primary);
    EXPECT_TRUE(home.OutForPrimaryRecord->empty());
    g.Reach(school, {school.ID, home.ID});
    // Reach is now the other way round: the school reaches the home, and the home only itself.
    g.Reach(home, {home.ID});
    CalInOut(g.world).StartCal(TripKind::Primary);
    EXPECT_EQ(EntriesOf(home.OutForPrimaryRecord), (Entries{{school.ID, 37}}));
    // The smaller of 37.6 and 50 loses its fraction, so 37 move. The remainder is compared with a
    // tolerance because 37.6 has no exact float value.
    EXPECT_NEAR(school.PrimarySchoolRest, 0.6f, 1e-5);
    // For a university the home's reach decides.
    home.UniversityGap = 10;
    school.UniversityRest = 100;
    // The school still reaches the home, but the home does not reach the school, so nothing moves
    // yet.
    CalInOut(g.world).StartCal(TripKind::University);
    EXPECT_TRUE(home.OutForUniversityRecord->empty());
    g.Reach(home, {home.ID, school.ID});
    CalInOut(g.world).StartCal(TripKind::University);
    EXPECT_EQ(EntriesOf(home.OutForUniversityRecord), (Entries{{school.ID, 10}}));
    EXPECT_TRUE(Paired(*g.f.grid));
}

TEST_F(Trips, EqualDistancesAreTakenInLandPriceOrder) {
    // Two shops one cell from a home in the middle of the row.
    GrowthFixture row{{"CRC"}};
    state::TileData& middle = row.At(1, 0);
    state::TileData& left = row.At(0, 0);
    state::TileData& right = row.At(2, 0);
    for (state::TileData* tile : {&middle, &left, &right}) tile->WealthLevel = "Low";
    row.Reach(middle, {middle.ID, left.ID, right.ID});
    middle.ComServiceGap = 5;
    // Either shop can fill the gap of 5 alone, so the one tried first takes it all. The reach list
    // names left first, so a result of right shows that the land price decided.
    left.ComServiceRest = right.ComServiceRest = 5;
    right.LandPrice = 10;
    row.SortByLandPrice();
    CalInOut(row.world).StartCal(TripKind::LowCom);
    EXPECT_EQ(EntriesOf(middle.OutForComRecord), (Entries{{right.ID, 5}}));
}

TEST_F(Trips, NoSupplierOrNoConsumerMovesNothing) {
    // First a gap with no stock anywhere, then stock with no gap. The stock is still there for the
    // last two calls, which must not move it either.
    home.ComServiceGap = 30;
    CalInOut(g.world).StartCal(TripKind::LowCom);
    home.ComServiceGap = 0;
    shops[0]->ComServiceRest = 30;
    CalInOut(g.world).StartCal(TripKind::LowCom);
    CalInOut(g.world).StartCal(TripKind::None);
    CalInOut(g.world).StartCal(static_cast<TripKind>(12));
    EXPECT_TRUE(trips.empty());
    EXPECT_TRUE(home.OutForComRecord->empty());
}

TEST(HotelTrips, SuppliersStartAndStopAtTheFirstConsumerWithoutGap) {
    GrowthFixture g{{"RCRCC"}};
    state::TileData& first = g.At(0, 0);
    state::TileData& near = g.At(1, 0);
    state::TileData& second = g.At(2, 0);
    state::TileData& far = g.At(4, 0);
    for (state::TileData* hotel : {&first, &second}) {
        hotel->BlockType = "SmallHotel";
        // For hotels the supplier's own reach is used. The shop in column 3 is left out of it, so
        // near and far are the only possible partners.
        g.Reach(*hotel, {hotel->ID, near.ID, far.ID});
    }
    // The higher land price puts this hotel ahead of the second, and its 3 beds are exactly what
    // the near shop lacks.
    first.LandPrice = 20;
    first.HotelRest = 3;
    second.HotelRest = 100;
    near.HotelGap = 3;
    far.HotelGap = 10;
    g.SortByLandPrice();
    CalInOut(g.world).StartCal(TripKind::Hotel);
    // The first hotel fills the near shop; the second meets that shop first, finds its gap gone
    // and stops, though the far shop still has tourists without a bed.
    EXPECT_EQ(EntriesOf(first.ComeForHotelRecord), (Entries{{near.ID, 3}}));
    EXPECT_TRUE(second.ComeForHotelRecord->empty());
    EXPECT_EQ(far.HotelGap, 10);
    EXPECT_EQ(EntriesOf(near.OutForHotelRecord), (Entries{{first.ID, 3}}));
    EXPECT_TRUE(Paired(*g.f.grid));
}

}  // namespace
}  // namespace veltrane::simulation::testing
