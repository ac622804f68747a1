/*
 * Sends developer lines to the context's trace, to the list kept in the settings, or to both
 * through Print.
 */
#include "ui/game_log.h"

#include "engine/log.h"
#include "game/game_manager.h"
#include "game/trace.h"
#include "state/system_data.h"

namespace veltrane::ui {

void GameLog::OnlyPrint(game::GameContext& context, std::string_view text) { game::Trace(context, text); }

void GameLog::Print(game::GameContext& context, std::string_view text) {
    Record(context, text);
    OnlyPrint(context, text);
}

void GameLog::Record(game::GameContext& context, std::string_view text) {
    auto& lines = *game::SettingsOf(context).GameLogList;
    lines.emplace_back(text);
    // Lines come in one at a time, so dropping one is enough: the 1,001st pushes out the oldest.
    if (lines.size() > kKeptLines) lines.erase(lines.begin());
}

void GameLog::InstallTraceSink(game::GameContext& context) {
    context.Get<game::TraceSink>().SetWriter([](std::string_view line) { engine::LogLine(line); });
}

}  // namespace veltrane::ui
