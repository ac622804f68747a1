#pragma once

#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "state/game_data.h"
#include "state/sub_records.h"
#include "state/system_data.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrane::economy {

// What one four-yearly evaluation gave.
struct EvaluationResult {
    float score = 0.0f;
    float money = 0.0f;
    float points = 0.0f;
    bool newHighScore = false;
};

// The four-yearly evaluation: the score of a snapshot, the best score per map and the reward.
struct Evaluation {
    // The score of a snapshot on the city's difficulty.
    static float CalculateScore(const state::HistoryData& snapshot, int32_t GameDifficulty);
    // The money and the development points a score earns.
    static float RewardMoney(float score, int32_t GameDifficulty);
    static float RewardPoints(float score, int32_t GameDifficulty);
    // The map's best score, floored; 0 when it has none.
    static float GetMapHighScore(const state::SystemData& settings, std::string_view MapFileName);

    // The evaluation of the newest snapshot, which the day clock has just recorded: scores it,
    // keeps the map's best score, hands it to the leaderboard when the player wants that, and
    // pays the reward at once, so the panel that shows the evaluation has nothing left to pay.
    // Nothing without an earlier snapshot to compare with.
    static std::optional<EvaluationResult> EvaluateLatest(state::GameData& city, state::SystemData& settings,
                                                          MoneyState& money, const EconomyServices& services);
};

}  // namespace veltrane::economy
