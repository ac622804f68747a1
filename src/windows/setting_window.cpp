/*
 * Builds the settings window and the game's pause menu as object trees, with components that keep
 * them current. The settings window makes the rows of every tab once; its component then picks the
 * rows to show and fills in the language list and sliders whenever it is enabled. A change of tab
 * or language is therefore applied by hiding and showing the window through RefreshWindow.
 * Switches find their values by their object's name, so the names given while building tie the
 * rows, tab lists and bindings together. The pause menu holds the day clock while it is active and
 * leads to saving, loading, the settings, the title screen and quitting.
 */
#include "game/trace.h"
#include "kit/window_ids.h"
#include "windows/setting_window.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/setting_commands.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "map/map_hooks.h"
#include "simulation/day_clock_holds.h"
#include "startup/cover_manager.h"
#include "startup/platform_manager.h"
#include "startup/scene_names.h"
#include "startup/scene_window_hooks.h"
#include "ui/game_texts.h"
#include "ui/window_tool.h"
#include "windows/save_window.h"
#include "windows/scene_windows.h"
#include "windows/setting_toggles.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;

// These lists hold row names as BuildGameSettingWindow gives them; a row in none of the tab lists
// stays hidden on every tab. Their order has no effect, since the rows stand in the order they are
// built.
constexpr std::array<std::string_view, 12> kBaseTabList = {"Language", "LanguageAddition", "Screen", "Resolution",
                                                           "UIMargin", "Sound", "MusicVollume", "SoundEffectVollume",
                                                           "ClickSensitivity", "ESCOnlySetting", "HotKey", "Tutorial"};
constexpr std::array<std::string_view, 10> kGameTabList = {"AutoSave", "AutoSave2", "NumchangeAnimate",
                                                           "CityMoveAnimate", "NewsPaper", "AchieveActive",
                                                           "QuickBuild", "Bubble", "BubbleScale", "BubbleFrequent"};
constexpr std::array<std::string_view, 2> kThanksTabList = {"Test", "Trans"};
// These rows are hidden on mobile whatever tab is open.
constexpr std::array<std::string_view, 4> kMobileHideTabList = {"Screen", "Resolution", "ESCOnlySetting", "HotKey"};
// The path from the window down to the rows, also used as the start of the path to a control. It
// has to follow the object names used while building.
constexpr const char* kContent = "Bg/Scroll View/Viewport/Content";

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A switch of the settings: it shows its bound value each time it is shown and flips it on a click.
class SettingSwitch final : public engine::Component {
public:
    // An option of a group can be shown as on at once, while a plain switch reads its value back,
    // so that a write that did not take is not shown as done. Clicking YearAutoSave shows it on
    // and then NoAutoSave and Year4AutoSave off, since their own components do not hear of the
    // click.
    void Click() {
        game::GameContext& context = game::ContextOf(*this);
        if (!ToggleClick(context, Host().Clock().Time(), Owner().Name())) return;
        const auto& partners = RadioPartners(Owner().Name());
        kit::ShowSwitch(Owner(), !partners.empty() || GetToggleValue(context, Owner().Name()));
        for (std::string_view partner : partners) {
            if (Object* parent = Owner().Parent()) {
                // Partners are looked for under the same parent only, so the options of a group
                // have to stand in one row; one that is not found is passed over.
                if (Object* other = parent->Find(partner)) kit::ShowSwitch(*other, false);
            }
        }
    }

protected:
    void OnEnable() override { StartRoutine(Show()); }

private:
    engine::Routine Show() {
        // The value is read a frame after the switch is enabled, so what is still changed in the
        // rest of that frame is shown too.
        co_await engine::NextFrame{};
        kit::ShowSwitch(Owner(), GetToggleValue(game::ContextOf(*this), Owner().Name()));
    }
};

// Fits the finished window to the current tab and settings. The work is done in OnEnable, so a
// change made while the window is open appears only once it is hidden and shown again.
class GameSettingWindow final : public engine::Component {
public:
    // One of the header buttons' names: Base, Game or Thanks. Any other value would match no row
    // and leave the list empty. It is kept while the window is hidden, so the last tab comes back
    // as long as this component lives.
    std::string Tab = "Base";

protected:
    void OnEnable() override {
        game::GameContext& context = game::ContextOf(*this);
        const state::SystemData& settings = game::SettingsOf(context);
        const bool mobile = context.Get<startup::PlatformManager>().IsMobile;
        if (Object* dropdown = Owner().Find(std::string(kContent) + "/Language/Value/Dropdown")) {
            auto* list = dropdown->GetComponent<engine::ui::Dropdown>();
            std::vector<TextValue> options;
            // The options follow kLanguages one for one, so a position in the list is the index
            // that SwitchLanguage takes.
            for (const auto& [code, shown] : kLanguages) options.push_back(TextValue::Literal(std::string(shown)));
            list->SetOptions(std::move(options));
            for (std::size_t i = 0; i < kLanguages.size(); ++i) {
                // Set without notice, or filling in the list would call SwitchLanguage as if the
                // player had chosen. A language not in the list leaves the selection alone.
                if (kLanguages[i].first == settings.Language.view()) list->SetValueWithoutNotify(static_cast<int>(i));
            }
        }
        if (Object* content = Owner().Find(kContent)) {
            for (Object* row : content->Children()) {
                const std::string& name = row->Name();
                // Tested before the tabs, so that no tab can bring a hidden row back on mobile.
                if (mobile && Holds(kMobileHideTabList, name)) {
                    row->SetActive(false);
                    continue;
                }
                bool shown = (Tab == "Base" && Holds(kBaseTabList, name)) || (Tab == "Game" && Holds(kGameTabList, name)) ||
                             (Tab == "Thanks" && Holds(kThanksTabList, name));
                // The note on machine translation is kept from the languages SC and TC. The
                // conditions from here on can only take a row away from its tab, not add one.
                if (shown && name == "LanguageAddition") shown = settings.Language != "SC" && settings.Language != "TC";
                if (shown && name == "Tutorial") {
                    // The scene is tested first, so the city is asked for only in the game scene;
                    // this window is also used on the title screen.
                    shown = Host().Scenes().ActiveSceneName() == startup::kGameScene && game::CityOf(context).OpenTutorial;
                }
                row->SetActive(shown);
            }
            for (const char* slider : {"MusicVollume", "SoundEffectVollume", "ClickSensitivity", "UIMargin"}) {
                // The name comes twice in the path because SliderRow gives it to both the row and
                // the slider inside "Value".
                if (Object* node = content->Find(std::string(slider) + "/Value/" + slider)) {
                    // Without notice, so that showing the stored value does not write it again
                    // through SliderChanged.
                    node->GetComponent<engine::ui::Slider>()->SetValueWithoutNotify(SliderValue(context, slider));
                }
            }
        }
        if (Object* header = Owner().Find("Bg/Header")) {
            for (Object* tab : header->Children()) {
                // The header's children are the tab buttons, named after the values of Tab, so one
                // comparison marks the current one with its line, bold text and a larger best-fit
                // size.
                const bool current = tab->Name() == Tab;
                if (Object* line = tab->Find("Line")) line->SetActive(current);
                if (Object* text = tab->Find("Text")) {
                    auto* label = text->GetComponent<engine::ui::Text>();
                    label->SetBold(current);
                    label->SetBestFit(14, current ? 36 : 32);
                }
            }
        }
    }

    // Runs at each hiding, and so also at a change of tab or language, because RefreshWindow hides
    // the window before it shows it again.
    void OnDisable() override { game::GameManagerOf(game::ContextOf(*this)).saveSystemData(); }
};

// The rows' height: the first tab's twelve rows fit its list whole at every screen size.
constexpr float kRowHeight = 64;

// One row: its label on the left and its controls in "Value".
Object& Row(engine::Engine& engine, Object& content, std::string name, std::string key) {
    // The name is what the tab lists match and the key is the label's text. Padding, label, gap
    // and controls take 20 + 420 + 20 + 920 = 1380 of the list's width of 1440.
    Object& row = kit::Row(engine, content, std::move(name), {.spacing = 20, .padding = {20, 0, 0, 0}});
    kit::Sized(kit::Label(engine, row, "Key", TextValue::Key(std::move(key)), {0, 0}, {0, 0}, {420, kRowHeight},
                          {.size = 28, .align = {0, 0.5f}}),
               {420, kRowHeight});
    // The helpers below look this node up by its name and use it without a check, so they need a
    // row made here.
    kit::Sized(kit::Node(engine, row, "Value"), {920, kRowHeight});
    return row;
}

// Each option's first string becomes the object's name, by which its value is found, so it must
// match a switch name in the setting toggles; the second is the text key. Three options take 3 *
// 260 + 2 * 40 = 860 of the 920 available.
void Switches(engine::Engine& engine, Object& row, std::initializer_list<std::pair<const char*, const char*>> options) {
    Object& value = kit::ArrangeRow(*row.Find("Value"), {.spacing = 40, .align = {0, 0.5f}, .fill = false});
    for (const auto& [name, key] : options) {
        Object& button = kit::Sized(kit::Switch(engine, value, name, TextValue::Key(key), {0, 0}, {0, 0}), {260, 48});
        // A row's only switch takes the row's width: its label is a sentence, not a word.
        if (options.size() == 1) {
            kit::Sized(button, {560, 48});
            // The text starts at 48 and is 512 wide, so it ends with the switch at 560.
            kit::Place(*button.Find("Text"), {0, 0}, {48, 0}, {512, 48});
        }
        SettingSwitch& component = button.AddComponent<SettingSwitch>();
        // The reference stays good because the component and this handler belong to the same
        // button.
        kit::OnClick(&button, [&component] { component.Click(); });
    }
}

// The slider gets no stored value here; the window's component fills it in when enabled. At 18
// from the top and 28 high it stands in the middle of the row of 64.
void SliderRow(engine::Engine& engine, game::GameContext& context, Object& content, const char* name, const char* key,
               float min, float max) {
    Object& row = Row(engine, content, name, key);
    auto& slider = *kit::TrackSlider(engine, *row.Find("Value"), name, {0, 0}, {0, 18}, {600, 28})
                        .GetComponent<engine::ui::Slider>();
    // The range is set before the listener is added, so whatever this does to the slider's value
    // cannot reach the settings.
    slider.SetRange(min, max);
    // A copy of the name that the listener keeps, as it runs long after this function has
    // returned.
    const std::string bound = name;
    slider.onValueChanged().AddListener([&context, bound](float v) { SliderChanged(context, bound, v); });
}

// For rows that act on a click and hold no value. The button, 56 high and set 4 down, leaves 4
// below it in the row of 64.
void ButtonRow(engine::Engine& engine, Object& content, const char* name, const char* key, const char* label,
               std::function<void()> click) {
    Object& row = Row(engine, content, name, key);
    kit::OnClick(&kit::FlatButton(engine, *row.Find("Value"), "Button", TextValue::Key(label), {0, 0}, {0, 4},
                                  {300, 56}),
                 std::move(click));
}

// Position 0 is the adaptive size and position n is entry n - 1 of kResolutionList. The choice
// between window and full screen is kept as it is; without an application nothing happens.
void ApplyResolution(game::GameContext& context, int position) {
    engine::Application* app = context.Find<engine::Application>();
    if (!app) return;
    const bool full = app->IsFullScreen();
    if (position == 0) {
        const engine::Vec2i display = app->DisplaySize();
        // The adaptive size is the whole display in full screen and 110 less in height in a
        // window: a display of 1920 by 1080 gives a window of 1920 by 970.
        const engine::Vec2i size{display.x, full ? display.y : display.y - 110};
        // The adaptive size is applied only when it differs from the current one, so choosing it
        // again does not set the screen anew.
        if (size.x != app->ScreenSize().x || size.y != app->ScreenSize().y) app->SetResolution(size, full);
        return;
    }
    // The upper bound is inclusive because the list is shifted by one: with three sizes, positions
    // 1 to 3 are good and 3 is the last entry.
    if (position < 1 || static_cast<std::size_t>(position) > kResolutionList.size()) return;
    const auto [w, h] = kResolutionList[static_cast<std::size_t>(position - 1)];
    app->SetResolution({w, h}, full);
}

}  // namespace

// True only when the language has changed; a position out of range, the same language and a
// refused command all give false.
bool SwitchLanguage(engine::Engine& engine, game::GameContext& context, int position) {
    game::GameManager& manager = game::GameManagerOf(context);
    // A copy, since the command below changes the setting that the view looks into.
    const std::string old(manager.SysData().Language.view());
    // Starting from the old language makes a position out of range count as no change.
    std::string now = old;
    if (position >= 0 && static_cast<std::size_t>(position) < kLanguages.size()) {
        now = std::string(kLanguages[static_cast<std::size_t>(position)].first);
    }
    if (now != old) {
        const std::unique_ptr<game::Command> command = game::SettingCommand("Language", now);
        // The command comes before the texts: when it is refused, the texts on screen still agree
        // with the stored language.
        if (game::RunCommand(context, *command).Refused()) return false;
        // Texts keep their keys, so each is drawn again from its key in the new language.
        ui::SwitchLanguage(engine, context, now);
    }
    // Traced even when the same language is chosen again, which is why the early return comes
    // after it.
    game::Trace(context, "语言变更为" + now);
    if (now == old) return false;
    if (engine.Scenes().ActiveSceneName() == startup::kCoverScene) {
        // The logo is a picture and has no text key to be drawn again from, so its sprite is
        // changed here. With no logo, application or sprite found, the old picture stays.
        if (Object* logo = engine.Find("UICanvas/Logo")) {
            const engine::Application* app = engine.App();
            const engine::Sprite* sprite = app ? app->Assets().FindSprite(engine.Sprites(), startup::CoverLogoSprite(now)) : nullptr;
            if (sprite) logo->GetComponent<engine::ui::Image>()->SetSprite(sprite);
        }
    }
    // Hiding and showing the settings window runs its OnEnable, which decides anew whether the
    // translation note is shown.
    RefreshWindow(context, kit::kGameSettingWindow);
    return true;
}

// Rows of all tabs go into one list in the order they appear on screen. The handlers keep
// references to the engine and the context, so both must outlive the window.
void BuildGameSettingWindow(engine::Engine& engine, game::GameContext& context, Object& father) {
    Object& window = kit::ShadedWindow(engine, father, std::string(kit::kGameSettingWindow));
    Object& bg = kit::Fill(engine, window, "Bg", {0.5f, 0.5f}, {0, 0}, {1520, 960}, Style::kPage);
    kit::OnClick(&kit::FlatButton(engine, bg, "CloseButton", TextValue::Literal("X"), {1, 0}, {-10, 10}, {80, 70}),
                 [&context] { ui::WindowTool::CloseWindow(context, kit::kGameSettingWindow); });
    Object& header = kit::Place(kit::Row(engine, bg, "Header", {.spacing = 20}), {0, 0}, {40, 20}, {1200, 90});
    // The first of each pair is both the button's name and the value given to Tab. Three tabs take
    // 3 * 360 + 2 * 20 = 1120 of the header's 1200.
    for (const auto& [tab, key] : {std::pair{"Base", "基础设置"}, {"Game", "游戏设置"}, {"Thanks", "致谢"}}) {
        // Alpha 0 makes the fill invisible, yet the tab still has an area of its own, larger than
        // its text.
        Object& button = kit::Sized(kit::Fill(engine, header, tab, {1, 1, 1, 0}), {360, 90});
        kit::Label(engine, button, "Text", TextValue::Key(key), {0, 0}, {0, 0}, {360, 80}, {.size = 32});
        kit::Fill(engine, button, "Line", {0, 1}, {40, -2}, {280, 6}, Style::kButton);
        const std::string name = tab;
        button.AddComponent<engine::ui::Button>();
        kit::OnClick(&button, [&window, &context, name] {
            // Tab is set before the refresh because OnEnable reads it. The component is looked up
            // at the click, since it is added only at the end of this function.
            window.GetComponent<GameSettingWindow>()->Tab = name;
            RefreshWindow(context, kit::kGameSettingWindow);
        });
    }
    // The twelve rows of the first tab take 12 * 64 + 11 * 4 = 812 of the list's height of 824. A
    // taller row or a wider gap has to keep within this.
    Object& content = kit::Content(kit::Place(
        kit::ScrollView(engine, bg, "Scroll View", {.framed = false, .spacing = 4, .padding = {}}), {0, 0}, {40, 124},
        {1440, 824}));

    // The language list is left empty here; the window's component fills it at each showing.
    Object& language = Row(engine, content, "Language", "语言");
    auto& languages = *kit::ListDropdown(engine, *language.Find("Value"), "Dropdown", {0, 0}, {0, 8}, {400, 56})
                           .GetComponent<engine::ui::Dropdown>();
    languages.onValueChanged().AddListener([&engine, &context](int position) { SwitchLanguage(engine, context, position); });
    Object& addition = Row(engine, content, "LanguageAddition", "翻译说明");
    kit::Label(engine, *addition.Find("Value"), "Text", TextValue::Key("部分文本为机器翻译，欢迎反馈"), {0, 0}, {0, 0}, {920, kRowHeight},
               {.size = 24, .align = {0, 0.5f}});
    Switches(engine, Row(engine, content, "Screen", "显示模式"), {{"Window", "窗口"}, {"FullScreen", "全屏"}});
    Object& resolution = Row(engine, content, "Resolution", "分辨率");
    auto& sizes = *kit::ListDropdown(engine, *resolution.Find("Value"), "Dropdown", {0, 0}, {0, 8}, {400, 56})
                       .GetComponent<engine::ui::Dropdown>();
    // The adaptive entry comes first, which shifts every listed size by one.
    std::vector<TextValue> options{TextValue::Key("自适应")};
    for (const auto& [w, h] : kResolutionList) options.push_back(TextValue::Literal(std::to_string(w) + "*" + std::to_string(h)));
    sizes.SetOptions(std::move(options));
    if (const engine::Application* app = context.Find<engine::Application>()) {
        // The entry for the current size is picked once, while building; OnEnable does not touch
        // this list. A size that is not listed picks no entry.
        for (std::size_t i = 0; i < kResolutionList.size(); ++i) {
            if (kResolutionList[i].first == app->ScreenSize().x && kResolutionList[i].second == app->ScreenSize().y) {
                sizes.SetValueWithoutNotify(static_cast<int>(i + 1));
            }
        }
    }
    // Added after the list is filled, so that filling it cannot change the resolution.
    sizes.onValueChanged().AddListener([&context](int position) { ApplyResolution(context, position); });
    SliderRow(engine, context, content, "UIMargin", "界面边距", 0, 100);
    Switches(engine, Row(engine, content, "Sound", "声音"), {{"Music", "音乐"}, {"MusicEffect", "音效"}});
    SliderRow(engine, context, content, "MusicVollume", "音乐音量", 0, 1);
    SliderRow(engine, context, content, "SoundEffectVollume", "音效音量", 0, 1);
    // The range starts at 0.1 and not at 0, because SliderChanged hands this value on as the input
    // loop's long press duration.
    SliderRow(engine, context, content, "ClickSensitivity", "点击灵敏度", 0.1f, 1);
    Switches(engine, Row(engine, content, "ESCOnlySetting", "Esc键"), {{"ESCOnlySetting", "Esc键只打开菜单"}});
    // The handlers keep the hooks themselves and read OpenWindow at the click, so a hook filled in
    // after the window is built still works.
    startup::SceneWindowHooks& hooks = context.Get<startup::SceneWindowHooks>();
    ButtonRow(engine, content, "HotKey", "快捷键", "查看", [&hooks] { map::CallHook(hooks.OpenWindow, kit::kHotKeyWindow); });
    ButtonRow(engine, content, "Tutorial", "教程", "查看", [&hooks] { map::CallHook(hooks.OpenWindow, kit::kTutorialWindow); });
    // This switch joins the button already in the row's "Value", so the row has to be built before
    // this line.
    Switches(engine, *content.Find("Tutorial"), {{"OpenTutorial", "启用"}});

    // The rows of the Game tab begin here. These three options share one setting, AutoSave, and
    // store 0, 1 and 2 in it.
    Switches(engine, Row(engine, content, "AutoSave", "自动保存"),
             {{"NoAutoSave", "不自动保存"}, {"YearAutoSave", "每年"}, {"Year4AutoSave", "每四年"}});
    Object& autoSave2 = Row(engine, content, "AutoSave2", "");
    kit::Label(engine, *autoSave2.Find("Value"), "Text", TextValue::Key("自动保存会写入自动存档，不会覆盖你的存档"), {0, 0}, {0, 0},
               {920, kRowHeight},
               {.size = 24, .align = {0, 0.5f}});
    Switches(engine, Row(engine, content, "NumchangeAnimate", "数字动画"),
             {{"Numchange_None", "无"}, {"Numchange_Less", "少"}, {"Numchange_More", "多"}});
    Switches(engine, Row(engine, content, "CityMoveAnimate", "市民出行动画"),
             {{"CityMove_None", "无"}, {"CityMove_Less", "少"}, {"CityMove_More", "多"}});
    Switches(engine, Row(engine, content, "NewsPaper", "报纸"), {{"NewsPaper", "启用"}});
    ButtonRow(engine, content, "AchieveActive", "成就", "重新激活成就", [&context] {
        const std::unique_ptr<game::Command> command = game::ReactivateAchievementsCommand();
        game::RunCommand(context, *command);
    });
    Switches(engine, Row(engine, content, "QuickBuild", "快捷建造"), {{"QuickBuild", "启用"}});
    Switches(engine, Row(engine, content, "Bubble", "市民气泡"), {{"Bubble", "启用"}});
    // The names end in the number their binding stores: BubbleScale-1 writes -1 and BubbleScale1
    // writes 1.
    Switches(engine, Row(engine, content, "BubbleScale", "气泡大小"),
             {{"BubbleScale-1", "小"}, {"BubbleScale0", "中"}, {"BubbleScale1", "大"}});
    Switches(engine, Row(engine, content, "BubbleFrequent", "气泡频率"),
             {{"BubbleFrequent-1", "少"}, {"BubbleFrequent0", "中"}, {"BubbleFrequent1", "多"}});

    // The last two rows are the Thanks tab; they hold only text.
    Object& test = Row(engine, content, "Test", "测试");
    kit::Label(engine, *test.Find("Value"), "Text", TextValue::Key("感谢所有参与测试的玩家"), {0, 0}, {0, 0}, {920, kRowHeight},
               {.size = 24, .align = {0, 0.5f}});
    Object& trans = Row(engine, content, "Trans", "翻译");
    kit::Label(engine, *trans.Find("Value"), "Text", TextValue::Key("感谢所有参与翻译的玩家"), {0, 0}, {0, 0}, {920, kRowHeight},
               {.size = 24, .align = {0, 0.5f}});
    // Added last, so that the rows, sliders and header its OnEnable looks for are there whenever
    // it first runs.
    window.AddComponent<GameSettingWindow>();
}

namespace {

// The game scene's pause menu; the day clock stands while it is shown.
class SettingWindowClass final : public engine::Component {
public:
    // Follows the component being enabled. The hold on the day clock does not read it but asks the
    // menu object itself.
    bool IsInSettingWindow = false;

protected:
    void Awake() override {
        game::GameContext& context = game::ContextOf(*this);
        const engine::WeakRef<Object> self(&Owner());
        // The hold is a question, asked of the menu's own state, so nothing has to be released on
        // closing. The weak reference lets it outlive the window: once the menu is gone it answers
        // false and the clock is free.
        context.Get<simulation::DayClockHolds>().Set("SettingWindowClass.IsInSettingWindow", [self] {
            Object* menu = self.Get();
            return menu && menu->ActiveInHierarchy();
        });
    }
    void OnEnable() override { IsInSettingWindow = true; }
    void OnDisable() override { IsInSettingWindow = false; }
    // The play time is written again in every update, as it can change while the menu is open. It
    // goes in as a parameter of a text key, so the sentence around it follows the language.
    void Update() override {
        game::GameContext& context = game::ContextOf(*this);
        game::GameManager& manager = game::GameManagerOf(context);
        if (Object* text = Owner().Find("Bg/PlayTimeText")) {
            text->GetComponent<engine::ui::Text>()->SetValue(
                TextValue::Key("本存档游戏时长: {Time}").With("Time", manager.ConvertSecondsToTimeString(manager.CurrentPlayTime())));
        }
    }
};

}  // namespace

// One list of entries gives the buttons their names, texts, order and actions, so a new button
// needs only a new entry. Six buttons take 6 * 90 + 5 * 20 = 640 of the column's 700.
void BuildSettingWindow(engine::Engine& engine, game::GameContext& context, Object& father) {
    Object& window = kit::ShadedWindow(engine, father, std::string(kit::kSettingWindow));
    kit::Build(engine, window,
               kit::decl::Fill("Bg", Style::kPage,
                               {kit::decl::Label("PlayTimeText", TextValue::Literal(""), {.size = 26})
                                    .At({0, 0}, {20, 20}, {600, 60})})
                   .At({0.5f, 0.5f}, {0, 0}, {640, 840}));
    startup::SceneWindowHooks& hooks = context.Get<startup::SceneWindowHooks>();
    struct Entry {
        const char* name;
        const char* key;
        std::function<void()> click;
    };
    const std::vector<Entry> entries = {
        {"Save", "保存游戏", [&context] { OpenSaveWindow(context, false); }},
        {"Load", "读取游戏", [&context] { OpenSaveWindow(context, true); }},
        {"GameSetting", "设置", [&context] { ui::WindowTool::OpenWindow(context, kit::kGameSettingWindow); }},
        {"SwitchToCover", "返回标题", [&hooks, &engine, &context] {
             // The scene change is handed to the confirmation as a function and is not run here,
             // so the click alone does not leave the game.
             map::CallHook(hooks.Confirm, std::string_view("SwitchToCover"), std::function<void()>([&engine, &context] {
                 // On mobile the system data is saved before the title scene is asked for, while
                 // the game scene is still the one running.
                 if (context.Get<startup::PlatformManager>().IsMobile) game::GameManagerOf(context).saveSystemData();
                 engine.Scenes().Load(startup::kCoverScene);
             }));
         }},
        {"Quit", "退出游戏", [&hooks] {
             // Quitting passes an empty function: there is no action of its own here, only the
             // name of the question.
             map::CallHook(hooks.Confirm, std::string_view("QuitGame"), std::function<void()>());
         }},
        {"Close", "返回", [&context] { ui::WindowTool::CloseWindow(context, kit::kSettingWindow); }},
    };
    std::vector<kit::Declared> buttons;
    for (const Entry& entry : entries) {
        // The button that just goes back gets the lighter style, to set it apart from those that
        // lead somewhere.
        const bool quiet = std::string_view(entry.name) == "Close";
        buttons.push_back(kit::decl::FlatButton(entry.name, TextValue::Key(entry.key),
                                                quiet ? Style::kButtonLight : Style::kButton,
                                                quiet ? kit::kDarkButtonText : kit::kButtonText)
                              .Size({480, 90}));
    }
    Object& group = kit::Build(engine, window,
                               kit::decl::Column("ButtonGroup", {.spacing = 20}, std::move(buttons))
                                   .At({0.5f, 0.5f}, {0, 50}, {480, 700}));
    // The clicks are tied on by name after the column is built, so each entry's name has to be
    // unique in the group.
    for (const Entry& entry : entries) kit::OnClick(group, entry.name, entry.click);
    window.AddComponent<SettingWindowClass>();
}

}  // namespace veltrane::windows
