#include "economy/trade_capacity_bar.h"

#include <gtest/gtest.h>

namespace veltrane::economy {
namespace {

TEST(CapacityBar, WidthAndLoadByTheUsedShare) {
    struct Case {
        float used, capacity, width;
        std::optional<CapacityLoad> load;
    };
    const Case cases[] = {
        {0, 100, 0, CapacityLoad::Easy},
        {79, 100, 101.12f, CapacityLoad::Easy},
        // 80 / 100 in single precision lies just above 0.8.
        {80, 100, 102.4f, CapacityLoad::Near},
        {90, 100, 115.2f, CapacityLoad::Near},
        {101, 100, 128, CapacityLoad::Over},
        {500, 100, 128, CapacityLoad::Over},
        // No capacity: an empty bar keeping its colour.
        {50, 0, 0, std::nullopt},
        // A damaged figure draws no bar running left.
        {-50, 100, 0, CapacityLoad::Easy},
    };
    for (const Case& c : cases) {
        const CapacityBar bar = CapacityBarOf(c.used, c.capacity, 128);
        EXPECT_FLOAT_EQ(bar.width, c.width) << c.used;
        EXPECT_EQ(bar.load, c.load) << c.used;
    }
    EXPECT_EQ(CapacityBarOf(1500, 30000, 128).label, "1500/30000");
}

}  // namespace
}  // namespace veltrane::economy
