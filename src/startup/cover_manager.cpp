/*
 * Picks the save with the latest date for the title screen's continue action and passes its name
 * to the game manager to load, and builds the logo's sprite path from a language code.
 */
#include "startup/cover_manager.h"

#include "game/game_manager.h"
#include "game/trace.h"

#include <variant>

namespace veltrane::startup {

std::optional<std::string> NewestSave(const state::Map<std::string, state::SaveIndexEntry>& index) {
    std::optional<std::string> newest;
    std::optional<std::int64_t> latest;
    for (const auto& [name, entry] : *index) {
        const state::SaveIndexValue* value = entry->find("SaveDate");
        const state::DateTime* date = value ? std::get_if<state::DateTime>(value) : nullptr;
        if (!date) continue;
        // Both sides of the comparison are UTC ticks, so dates held in local time and in UTC order
        // by the same clock.
        const std::int64_t ticks = date->ToUtc().ticks;
        if (!latest || ticks > *latest) {
            latest = ticks;
            newest = name;
        }
    }
    return newest;
}

bool ResumeGameMethod(game::GameManager& manager) {
    const std::optional<std::string> name = NewestSave(manager.SysData().SaveDataDics);
    game::Trace(manager.Context(), "最后获取到的文件名是" + name.value_or(""));
    if (!name) return false;
    manager.SetSelectFileName(*name);
    return manager.LoadGameMethod(*name);
}

std::string CoverLogoSprite(std::string_view language) {
    // "General" shares the EN logo; another code is appended as it stands, so "FR" gives
    // "Cover/LogoFR".
    if (language == "General") return "Cover/LogoEN";
    return "Cover/Logo" + std::string(language);
}

}  // namespace veltrane::startup
