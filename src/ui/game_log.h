#pragma once

#include "game/game_context.h"

#include <string_view>

namespace veltrane::ui {

// The developer trace: plain lines through the context's trace (game::Trace), which go nowhere
// until a maintainer's run installs the sink; and, for the lines a maintainer may want after the
// run, kept in the settings record (the last 1,000).
class GameLog {
public:
    GameLog() = delete;

    static constexpr std::size_t kKeptLines = 1000;

    static void OnlyPrint(game::GameContext& context, std::string_view text);
    static void Print(game::GameContext& context, std::string_view text);
    static void Record(game::GameContext& context, std::string_view text);
    // Makes the context's trace (and so OnlyPrint) write to the engine's console.
    static void InstallTraceSink(game::GameContext& context);
};

}  // namespace veltrane::ui
