/*
 * Builds a scrolling panel of buttons from one constant table and carries out the row that is
 * clicked. The table index ties the parts together: it names the button, it is what the button's
 * handler passes to Click, and it picks the entry whose action is run. The builder gives the
 * buttons their bare keys, the first enabling writes the switches' values into them, and every
 * enabling decides anew which window rows are offered. Flips, grants and the two clearing rows go
 * through game::RunCommand, while the map switch and the opening of windows are called directly.
 */
#include "windows/debug_window.h"

#include "economy/economy_services.h"
#include "engine/files.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/setting_commands.h"
#include "game/trace.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "startup/flat_map_switch.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "economy/developer_commands.h"
#include "windows/industry_overview_window.h"
#include "windows/platform_windows.h"

#include <array>
#include <span>

namespace veltrane::windows {
namespace {

using economy::ClearHighScoreCommand;
using economy::DeveloperGrant;
using economy::DeveloperGrantCommand;
using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// Flip and FlatMap both end by rewriting their button's text and differ only in how the value is
// changed. Grant reads the row's grant and Open its window.
enum class Action { Flip, FlatMap, Grant, DumpTexts, Open, ClearAchievements, ClearHighScore };

// The action decides which of the other fields count. The table fills them by position, so an Open
// row has to write an empty setting and a grant that is not used in order to reach its window. A
// setting that is not empty also makes RowText fill the {0} of the key.
struct Row {
    std::string_view key;
    Action action;
    // The switch's setting, by its name in the settings file.
    std::string_view setting = {};
    DeveloperGrant grant = DeveloperGrant::Money;
    std::string_view window = {};
};

// The order here is the order on the panel, and the position is the row's identity. The size must
// follow the number of entries: with too few, the rest would be default rows with an empty key and
// the action Flip, and so blank buttons.
constexpr std::array<Row, 21> kRows{{
    {"免费建筑:{0}", Action::Flip, "BigBuildingFree_V2"},
    {"建筑全解锁:{0}", Action::Flip, "BuildingUnlock_V2"},
    {"免费设施:{0}", Action::Flip, "FacilityFree_V2"},
    {"免费区块升级:{0}", Action::Flip, "BlockUpgradeFree_V2"},
    {"跳过研究检测:{0}", Action::Flip, "SkipResearch_V3"},
    {"自由升级:{0}", Action::Flip, "FreeUpgrade_V2"},
    {"增加1000万资金", Action::Grant, {}, DeveloperGrant::Money},
    {"日夜循环:{0}", Action::Flip, "DayAndNight"},
    {"输出所有未翻译文本", Action::DumpTexts},
    {"打开产业概览窗口", Action::Open, {}, DeveloperGrant::Money, kit::kIndustryOverviewWindow},
    {"打开贸易窗口", Action::Open, {}, DeveloperGrant::Money, "TradeWindow"},
    {"打开报告窗口", Action::Open, {}, DeveloperGrant::Money, kit::kReportWindow},
    {"获得1个市民荣誉证书", Action::Grant, {}, DeveloperGrant::Honour},
    {"刷新所有影响", Action::Grant, {}, DeveloperGrant::Effects},
    {"快速研究:{0}", Action::Flip, "QuickResearch_V2"},
    {"获得100点城市发展点数", Action::Grant, {}, DeveloperGrant::Points},
    {"清除所有成就", Action::ClearAchievements},
    {"切换2D地图:{0}", Action::FlatMap, "Is2DMap"},
    {"清空最高分", Action::ClearHighScore},
    // A desktop build has no store: the money grant and the ranking are reached from here alone.
    {"打开补助资金窗口", Action::Open, {}, DeveloperGrant::Money, kit::kMoneyGrantWindow},
    {"打开排行榜窗口", Action::Open, {}, DeveloperGrant::Money, kit::kPlayerRankWindow},
}};

// Names count from one while rows count from zero: row 0 is "Button1" and row 20 is "Button21".
// The builder, OnEnable and Click must all use this name to meet the same button.
std::string RowName(std::size_t row) { return "Button" + std::to_string(row + 1); }

// A setting that is not found, or that does not hold a bool, reads as off; a flip of it would then
// ask for true.
bool SwitchValue(const Row& row, const state::SystemData& settings) {
    const std::optional<game::SettingValue> value = game::SettingOf(settings, row.setting);
    const bool* on = value ? std::get_if<bool>(&*value) : nullptr;
    return on && *on;
}

// The value goes in as the word True or False. A row without a setting keeps its key as it is.
TextValue RowText(const Row& row, const state::SystemData& settings) {
    TextValue text = TextValue::Key(std::string(row.key));
    if (!row.setting.empty()) text.With("0", std::string(SwitchValue(row, settings) ? "True" : "False"));
    return text;
}

// The keys without a translation, one a line, beside the settings file; the trace has them too.
void DumpUnTransText(game::GameContext& context) {
    // Traced before any of the returns below, so the list is in the trace even when no file can be
    // written.
    const std::string lines = ui::ListExtensionClass::PrintListStringInManyRow(localisation::LanguageOf(context).UnTransText());
    game::Trace(context, lines);
    const game::GameManager* manager = context.Find<game::GameManager>();
    // A run without a data folder (headless) keeps them to the trace.
    if (!manager || manager->SystemDataPath().empty()) return;
    // The settings path names a file, so its parent is the folder: "data/x" gives
    // "data/UnTransText.txt".
    const std::filesystem::path file = manager->SystemDataPath().parent_path() / kUnTransTextFile;
    // A returned value means failure, which is reported to the trace alone. The span only borrows
    // the bytes of lines, which must live until the call ends.
    if (std::optional<std::string> error =
            engine::WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(lines.data()), lines.size()))) {
        game::Trace(context, "未翻译文本写入失败: " + *error);
    }
}

}  // namespace

void DebugWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    Object& content = kit::Content(*Owner().Find("Bg/Scroll View"));
    // The switches' texts are written once; a switch changed elsewhere (the flat-map key) keeps
    // its old text until its own button is clicked.
    if (!textsWritten_) {
        textsWritten_ = true;
        const state::SystemData& settings = economy::SettingsOf(context);
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            ui::GameObjectExtension::setTextValue(*content.Find(RowName(i) + "/Text"), RowText(kRows[i], settings));
        }
    }
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // A window the game does not have yet is not offered.
        if (kRows[i].action == Action::Open) {
            // Hiding a row leaves its index and name alone, so the other buttons keep their
            // actions.
            content.Find(RowName(i))->SetActive(ui::WindowTool::Exists(context, kRows[i].window));
        }
    }
}

// The row indexes the table without a check, so it must be below kRows.size(); the builder's
// handlers pass nothing else.
void DebugWindowClass::Click(std::size_t row) {
    game::GameContext& context = game::ContextOf(*this);
    const Row& entry = kRows[row];
    state::SystemData& settings = economy::SettingsOf(context);
    switch (entry.action) {
        case Action::Flip:
        case Action::FlatMap: {
            if (entry.action == Action::FlatMap) {
                // The same switch as the flat-map key, the map drawn again with it.
                startup::Switch2DMap(context);
            } else {
                // The new value is the opposite of the setting as it stands now, not of the text
                // on the button. With an old "False" shown over a setting that is already true,
                // the click asks for false.
                const std::unique_ptr<game::Command> flip = game::SettingCommand(entry.setting, !SwitchValue(entry, settings));
                // A refused flip leaves the switch's text as it was.
                if (game::RunCommand(context, *flip).Refused()) break;
            }
            // settings is a reference, so the text is made from the value after the change.
            Object* text = kit::Content(*Owner().Find("Bg/Scroll View")).Find(RowName(row) + "/Text");
            ui::GameObjectExtension::setTextValue(*text, RowText(entry, settings));
            break;
        }
        case Action::Grant: {
            DeveloperGrantCommand grant(entry.grant);
            game::RunCommand(context, grant);
            break;
        }
        case Action::DumpTexts: DumpUnTransText(context); break;
        case Action::Open:
            // Asked again at the click, since the answer in OnEnable dates from the panel's last
            // showing. Both checks come before the panel is hidden, so a window that cannot be
            // opened leaves the panel in view.
            if (!ui::WindowTool::Exists(context, entry.window)) break;
            // The report needs a second month to compare with.
            if (entry.window == kit::kReportWindow && economy::CityOf(context).HistoryDatas->size() <= 1) break;
            Owner().SetActive(false);
            ui::WindowTool::OpenWindow(context, entry.window, true);
            break;
        case Action::ClearAchievements: {
            const std::unique_ptr<game::Command> clear = game::ReactivateAchievementsCommand();
            // The city's event is added only once the command has succeeded.
            if (game::RunCommand(context, *clear).Succeeded()) economy::CityOf(context).AddListOneTimeEventData("清除了所有成就");
            break;
        }
        case Action::ClearHighScore: {
            ClearHighScoreCommand clear;
            game::RunCommand(context, clear);
            break;
        }
    }
}

void BuildDebugWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kDebugWindow));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("开发者"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 20}, {600, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::ScrollView("Scroll View", {.spacing = 8, .padding = {8, 8, 8, 8}}).At({0.5f, 0}, {0, 100}, {720, 700}),
               }).At({0.5f, 0.5f}, {0, 0}, {800, 840}));
    // The component has to exist before the row handlers below, which keep a reference to it.
    DebugWindowClass& panel = window.AddComponent<DebugWindowClass>();
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kDebugWindow); });
    Object& content = kit::Content(*window.Find("Bg/Scroll View"));
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // The text is still the bare key here, with its {0}; OnEnable replaces it on the first
        // showing. The width of 680 fits the scroll view's 720 less 8 of padding on each side,
        // which is 704.
        Object& button = kit::Build(engine, content, decl::FlatButton(RowName(i), TextValue::Key(std::string(kRows[i].key))).Size({680, 64}));
        // The index is captured by value, so each button keeps its own row after the loop has
        // moved on.
        kit::OnClick(&button, [&panel, i] { panel.Click(i); });
    }
}

}  // namespace veltrane::windows
