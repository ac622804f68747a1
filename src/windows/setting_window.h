#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine
namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::windows {

// The language codes in the order of the settings' language list, with their own names.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLanguages = {{
    {"SC", "简体中文"}, {"TC", "繁體中文"}, {"EN", "English"}, {"DE", "Deutsch"}, {"JP", "日本語"},
}};

// The fixed resolutions of the resolution list, after "adaptive".
inline constexpr std::array<std::pair<int, int>, 12> kResolutionList = {{
    {3840, 2160}, {3440, 1440}, {2560, 1440}, {2560, 1600}, {1920, 1080}, {1920, 1200},
    {1600, 900}, {1440, 900}, {1366, 768}, {1280, 1024}, {1280, 800}, {1280, 720},
}};

// The settings window "GameSettingWindow": three tabs of rows, every change written at once.
void BuildGameSettingWindow(engine::Engine& engine, game::GameContext& context, engine::Object& father);
// The game scene's system menu "SettingWindow": save, load, settings, back to the title, quit.
void BuildSettingWindow(engine::Engine& engine, game::GameContext& context, engine::Object& father);

// The language switch of the list position (0 to 4): the settings written, and when the code
// changed every text of the interface drawn again in the new language. False for no change.
bool SwitchLanguage(engine::Engine& engine, game::GameContext& context, int position);

}  // namespace veltrane::windows
