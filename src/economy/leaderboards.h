#pragma once

#include "economy/economy_services.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::economy {

// The suffix of the current rules' leaderboards; the boards of earlier versions have none.
inline constexpr std::string_view kLeaderboardVersion = "V2";
// The value types a board ranks.
inline constexpr std::string_view kLeaderboardValueTypes[] = {"GDP", "Population", "Score"};
// The boards over many maps, with the text key of their line: all maps, then each listed size.
struct SummaryBoard {
    std::string_view key;
    std::string_view label;
};
inline constexpr SummaryBoard kSummaryBoards[] = {{"TotalMap", "所有地图"},
                                                  {"TotalSize2Map", "所有中型地图"},
                                                  {"TotalSize3Map", "所有大型地图"},
                                                  {"TotalSize4Map", "所有巨大地图"}};

// A board's name: its key (a map's file name or a summary key), "_", the value type and the
// version suffix: "System_Map2_ScoreV2".
std::string LeaderboardName(std::string_view boardKey, std::string_view valueType,
                            std::string_view version = kLeaderboardVersion);

// The leaderboard service of tests and maintainers: it takes every score and keeps it under the
// name of the board it went to. It talks to no store.
class TestLeaderboard final : public Leaderboard {
public:
    struct Upload {
        std::string board;
        int32_t score = 0;
    };
    bool UploadScore(std::string_view mapFileName, int32_t score, const state::HistoryData& history) override;
    std::vector<Upload> uploads;
};

}  // namespace veltrane::economy
