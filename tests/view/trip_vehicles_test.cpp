/*
 * Checks the vehicles that act out trips: how many may run, how they move along a route, and which
 * arrow, colour and icon a trip type gets. A trip enters through GeneraVehicleData, which asks the
 * supplied route function for points and moves a vehicle from the idle list to the running one.
 * Step then advances the running vehicles and returns finished ones to the idle list. The route
 * function stands in for real path finding, so each test controls the points.
 */
#include "viewed_city.h"
#include "game/game_manager.h"
#include "view/map_palette.h"
#include "view/vehicle_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltrane::view {
namespace {

// Trips between two tiles of a plain map along a route the test lays.
class TripVehicles : public ::testing::Test {
protected:
    // The route function reads the member route at each call, so a test can change the route after
    // construction and the next trip follows it.
    TripVehicles()
        : city(testing::ZonedCity(2, 0)),
          start{city.Tile(0).PosX, city.Tile(0).PosY},
          route{start, start + engine::Vec2{1, 0}, start + engine::Vec2{2, 0}},
          vehicles(city.run.Context(), city.View().Images(), [this](const state::TileData&, const state::TileData&) { return route; }) {}
    state::SystemData& Settings() { return game::GameManagerOf(city.run.Context()).SysData(); }
    void Trips(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) vehicles.GeneraVehicleData("PopulationWork", city.Tile(0), city.Tile(40));
    }

    // Declaration order is construction order: start reads a tile of city, route is built from
    // start, and vehicles needs the context and images of city. Moving a member up would make it
    // read one not yet built.
    testing::ViewedCity city;
    engine::Vec2 start;
    std::vector<engine::Vec2> route;
    VehicleManager vehicles;
};

TEST_F(TripVehicles, TheSettingAndThePoolBoundTheTripsShown) {
    struct Case {
        int32_t setting;
        std::size_t running;
    };
    // Each case asks for 30 trips, more than any case lets run. The setting -1 allows 5 and -2
    // none, while 0 and 3 both reach 20.
    for (const Case c : {Case{-1, 5}, Case{0, 20}, Case{3, 20}, Case{-2, 0}}) {
        VehicleManager fresh(city.run.Context(), city.View().Images(), [this](const state::TileData&, const state::TileData&) { return route; });
        // Set after the manager is built and before the first trip, so the limit has to be read
        // when trips are made.
        Settings().CitizenMoveAnimate = c.setting;
        for (int i = 0; i < 30; ++i) fresh.GeneraVehicleData("TruckGoods", city.Tile(0), city.Tile(40));
        EXPECT_EQ(fresh.RunningVehicleIDList().size(), c.running) << "setting " << c.setting;
        // A vehicle is in one list or the other, so the two sizes must add up to the pool whatever
        // the setting.
        EXPECT_EQ(fresh.RunningVehicleIDList().size() + fresh.NotRunningVehicleIDList().size(), VehicleManager::kPoolSize);
    }
}

TEST_F(TripVehicles, ATripWithoutARouteTakesNoVehicleAndOneOfOnePointEndsAtOnce) {
    route.clear();
    Trips(1);
    EXPECT_TRUE(vehicles.RunningVehicleIDList().empty());
    // One point is still a route, so a vehicle is taken, but there is nowhere to go and the first
    // step gives it back.
    route = {start};
    Trips(1);
    ASSERT_EQ(vehicles.RunningVehicleIDList().size(), 1u);
    vehicles.Step(1.0f / 60);
    EXPECT_TRUE(vehicles.RunningVehicleIDList().empty());
    // The pool is used in turn: the vehicle that ran goes to the end.
    EXPECT_EQ(vehicles.NotRunningVehicleIDList().back().VehicleID, 0);
}

TEST_F(TripVehicles, VehiclesRunAtPointFourTimesTheGameSpeedAndTheArrowLeads) {
    for (const float speed : {1.0f, 5.0f}) {
        VehicleManager fresh(city.run.Context(), city.View().Images(), [this](const state::TileData&, const state::TileData&) {
            // The route is ten units long because at speed 5 a vehicle covers 0.4 times 5, or 2
            // units, in the second measured. The fixture's own route is just 2 long and would be
            // used up.
            return std::vector<engine::Vec2>{start, start + engine::Vec2{10, 0}};
        });
        city.run.City().GameSpeed = speed;
        fresh.GeneraVehicleData("PopulationCom", city.Tile(0), city.Tile(40));
        // The first frame takes the start point, the next second runs.
        fresh.Step(0);
        for (int i = 0; i < 60; ++i) fresh.Step(1.0f / 60);
        const VehicleData& v = fresh.RunningVehicleIDList().front();
        EXPECT_NEAR(v.vehicle.x - start.x, 0.4f * speed, 1e-3f);
        EXPECT_GT(v.arrow.x, v.vehicle.x);
        const std::vector<engine::Vec2> trail = v.Trail();
        // The trail is drawn from the vehicle to the arrow ahead of it, so its ends must match
        // both exactly.
        EXPECT_EQ(trail.front(), v.vehicle);
        EXPECT_EQ(trail.back(), v.arrow);
        EXPECT_EQ(v.ArrowImg, "ArrowBlue");
    }
}

TEST_F(TripVehicles, ArrowsAndTrailsFollowTheTripType) {
    struct Case {
        std::string_view type, arrow, colour, vehicle;
    };
    // TruckGoods is the one type here whose icon differs from its name; the others use the type
    // itself. Colours are compared through palette names, so a changed palette value does not
    // break the table.
    for (const Case c : {Case{"TruckGoods", "ArrowDeepBrown", "Man", "Truck"},
                         Case{"PopulationWork", "ArrowBrown", "Work", "PopulationWork"},
                         Case{"PopulationPrimary", "ArrowLightGreen", "LowRes", "PopulationPrimary"},
                         Case{"Middle", "ArrowMidGreen", "MidRes", "Middle"},
                         Case{"University", "ArrowDeepGreen", "HighRes", "University"},
                         Case{"Population", "ArrowBlue", "SkyBlue", "Population"}}) {
        EXPECT_EQ(VehicleManager::ArrowOf(c.type), c.arrow);
        EXPECT_EQ(VehicleManager::LineColorOf(c.type), PaletteColour(c.colour)) << c.type;
        EXPECT_EQ(VehicleManager::VehicleIconOf(c.type), c.vehicle);
    }
}

}  // namespace
}  // namespace veltrane::view
