/*
 * Checks how shops create tourists and how a hotel takes them in, on a row of two shops and two
 * hotel tiles. Each test sets the shops' commerce, runs the tourism update and reads the results
 * from the tiles, the city totals and the shared tourism state.
 */
#include "growth_fixture.h"
#include "simulation/guanguang_manager.h"

#include <gtest/gtest.h>

namespace veltrane::simulation::testing {
namespace {

class Tourism : public ::testing::Test {
protected:
    GrowthFixture g{{"CHCH"}};
    state::TileData& shop = g.At(0, 0);
    state::TileData& hotel = g.At(1, 0);
    state::TileData& shop2 = g.At(2, 0);
    state::TileData& other = g.At(3, 0);
    GuanguangManager tourism{g.world};

    void SetUp() override {
        hotel.BlockType = "MidHotel";
        other.BlockType = "HotelLobby";
        g.Reach(hotel, {hotel.ID, shop.ID, shop2.ID});
        g.SortByLandPrice();
    }
};

// A tenth is rounded down per shop: 1259 gives 125 and 9 gives 0, so the city total is 125.
TEST_F(Tourism, ShopsDrawATenthOfTheirCommerceAsTourists) {
    shop.LocalCom = 1259;
    shop2.LocalCom = 9;
    tourism.Update();
    EXPECT_EQ(shop.TouristMax, 125);
    EXPECT_EQ(shop2.TouristMax, 0);
    EXPECT_EQ(g.City().TotalTouristMax, 125);
    // A type that merely holds "Hotel" offers no beds but is counted among the hotels.
    EXPECT_EQ(other.LocalHotel, 0);
    EXPECT_TRUE(g.world.State<TourismState>().IDAllHotelSupply.contains(other.ID));
    EXPECT_EQ(g.world.State<TourismState>().IDAllHotelSupply.value_or(hotel.ID, 0), 1600);
}

// Two shops with 10000 each send 2000 tourists towards 1600 beds. Guests may only rise from day to
// day until the hotel is full, and the 400 left over stay as the shops' gap.
TEST_F(Tourism, AHotelNeverHoldsMoreThanItsBeds) {
    shop.LocalCom = shop2.LocalCom = 10000;
    float guests = 0;
    for (int day = 0; day < 100; ++day) {
        tourism.Update();
        EXPECT_LE(hotel.ComeForHotel, 1600);
        EXPECT_GE(hotel.ComeForHotel, guests);
        guests = hotel.ComeForHotel;
    }
    EXPECT_EQ(hotel.ComeForHotel, 1600);
    EXPECT_EQ(g.City().TotalHotelTourist, 1600);
    EXPECT_EQ(shop.HotelGap + shop2.HotelGap, 2000 - 1600);
    EXPECT_EQ(hotel.HotelRest, 0);
    EXPECT_TRUE(Paired(*g.f.grid));
}

}  // namespace
}  // namespace veltrane::simulation::testing
