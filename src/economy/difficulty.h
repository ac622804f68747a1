#pragma once

#include "tables/game_constants.h"

#include <cstdint>

namespace veltrane::economy {

// The difficulty rates of the economy (GameData.GameDifficulty: -1 easy, 0 normal, 1 hard).
struct Difficulty {
    static constexpr float EasyDifficulty_MaintainCostDownRate = 0.5f;
    static constexpr float HardDifficulty_MaintainCostUpRate = 1.25f;
    static constexpr float EasyDifficulty_IncomeUpRate = 1.25f;
    static constexpr float EasyDifficulty_LoanRate = 0.01f;
    static constexpr float LoanRate = 0.02f;
    static constexpr float EasyDifficulty_ScoreRate = 0.5f;
    static constexpr float HardDifficulty_ScoreRate = 3.0f;

    // The factor of upkeep: 0.5 on easy, 1.25 on hard, 1 on normal.
    static float MaintainCostRate(int32_t GameDifficulty) {
        if (GameDifficulty == tables::kDifficultyEasy) return EasyDifficulty_MaintainCostDownRate;
        if (GameDifficulty == tables::kDifficultyHard) return HardDifficulty_MaintainCostUpRate;
        return 1.0f;
    }
    // The factor of the evaluation score: 0.5 on easy, 3 on hard, 1 on normal.
    static float ScoreRate(int32_t GameDifficulty) {
        if (GameDifficulty == tables::kDifficultyEasy) return EasyDifficulty_ScoreRate;
        if (GameDifficulty == tables::kDifficultyHard) return HardDifficulty_ScoreRate;
        return 1.0f;
    }
};

}  // namespace veltrane::economy
