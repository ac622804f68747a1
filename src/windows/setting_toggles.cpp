/*
 * Reads and writes switches and sliders by the name of the interface object that shows them. A
 * name known as a city switch goes through the city's command; other names are looked up in one
 * table of getter and setter pairs, built on first use. ToggleClick joins the two halves: it reads
 * the value, stops when a grouped option is already on, and otherwise writes the opposite. Sliders
 * go a parallel way, with float values and names translated by SliderSetting. No value is cached
 * here, so a getter tells what the settings or the application hold at that moment.
 */
#include "windows/setting_toggles.h"

#include "engine/application.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/tutorial_switch.h"
#include "startup/game_scene_input.h"
#include "game/city_switches.h"
#include "game/setting_commands.h"
#include "windows/tile_window_state.h"

#include <array>
#include <functional>
#include <map>

namespace veltrane::windows {
namespace {

using Names = std::vector<std::string_view>;

// Options that exclude each other, used only to tell which partners an option has. The views point
// at literals, so they last for the whole run. A name belongs in one group: in two, it would
// collect the partners of both.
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
    // The flag is the wanted state of the switch; bindings made by Choice ignore it.
    std::function<void(game::GameContext&, bool)> set;
};

state::SystemData& Settings(game::GameContext& context) { return game::SettingsOf(context); }

// Through the setting's command, so that the journal has the change and the settings file is
// written at once.
void Set(game::GameContext& context, std::string_view setting, game::SettingValue value) {
    // The command may be null, and then nothing is written. The result of running it is dropped,
    // so a caller that must know whether the value took has to read it again.
    if (std::unique_ptr<game::Command> command = game::SettingCommand(setting, std::move(value))) {
        game::RunCommand(context, *command);
    }
}

// The type must be the very alternative the variant holds, since get_if does not convert. A
// missing setting or another type gives the empty value, and that can look like an option: a
// Choice for 0 would then read as on.
template <class Value>
Value Read(game::GameContext& context, std::string_view setting) {
    const std::optional<game::SettingValue> value = game::SettingOf(Settings(context), setting);
    const Value* read = value ? std::get_if<Value>(&*value) : nullptr;
    return read ? *read : Value{};
}

// Comparing with `inverted` turns the value both ways. QuickBuild is bound to CloseQuickBuild
// inverted: stored true reads as off, and switching it on stores true != true, which is false. The
// name is kept as a view, so it must be a literal or live as long.
Binding Flag(std::string_view setting, bool inverted = false) {
    return {[setting, inverted](game::GameContext& c) { return Read<bool>(c, setting) != inverted; },
            [setting, inverted](game::GameContext& c, bool v) { Set(c, setting, v != inverted); }};
}

// An option is on while the shared setting equals its number, so writing one option turns the
// others off by itself. With AutoSave at 1, YearAutoSave reads on; setting Year4AutoSave stores 2
// and YearAutoSave reads off.
Binding Choice(std::string_view setting, std::int32_t value) {
    return {[setting, value](game::GameContext& c) { return Read<std::int32_t>(c, setting) == value; },
            [setting, value](game::GameContext& c, bool) { Set(c, setting, value); }};
}

// With no application this is false, so the "Window" option reads as on.
bool IsFullScreen(game::GameContext& c) {
    const engine::Application* app = c.Find<engine::Application>();
    return app && app->IsFullScreen();
}

void SetFullScreen(game::GameContext& c, bool on) {
    engine::Application* app = c.Find<engine::Application>();
    if (!app) return;
    app->SetFullScreen(on);
    // Full screen also takes the display's own size; going back to a window asks for no new size
    // here.
    if (on) app->SetResolution(app->DisplaySize(), true);
}

// The transparent comparison lets a string_view be looked up without making a string of it.
const std::map<std::string, Binding, std::less<>>& Bindings() {
    static const std::map<std::string, Binding, std::less<>> bindings = {
        {"Music", Flag("Music")},
        {"MusicEffect", Flag("MusicEffect")},
        {"FullScreen", {IsFullScreen, SetFullScreen}},
        {"Window", {[](game::GameContext& c) { return !IsFullScreen(c); },
                    [](game::GameContext& c, bool v) { SetFullScreen(c, !v); }}},
        {"ESCOnlySetting", Flag("ESCOnlySetting")},
        {"NoAutoSave", Choice("AutoSave", 0)},
        {"YearAutoSave", Choice("AutoSave", 1)},
        {"Year4AutoSave", Choice("AutoSave", 2)},
        {"Numchange_None", Choice("NumAddAnimate", -2)},
        {"Numchange_Less", Choice("NumAddAnimate", -1)},
        {"Numchange_More", Choice("NumAddAnimate", 0)},
        {"CityMove_None", Choice("CitizenMoveAnimate", -2)},
        {"CityMove_Less", Choice("CitizenMoveAnimate", -1)},
        {"CityMove_More", Choice("CitizenMoveAnimate", 0)},
        {"NewsPaper", Flag("NewsPaper")},
        {"QuickBuild", Flag("CloseQuickBuild", true)},
        {"Bubble", Flag("HideBubble", true)},
        {"BubbleScale-1", Choice("BubbleScale", -1)},
        {"BubbleScale0", Choice("BubbleScale", 0)},
        {"BubbleScale1", Choice("BubbleScale", 1)},
        {"BubbleFrequent-1", Choice("BubbleFrequent", -1)},
        {"BubbleFrequent0", Choice("BubbleFrequent", 0)},
        {"BubbleFrequent1", Choice("BubbleFrequent", 1)},
        {"AutoUploadScore", Flag("AutoUploadMapScore")},
        {"SkipCityLevelUpSay", Flag("SkipCityLevelUpSay")},
        {"KeepBuild", Flag("KeepBuild")},
        {"CanCoverExistingBuilding", Flag("CanCoverExistingBuilding")},
        {"ShowBuildInfo", Flag("ShowBuildInfo")},
        {"ShowSelectBuildInfo", Flag("ShowSelectBuildInfo")},
        {"DayAndNight", Flag("DayAndNight")},
        {"AutoAssignJob", Flag("AutoAssignJob")},
        // The city's tutorial, through its command so the journal has it.
        {"OpenTutorial", {[](game::GameContext& c) {
                              // The order of the checks matters: the city is asked for only once
                              // the manager and its player data are there, and until then the
                              // switch reads off.
                              const game::GameManager* manager = c.Find<game::GameManager>();
                              return manager && manager->PlayerGameDataRef() && game::CityOf(c).OpenTutorial;
                          },
                          [](game::GameContext& c, bool v) {
                              std::unique_ptr<game::Command> command = game::TutorialSwitchCommand(v);
                              game::RunCommand(c, *command);
                          }}},
    };
    return bindings;
}

// The setting a slider of the settings window moves; nothing for another name.
std::string_view SliderSetting(std::string_view slider) {
    // The slider and its setting are spelt differently here, while the names below serve as both.
    // Those are returned as the caller's own view, valid only as long as the argument.
    if (slider == "MusicVollume") return "MusicVolume";
    if (slider == "SoundEffectVollume" || slider == "ClickSensitivity" || slider == "UIMargin") return slider;
    return {};
}

void MarkSwitchClick(game::GameContext& context, double now) {
    // A map click right after a switch is not taken as a click on the map.
    context.Get<startup::GameSceneInputState>().lastClickTime = now;
}

}  // namespace

// The result refers to static data and stays valid. YearAutoSave, for one, gives NoAutoSave and
// Year4AutoSave; callers take an empty list as the sign of a plain switch.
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

// City switches are tried before the table. A city switch without a value and a name bound to
// nothing both read as off.
bool GetToggleValue(game::GameContext& context, std::string_view name, std::string_view) {
    if (game::IsCitySwitch(name)) return game::CitySwitchValue(game::CityOf(context), name).value_or(false);
    const auto& bindings = Bindings();
    const auto found = bindings.find(name);
    return found != bindings.end() && found->second.get(context);
}

// The click time is marked before anything can return, so a refused or unknown switch also holds
// off the map click.
void SetToggleValue(game::GameContext& context, double now, std::string_view name, bool value, std::string_view) {
    MarkSwitchClick(context, now);
    if (game::IsCitySwitch(name)) {
        // A refused city command ends here, so the tile window is not told to redraw lines that
        // did not change.
        if (game::RunCommand(context, *game::CitySwitchCommand(std::string(name), value)).Refused()) return;
    } else {
        const auto& bindings = Bindings();
        const auto found = bindings.find(name);
        if (found == bindings.end()) return;
        found->second.set(context, value);
    }
    // A trip-line switch redraws the selected tile's lines at the tile window's next refresh.
    if (name.find("TrafficToggle") != std::string_view::npos) context.Get<TileWindowState>().SwitchTrafficLine = true;
}

bool ToggleClick(game::GameContext& context, double now, std::string_view name, std::string_view parentName) {
    const bool value = GetToggleValue(context, name, parentName);
    // The option of a group already on stays on: nothing is written, nothing moves.
    if (value && !RadioPartners(name).empty()) return false;
    // A grouped option gets here only when off, so this always selects it. The true that follows
    // means a write was tried, not that it was accepted.
    SetToggleValue(context, now, name, !value, parentName);
    return true;
}

void SliderChanged(game::GameContext& context, std::string_view name, float value) {
    const std::string_view setting = SliderSetting(name);
    if (setting.empty()) return;
    Set(context, setting, value);
    // Read back after the store, so the input loop gets the value the settings hold and not the
    // slider's.
    if (setting == "ClickSensitivity") context.Get<startup::GameSceneInputState>().longPressDuration = Settings(context).ClickSensitivity;
}

float SliderValue(game::GameContext& context, std::string_view name) {
    const std::string_view setting = SliderSetting(name);
    return setting.empty() ? 0 : Read<float>(context, setting);
}

}  // namespace veltrane::windows
