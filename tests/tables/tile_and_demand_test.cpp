/*
 * Pins fixed figures of the tile and demand tables: values by development density, product
 * numbering in both directions, and the amounts used per person.
 */
#include "tables/demand_static_data.h"
#include "tables/tile_static_data.h"

#include <gtest/gtest.h>

namespace veltrane::tables {
namespace {

TEST(TileStaticData, FiguresByDevelopmentDensity) {
    const struct {
        std::int32_t density;
        // Densities 1 to 4 have figures of their own; 0, 5 and -1 lie outside that range and share
        // the fallback 10, 30, 50.
        float living, service, produce;
    } cases[] = {{1, 80, 100, 200}, {2, 50, 80, 150}, {3, 30, 60, 130}, {4, 20, 40, 100},
                 {0, 10, 30, 50},   {5, 10, 30, 50},  {-1, 10, 30, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(TileStaticData::LivingSpaceByDevDensity(c.density), c.living) << c.density;
        EXPECT_EQ(TileStaticData::ComServiceByDevDensity(c.density), c.service) << c.density;
        EXPECT_EQ(TileStaticData::GoodProduceByDevDensity(c.density), c.produce) << c.density;
    }
    EXPECT_EQ(TileStaticData::AreaPerGrid, 100.0f);
}

// The position in the array is the expected id, checked from id to name and back. Names match by
// exact spelling: "Eletric" is id 0, while "Electric" gives no value.
TEST(DemandStaticData, ProductIdsFollowThePriceTable) {
    const char* products[] = {"Eletric", "Water", "Grain", "Seafood", "Planks", "Flour",     "CannedFood", "Silicon",
                              "Iron",    "Oil",   "Fuel",  "Furniture", "Steel", "Chip",     "Cellphone",  "Car"};
    for (std::int32_t id = 0; id < 16; ++id) {
        EXPECT_EQ(DemandStaticData::ProductID_To_Name[id], products[id]);
        EXPECT_EQ(DemandStaticData::ProductName_To_ID(products[id]), id);
    }
    EXPECT_FALSE(DemandStaticData::ProductName_To_ID("Electric").has_value());
    EXPECT_EQ(DemandStaticData::FoodConsumeByOnePerson, 0.1f);
    EXPECT_EQ(DemandStaticData::FlourConsumeByOnePerson, 0.025f);
    EXPECT_EQ(DemandStaticData::PlanksConsumeByOnePerson, 0.025f);
    EXPECT_EQ(DemandStaticData::AquaticConsumeByOnePerson, 0.05f);
    EXPECT_EQ(DemandStaticData::CannedFoodConsumeByOnePerson, 0.015f);
}

}  // namespace
}  // namespace veltrane::tables
