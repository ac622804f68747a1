#pragma once

#include "state/game_context.h"

#include <string_view>

namespace veltrane::ui {

// The developer trace: plain lines on the engine's console, and, for the lines a maintainer may
// want after the run, kept in the settings record (the last 1,000).
class GameLog {
public:
    GameLog() = delete;

    static constexpr std::size_t kKeptLines = 1000;

    static void OnlyPrint(std::string_view text);
    static void Print(state::GameContext& context, std::string_view text);
    static void Record(state::GameContext& context, std::string_view text);
    // Makes the city code's trace (state::Trace) write through OnlyPrint.
    static void InstallTraceSink();
};

}  // namespace veltrane::ui
