#pragma once

namespace veltrane::tables {

// Capacity of a zone tile at density levels 1 to 4; never changed.
struct DensityCapacity {
    static constexpr float Density1 = 500.0f;
    static constexpr float Density2 = 1500.0f;
    static constexpr float Density3 = 3000.0f;
    static constexpr float Density4 = 6000.0f;
};

// Build-cost factors of easy and hard difficulty; never changed.
struct DifficultyRates {
    static constexpr float EasyDifficulty_BuildCostDownRate = 0.75f;
    static constexpr float HardDifficulty_BuildCostUpRate = 1.5f;
};

// GameData.GameDifficulty values.
inline constexpr int kDifficultyEasy = -1;
inline constexpr int kDifficultyNormal = 0;
inline constexpr int kDifficultyHard = 1;

}  // namespace veltrane::tables
