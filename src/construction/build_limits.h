#pragma once

#include "state/game_data.h"

#include <array>
#include <string_view>

namespace veltrane::construction {

// The special buildings a city may have only so many of (BuildLimitManager): each may be built
// once, plus once more for every full step of a city measure, or exactly once.
struct BuildLimitManager {
    struct Limit {
        std::string_view type;
        // The zone kind shown to the player as the one whose growth raises the limit.
        std::string_view needBlockType;
        // The measure needed per further copy; -1 for exactly one copy.
        float needValue;
    };
    static const std::array<Limit, 21> BuildLimits;

    // The limit's row of a type, or null for a type without a limit.
    static const Limit* Find(std::string_view type);
    // BuildLimitDict_NeedBlockType: whether the type is limited at all.
    static bool IsLimited(std::string_view type) { return Find(type) != nullptr; }

    // How many tiles of the type the city may have now: 99999 for an unlimited type, 1 for a
    // one-copy type, else floor(measure / need) + 1 in single precision.
    static float GetBuildLimit(std::string_view BlockType, const state::GameData& city);
};

}  // namespace veltrane::construction
