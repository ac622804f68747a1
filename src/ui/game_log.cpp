#include "ui/game_log.h"

#include "engine/log.h"
#include "state/game_manager.h"
#include "state/system_data.h"
#include "state/trace.h"

namespace veltrane::ui {

void GameLog::OnlyPrint(std::string_view text) { state::Trace(text); }

void GameLog::Print(state::GameContext& context, std::string_view text) {
    Record(context, text);
    OnlyPrint(text);
}

void GameLog::Record(state::GameContext& context, std::string_view text) {
    auto& lines = *state::SettingsOf(context).GameLogList;
    lines.emplace_back(text);
    if (lines.size() > kKeptLines) lines.erase(lines.begin());
}

void GameLog::InstallTraceSink() {
    state::SetTraceSink([](std::string_view line) { engine::LogLine(line); });
}

}  // namespace veltrane::ui
