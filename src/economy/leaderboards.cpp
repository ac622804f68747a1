/*
 * Joins key, underscore, value type and version into a board name, and keeps each test upload in
 * memory under its Score board, reporting success.
 */
#include "economy/leaderboards.h"

namespace veltrane::economy {

std::string LeaderboardName(std::string_view boardKey, std::string_view valueType, std::string_view version) {
    std::string name(boardKey);
    name += '_';
    name += valueType;
    name += version;
    return name;
}

bool TestLeaderboard::UploadScore(std::string_view mapFileName, int32_t score, const state::HistoryData&) {
    uploads.push_back({LeaderboardName(mapFileName, "Score"), score});
    return true;
}

}  // namespace veltrane::economy
