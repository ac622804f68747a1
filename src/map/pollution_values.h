#pragma once

#include <cstdint>

namespace veltrane::map {

// The pollution figures of the city: what industry spreads, what the wealth levels tolerate and
// what pollution costs in land price. The pollution pass, the effects and the land price share them.
struct PollutionValues {
    static constexpr float LowTechManPollution = 60;
    static constexpr float MidTechManPollution = 30;
    static constexpr float HighTechManPollution = 0;
    // Rings covered by an industrial zone that has no wealth level yet.
    static constexpr int32_t IndustryPollutionRange = 1;
    // The highest pollution at which a tile may reach wealth "Mid" and "High".
    static constexpr float MidWealthMidPollution = 45;
    static constexpr float HighWealthMidPollution = 0;
    static constexpr float MinusLandPricePerPollution = 1;
};

}  // namespace veltrane::map
