#include "windows/setting_toggles.h"

#include "engine/application.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/tutorial_switch.h"
#include "startup/game_scene_input.h"
#include "game/city_switches.h"
#include "windows/tile_window_state.h"

#include <array>
#include <functional>
#include <map>

namespace veltrane::windows {
namespace {

using Names = std::vector<std::string_view>;

const std::array<Names, 7> kGroups = {{
    {"Window", "FullScreen"},
    {"AddMaxQueueToggle", "AddOneQueueToggle"},
    {"NoAutoSave", "YearAutoSave", "Year4AutoSave"},
    {"Numchange_None", "Numchange_Less", "Numchange_More"},
    {"CityMove_None", "CityMove_Less", "CityMove_More"},
    {"BubbleScale-1", "BubbleScale0", "BubbleScale1"},
    {"BubbleFrequent-1", "BubbleFrequent0", "BubbleFrequent1"},
}};

// A setting switch: how it reads and how it writes.
struct Binding {
    std::function<bool(game::GameContext&)> get;
    std::function<void(game::GameContext&, bool)> set;
    bool writesSettings = true;
};

state::SystemData& Settings(game::GameContext& context) { return game::SettingsOf(context); }

Binding Flag(bool state::SystemData::*member, bool inverted = false) {
    return {[member, inverted](game::GameContext& c) { return (Settings(c).*member) != inverted; },
            [member, inverted](game::GameContext& c, bool v) { Settings(c).*member = v != inverted; }};
}

Binding Choice(std::int32_t state::SystemData::*member, std::int32_t value) {
    return {[member, value](game::GameContext& c) { return Settings(c).*member == value; },
            [member, value](game::GameContext& c, bool) { Settings(c).*member = value; }};
}

bool IsFullScreen(game::GameContext& c) {
    const engine::Application* app = c.Find<engine::Application>();
    return app && app->IsFullScreen();
}

void SetFullScreen(game::GameContext& c, bool on) {
    engine::Application* app = c.Find<engine::Application>();
    if (!app) return;
    app->SetFullScreen(on);
    if (on) app->SetResolution(app->DisplaySize(), true);
}

const std::map<std::string, Binding, std::less<>>& Bindings() {
    static const std::map<std::string, Binding, std::less<>> bindings = {
        {"Music", Flag(&state::SystemData::Music)},
        {"MusicEffect", Flag(&state::SystemData::MusicEffect)},
        {"FullScreen", {IsFullScreen, SetFullScreen, false}},
        {"Window", {[](game::GameContext& c) { return !IsFullScreen(c); },
                    [](game::GameContext& c, bool v) { SetFullScreen(c, !v); }, false}},
        {"ESCOnlySetting", Flag(&state::SystemData::ESCOnlySetting)},
        {"NoAutoSave", Choice(&state::SystemData::AutoSave, 0)},
        {"YearAutoSave", Choice(&state::SystemData::AutoSave, 1)},
        {"Year4AutoSave", Choice(&state::SystemData::AutoSave, 2)},
        {"Numchange_None", Choice(&state::SystemData::NumAddAnimate, -2)},
        {"Numchange_Less", Choice(&state::SystemData::NumAddAnimate, -1)},
        {"Numchange_More", Choice(&state::SystemData::NumAddAnimate, 0)},
        {"CityMove_None", Choice(&state::SystemData::CitizenMoveAnimate, -2)},
        {"CityMove_Less", Choice(&state::SystemData::CitizenMoveAnimate, -1)},
        {"CityMove_More", Choice(&state::SystemData::CitizenMoveAnimate, 0)},
        {"NewsPaper", Flag(&state::SystemData::NewsPaper)},
        {"QuickBuild", Flag(&state::SystemData::CloseQuickBuild, true)},
        {"Bubble", Flag(&state::SystemData::HideBubble, true)},
        {"BubbleScale-1", Choice(&state::SystemData::BubbleScale, -1)},
        {"BubbleScale0", Choice(&state::SystemData::BubbleScale, 0)},
        {"BubbleScale1", Choice(&state::SystemData::BubbleScale, 1)},
        {"BubbleFrequent-1", Choice(&state::SystemData::BubbleFrequent, -1)},
        {"BubbleFrequent0", Choice(&state::SystemData::BubbleFrequent, 0)},
        {"BubbleFrequent1", Choice(&state::SystemData::BubbleFrequent, 1)},
        {"AutoUploadScore", Flag(&state::SystemData::AutoUploadMapScore)},
        {"SkipCityLevelUpSay", Flag(&state::SystemData::SkipCityLevelUpSay)},
        {"KeepBuild", Flag(&state::SystemData::KeepBuild)},
        {"CanCoverExistingBuilding", Flag(&state::SystemData::CanCoverExistingBuilding)},
        {"ShowBuildInfo", Flag(&state::SystemData::ShowBuildInfo)},
        {"ShowSelectBuildInfo", Flag(&state::SystemData::ShowSelectBuildInfo)},
        {"DayAndNight", Flag(&state::SystemData::DayAndNight)},
        {"AutoAssignJob", Flag(&state::SystemData::AutoAssignJob)},
        // The city's tutorial, through its command so the journal has it.
        {"OpenTutorial", {[](game::GameContext& c) {
                              const game::GameManager* manager = c.Find<game::GameManager>();
                              return manager && manager->PlayerGameDataRef() && game::CityOf(c).OpenTutorial;
                          },
                          [](game::GameContext& c, bool v) {
                              std::unique_ptr<game::Command> command = game::TutorialSwitchCommand(v);
                              game::RunCommand(c, *command);
                          },
                          false}},
    };
    return bindings;
}

void MarkSwitchClick(game::GameContext& context, double now) {
    // A map click right after a switch is not taken as a click on the map.
    context.Get<startup::GameSceneInputState>().lastClickTime = now;
}

}  // namespace

const std::vector<std::string_view>& RadioPartners(std::string_view name) {
    static const std::vector<std::string_view> none;
    static const std::map<std::string_view, std::vector<std::string_view>> partners = [] {
        std::map<std::string_view, std::vector<std::string_view>> table;
        for (const Names& group : kGroups) {
            for (std::string_view option : group) {
                for (std::string_view other : group) {
                    if (other != option) table[option].push_back(other);
                }
            }
        }
        return table;
    }();
    const auto found = partners.find(name);
    return found == partners.end() ? none : found->second;
}

bool GetToggleValue(game::GameContext& context, std::string_view name, std::string_view) {
    if (game::IsCitySwitch(name)) return game::CitySwitchValue(game::CityOf(context), name).value_or(false);
    const auto& bindings = Bindings();
    const auto found = bindings.find(name);
    return found != bindings.end() && found->second.get(context);
}

void SetToggleValue(game::GameContext& context, double now, std::string_view name, bool value, std::string_view) {
    MarkSwitchClick(context, now);
    if (game::IsCitySwitch(name)) {
        if (game::RunCommand(context, *game::CitySwitchCommand(std::string(name), value)).Refused()) return;
    } else {
        const auto& bindings = Bindings();
        const auto found = bindings.find(name);
        if (found == bindings.end()) return;
        found->second.set(context, value);
        if (found->second.writesSettings) game::GameManagerOf(context).saveSystemData();
    }
    // A trip-line switch redraws the selected tile's lines at the tile window's next refresh.
    if (name.find("TrafficToggle") != std::string_view::npos) context.Get<TileWindowState>().SwitchTrafficLine = true;
}

bool ToggleClick(game::GameContext& context, double now, std::string_view name, std::string_view parentName) {
    const bool value = GetToggleValue(context, name, parentName);
    // The option of a group already on stays on: nothing is written, nothing moves.
    if (value && !RadioPartners(name).empty()) return false;
    SetToggleValue(context, now, name, !value, parentName);
    return true;
}

void SliderChanged(game::GameContext& context, std::string_view name, float value) {
    state::SystemData& settings = Settings(context);
    if (name == "MusicVollume") {
        settings.MusicVolume = value;
    } else if (name == "SoundEffectVollume") {
        settings.SoundEffectVollume = value;
    } else if (name == "ClickSensitivity") {
        settings.ClickSensitivity = value;
        context.Get<startup::GameSceneInputState>().longPressDuration = value;
    } else if (name == "UIMargin") {
        settings.UIMargin = value;
    } else {
        return;
    }
    game::GameManagerOf(context).saveSystemData();
}

float SliderValue(game::GameContext& context, std::string_view name) {
    const state::SystemData& settings = Settings(context);
    if (name == "MusicVollume") return settings.MusicVolume;
    if (name == "SoundEffectVollume") return settings.SoundEffectVollume;
    if (name == "ClickSensitivity") return settings.ClickSensitivity;
    if (name == "UIMargin") return settings.UIMargin;
    return 0;
}

}  // namespace veltrane::windows
