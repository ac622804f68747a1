/*
 * Builds two windows from one shared frame, a titled panel with a close button, and fills in their
 * content. The shortcut list is composed from a constant table when its component awakes. The
 * data-view help is chosen at run time: the opener stores the view's name in shared state, then
 * opens the window, whose enabling starts a routine that turns the name into a text key. Closing
 * that window reads the same name again to raise the city marks that the tutorial flags are
 * waiting for.
 */
#include "windows/help_windows.h"

#include "economy/city_marks.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "engine/ui/rect_transform.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "state/game_scene_flags.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/tutorial.h"

#include <array>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
namespace decl = kit::decl;

constexpr kit::ScrollStyle kList{.framed = false, .spacing = 4, .padding = {}};

struct HotKey {
    // Looked up as a translation key, like the parts marked '@'.
    std::string_view label;
    // The value's parts: literal words, and keys translated (marked by a leading '@').
    std::array<std::string_view, 5> value;
    // Adds a translated note in brackets after the shortcut. It tells apart keys with two uses: G
    // demolishes in the tile window and otherwise stands for the GDP window.
    bool onTile = false;
};

// The lines appear in this order. The array's size must follow the number of entries, since a
// spare element would still produce a line, with an empty label.
constexpr std::array<HotKey, 23> kHotKeys{{
    {"地图移动", {"WSAD/↑↓←→"}},
    {"返回上一级", {"@鼠标右键", "/", "@退格键", "/ESC"}},
    {"确认对话/提示", {"@空格键"}},
    {"暂停/继续游戏", {"@空格键"}},
    {"游戏设置窗口", {"Esc"}},
    {"地图缩放", {"@鼠标滑轮"}},
    {"游戏加速", {"+"}},
    {"游戏减速", {"-"}},
    {"显示边界", {"B"}},
    {"建造", {"Enter"}, true},
    {"改建", {"E"}, true},
    {"迁移地块", {"Q"}, true},
    {"拆除", {"G"}, true},
    {"城市收支", {"F"}},
    {"研究", {"R"}},
    {"专区", {"Z"}},
    {"城市报告", {"P"}},
    {"游戏成就", {"C"}},
    {"定位市政厅", {"L"}},
    {"地价", {"J"}},
    {"市长评分", {"M"}},
    {"平面模式", {"X"}},
    {"GDP窗口", {"G"}},
}};

// The body becomes a child of "Bg", so callers find it under "Bg/" plus its own name. Both bodies
// start at 110, below the title, and are 680 high, ending at 790 within the panel's 820.
Object& HelpWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot, std::string_view name,
                   std::string title, kit::Declared body, float width = 1000) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(name));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key(std::move(title)), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 24}, {700, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   std::move(body),
               }).At({0.5f, 0.5f}, {0, 0}, {width, 820}));
    // The handler keeps a reference to the context, which must outlive the window.
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
    return window;
}

}  // namespace

void HotKeyWindowClass::Awake() {
    game::GameContext& context = game::ContextOf(*this);
    localisation::LanguageData& texts = localisation::LanguageOf(context);
    Object& content = kit::Content(*Owner().Find("Bg/Scroll View"));
    for (const HotKey& key : kHotKeys) {
        std::string value;
        for (std::string_view part : key.value) {
            // Unused places in the array are empty, so the first empty part ends the value; this
            // also keeps front() off an empty view.
            if (part.empty()) break;
            if (part.front() == '@') {
                // The marker is dropped before the lookup: "@空格键" is translated as "空格键".
                value.append(texts.trans(part.substr(1)));
            } else {
                value.append(part);
            }
        }
        if (key.onTile) {
            value.append("(").append(texts.trans("在地块窗口时")).append(")");
        }
        Object* line = ui::UITool::AddNewKVText(context, Host(), content, key.label, std::move(value), "");
        // The keys are short and the shortcuts long ("Right Mouse Button/Backspace/ESC"): the value takes more.
        if (!line) continue;
        kit::Rect(*line->Find("Key")).SetAnchors({0, 0}, {0.45f, 1});
        kit::Rect(*line->Find("Value")).SetAnchors({0.45f, 0}, {1, 1});
    }
}

engine::Routine LayerHelpWindowClass::Show() {
    game::GameContext& context = game::ContextOf(*this);
    // The window can be enabled before the game scene is ready, so the text waits for it.
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    // The name is read after the wait; "LandPrice" gives the key "LandPriceHelp".
    kit::SetTextKey(Owner().Find("Bg/ContentText"), context.Get<LayerHelpState>().ThisLayerName + "Help");
}

// Runs whenever the window is hidden, so a mark means the help was opened and then left. The view
// is matched by part of its name: "EduLevel" contains "Edu" and counts as education help.
void LayerHelpWindowClass::OnDisable() {
    game::GameContext& context = game::ContextOf(*this);
    Tutotial_Var_Manager& flags = context.Get<Tutotial_Var_Manager>();
    const std::string& layer = context.Get<LayerHelpState>().ThisLayerName;
    if (flags.LayerHelpWindow_Detection) {
        economy::RaiseCityMark(context, &state::GameData::OpenInfoHelpWindow);
        // Lowering the flag makes the mark go up once for each time the flag is raised.
        flags.LayerHelpWindow_Detection = false;
    }
    if (flags.EducationHelp_Detection && layer.find("Edu") != std::string::npos) {
        economy::RaiseCityMark(context, &state::GameData::HaveLookEducationHelp);
        flags.EducationHelp_Detection = false;
    }
    // These two flags stay up.
    if (flags.OfficeRequirementHelp_Detection && layer.find("Office") != std::string::npos) {
        economy::RaiseCityMark(context, &state::GameData::HaveLookOfficeHelp);
    }
    if (flags.LandPriceHelp_Detection && layer.find("LandPrice") != std::string::npos) {
        economy::RaiseCityMark(context, &state::GameData::HaveLookLandPriceHelp);
    }
}

void OpenLayerHelpWindow(game::GameContext& context, std::string_view layerName) {
    // The name must be stored before the window opens, because enabling it starts the routine that
    // reads the name.
    context.Get<LayerHelpState>().ThisLayerName = std::string(layerName);
    ui::WindowTool::OpenWindow(context, kit::kLayerHelpWindow, true);
}

void BuildHelpWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& hotKeys = HelpWindow(engine, context, windowRoot, kit::kHotKeyWindow, "快捷键",
                                 decl::ScrollView("Scroll View", kList).At({0.5f, 0}, {0, 110}, {1100, 680}), 1200);
    // Added after the panel is built, since Awake looks up "Bg/Scroll View" without a null check.
    hotKeys.AddComponent<HotKeyWindowClass>();
    Object& layerHelp = HelpWindow(engine, context, windowRoot, kit::kLayerHelpWindow, "帮助",
                                   decl::Label("ContentText", TextValue::Literal(""), {.size = 30, .align = {0, 0}})
                                       .At({0.5f, 0}, {0, 110}, {900, 680}));
    layerHelp.AddComponent<LayerHelpWindowClass>();
}

}  // namespace veltrane::windows
