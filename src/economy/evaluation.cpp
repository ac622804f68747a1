/*
 * Scores the newest history snapshot and pays the city for it. EvaluateLatest computes the score
 * first, since the stored snapshot, the map record, the upload, the notice and both rewards are
 * all derived from it. The smaller functions are pure calculations or lookups, while
 * EvaluateLatest changes the city, the settings and the money.
 */
#include "economy/evaluation.h"

#include "economy/difficulty.h"
#include "localisation/text_markup.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace veltrane::economy {
namespace {

using localisation::ReplaceAll;

// Keeps the map's best score; true when an earlier best was beaten.
bool KeepBestScore(state::GameData& city, state::SystemData& settings, float score, const EconomyServices& services) {
    const std::string key = city.mapData ? city.mapData->MapFileName.str() : std::string();
    auto& scores = *settings.MapHighScoreDic;
    const float* best = scores.find(key);
    // An equal score is no new best, so nothing is written or announced for it.
    if (best && score <= *best) return false;
    // A map's first score is stored and saved too, but returns false and gives no notice because
    // there was nothing to beat.
    const bool beaten = best != nullptr;
    scores.insert_or_assign(key, score);
    if (beaten) city.AddListOneTimeEventData(services.T("刷新了本地图的最高得分！"));
    if (services.hooks.saveSettings) services.hooks.saveSettings();
    return beaten;
}

}  // namespace

float Evaluation::CalculateScore(const state::HistoryData& snapshot, int32_t GameDifficulty) {
    // Population 50000, 100 built blocks, total land price 20000, highest 500, income 100000 and
    // GDP 1000000000 give 5 + 100 + 20 + 5 + 10 + 10 = 150. A difficulty rate of 1.5 would make
    // that 225.
    const float sum = snapshot.Population / 10000.0f + static_cast<float>(snapshot.BuiltBlock) +
                      snapshot.TotalLandPrice / 1000.0f + snapshot.MaxLandPrice / 100.0f +
                      snapshot.TotalIncome / 10000.0f + snapshot.GDP / 100000000.0f;
    return std::floor(sum * Difficulty::ScoreRate(GameDifficulty));
}

float Evaluation::RewardMoney(float score, int32_t GameDifficulty) {
    // Dividing by the rate takes back the factor inside the score, so difficulty hardly changes
    // the money: 225 at rate 1.5 pays 30000, as 150 does at rate 1.
    return score * 100.0f * 2.0f / Difficulty::ScoreRate(GameDifficulty);
}

float Evaluation::RewardPoints(float score, int32_t GameDifficulty) {
    // The lower limit is applied before the division and again after it, as a rate above 1 could
    // push the result below 1. At rate 1.5 a score of 225 gives 2.925 / 1.5 = 1.95, and a score of
    // 50 is raised to 1, falls to 0.67 and ends at 1.
    const float points = std::max(score * 1.3f / 100.0f, 1.0f) / Difficulty::ScoreRate(GameDifficulty);
    return std::max(points, 1.0f);
}

float Evaluation::GetMapHighScore(const state::SystemData& settings, std::string_view MapFileName) {
    const float* best = settings.MapHighScoreDic->find(MapFileName);
    return best ? std::floor(*best) : 0.0f;
}

std::optional<EvaluationResult> Evaluation::EvaluateLatest(state::GameData& city, state::SystemData& settings,
                                                           MoneyState& money, const EconomyServices& services) {
    // Leaves before anything is stored or paid, also when the newest entry is null.
    if (city.HistoryDatas->size() < 2 || !city.HistoryDatas->back()) return std::nullopt;
    state::HistoryData* snapshot = city.HistoryDatas->back().get();

    EvaluationResult result;
    result.score = CalculateScore(*snapshot, city.GameDifficulty);
    // Stored before the upload, so the leaderboard receives a snapshot that already carries its
    // score.
    snapshot->Score = result.score;
    result.newHighScore = KeepBestScore(city, settings, result.score, services);
    if (settings.AutoUploadMapScore && services.leaderboard) {
        const std::string map = city.mapData ? city.mapData->MapFileName.str() : std::string();
        // The score is already floored, so the cast drops no fraction. A refused upload leaves
        // HaveUploadRank as it was.
        if (services.leaderboard->UploadScore(map, static_cast<int32_t>(result.score), *snapshot)) {
            city.HaveUploadRank = true;
        }
    }
    result.money = RewardMoney(result.score, city.GameDifficulty);
    result.points = RewardPoints(result.score, city.GameDifficulty);
    // Translation comes before the replacements because the placeholders are part of the key;
    // filling them first would change the key.
    std::string notice = services.T("我们获得了{Score}的分数，城市协会送来了{Money}的资金奖励！");
    notice = ReplaceAll(std::move(notice), "{Score}", services.ShortNum(result.score, 2));
    notice = ReplaceAll(std::move(notice), "{Money}", services.ShortNum(result.money, 2));
    city.AddListOneTimeEventData(notice);
    // Each call pays, and nothing marks the snapshot as rewarded, so call this once per
    // evaluation.
    MoneyTool::MoneyChange(city, money, result.money);
    city.UpdateCityDevPoint(result.points);
    return result;
}

}  // namespace veltrane::economy
