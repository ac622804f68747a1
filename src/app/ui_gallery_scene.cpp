/*
 * Builds a scene that lays out sample widgets, texts and windows in three columns under a top bar.
 * BuildUiGalleryScene needs a GameContext as the engine's hosted object; it makes the camera,
 * installs the texts, builds the common interface and then fills the columns. Column makes a
 * headed panel, and Widgets, Texts and Windows place their samples in it with fixed coordinates
 * through At. The sample window goes under the scene's window root instead of a column, where the
 * buttons open it by name. Button actions run later and use the same context, so it must outlive
 * the scene.
 */
#include "ui_gallery_scene.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "kit/kit.h"
#include "kit/style.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "ui/confirm_window.h"
#include "ui/event_manager.h"
#include "ui/framework_windows.h"
#include "ui/game_texts.h"
#include "ui/small_behaviours.h"
#include "ui/tips_window.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"

#include <array>
#include <string>

namespace veltrane::app {

namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::TextValue;

// The node must carry a Text component, since the pointer is dereferenced without a check.
engine::ui::Text& TextOf(Object& node) { return *node.GetComponent<engine::ui::Text>(); }

// A column of the gallery: a panel with its heading.
Object& Column(engine::Engine& engine, Object& parent, const char* name, const char* heading, float x) {
    // Contents keep a 28 margin on both sides: 28 + 524 + 28 makes the panel's 580, which is why
    // 524 is the full width used in the columns.
    Object& panel = kit::Place(kit::Panel(engine, parent, name), {0, 0}, {x, 112}, {580, 930});
    Object& title = kit::Label(engine, panel, "Heading", TextValue::Key(heading), kit::Style::kTitleSize,
                               kit::Style::kHeader);
    kit::Place(title, {0, 0}, {28, 16}, {524, 52});
    TextOf(title).SetBold(true);
    TextOf(title).SetWrap(false);
    return panel;
}

// Returns the node it placed, so making a widget, placing it and fetching its component can be
// chained.
Object& At(Object& node, Vec2 position, Vec2 size) { return kit::Place(node, {0, 0}, position, size); }

void Widgets(engine::Engine& engine, Object& column) {
    // Two buttons share the 524 width: 28 + 250 ends at 278, a gap of 24 follows, and the second
    // runs from 302 to 552.
    At(kit::Button(engine, column, "OKButton", TextValue::Key("确定")), {28, 92}, {250, 64});
    At(kit::Button(engine, column, "CancelButton", TextValue::Key("取消"), kit::Style::kButtonQuiet), {302, 92},
       {250, 64});
    Object& option = At(kit::Toggle(engine, column, "Toggle", TextValue::Key("示例选项")), {28, 180}, {524, 48});
    option.GetComponent<engine::ui::Toggle>()->SetIsOnWithoutNotify(true);

    // The ToggleGroup sits on the parent node and the three toggles point to it. Steps of 175 with
    // a width of 170 put the last one's end at 520, inside the 524 available.
    Object& group = At(kit::Node(engine, column, "Wealth"), {28, 244}, {524, 48});
    auto& toggles = group.AddComponent<engine::ui::ToggleGroup>();
    const std::array<const char*, 3> levels = {"低", "中", "高"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Object& level = At(kit::Toggle(engine, group, levels[i], TextValue::Key(levels[i])), {float(i) * 175, 0},
                           {170, 48});
        auto* toggle = level.GetComponent<engine::ui::Toggle>();
        toggle->SetGroup(&toggles);
        // Only the middle level starts on, as a group of exclusive choices expects, and no change
        // event is sent for it.
        toggle->SetIsOnWithoutNotify(i == 1);
    }

    Object& volume = kit::Label(engine, column, "VolumeLabel", TextValue::Key("音量"));
    At(volume, {28, 312}, {170, 48});
    TextOf(volume).SetWrap(false);
    // With wrapping off, the font size may go down to 16 so that a longer translation still fits
    // the 170 wide box.
    TextOf(volume).SetBestFit(16, kit::Style::kTextSize);
    Object& value = kit::Label(engine, column, "VolumeValue", TextValue::Number(70));
    At(value, {472, 312}, {80, 48});
    TextOf(value).SetAlignment({1, 0.5f});
    Object& slider = At(kit::Slider(engine, column, "Slider", 0, 100), {206, 312}, {254, 48});
    auto* bar = slider.GetComponent<engine::ui::Slider>();
    bar->SetWholeNumbers(true);
    // Must equal the number given to VolumeValue above, because setting it without notifying does
    // not update the label.
    bar->SetValueWithoutNotify(70);
    // The listener holds a weak reference, so a slider event that comes after the label is gone
    // does nothing.
    engine::WeakRef<Object> shown(value);
    bar->onValueChanged().AddListener([shown](float v) {
        if (Object* label = shown.Get()) TextOf(*label).SetValue(TextValue::Number(v));
    });

    At(kit::Dropdown(engine, column, "Dropdown",
                       {TextValue::Key("Res"), TextValue::Key("Com"), TextValue::Key("Man"), TextValue::Key("Office")}),
       {28, 384}, {524, 56});
    At(kit::InputField(engine, column, "InputField", TextValue::Key("请输入文字")), {28, 460}, {524, 56});

    Object& ring = At(kit::Node(engine, column, "Ring"), {28, 540}, {96, 96});
    auto& fill = ring.AddComponent<engine::ui::Image>();
    fill.SetSprite(engine.Sprites().Find(kit::Style::kRoundSprite));
    fill.SetType(engine::ui::Image::Type::Filled);
    fill.SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    fill.SetFillAmount(0.7f);
    // The colour is computed from the same 0.7 as the fill amount; change both together.
    fill.SetColor(ui::UITool::RingColor(0.7f));
    Object& track = At(kit::Panel(engine, column, "Progress", kit::Style::kPanelInset), {148, 572}, {404, 32});
    Object& progress = kit::Node(engine, track, "Fill");
    auto& bar2 = progress.AddComponent<engine::ui::Image>();
    bar2.SetType(engine::ui::Image::Type::Filled);
    bar2.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    bar2.SetFillAmount(0.4f);
    bar2.SetColor(kit::Style::kButton);

    Object& tip = At(kit::Panel(engine, column, "Tooltip", kit::Style::kPanelInset), {28, 668}, {524, 64});
    Object& tipText = kit::Label(engine, tip, "Text", TextValue::Key("悬停查看提示"));
    kit::Rect(tipText).Stretch(16, 0, 16, 0);
    tip.AddComponent<ui::AddTipsClass>().TipText = "这是一条示例提示。*n提示会出现在指针旁，远离较近的屏幕边缘。";
}

void Texts(game::GameContext& context, engine::Engine& engine, Object& column) {
    Object& rich = kit::Label(engine, column, "RichText", TextValue::Key("GalleryRichText"));
    At(rich, {28, 84}, {524, 196});
    TextOf(rich).SetAlignment({0, 0});
    // Each pair holds the two arguments of TextValue::Number. The samples cover small, large and
    // negative values.
    const std::array<std::pair<double, int>, 4> numbers = {{{12345, 0}, {999999, 2}, {123456789, 1}, {-12000, 0}}};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::string name = "Number";
        name.append(std::to_string(i + 1));
        Object& figure = kit::Label(engine, column, name,
                                      TextValue::Number(numbers[i].first, numbers[i].second), kit::Style::kTextSize,
                                      i == 3 ? engine::Color{0.855f, 0.482f, 0.420f, 1} : kit::Style::kText);
        At(figure, {28 + float(i) * 131, 288}, {127, 44});
        TextOf(figure).SetWrap(false);
    }
    Object& heading = kit::Label(engine, column, "ListHeading", TextValue::Key("示例列表"), kit::Style::kTextSize,
                                 kit::Style::kHeader);
    At(heading, {28, 342}, {524, 44});
    Object& view = At(kit::ScrollView(engine, column), {28, 390}, {524, 516});
    view.AddComponent<ui::ScrollViewClass>();
    // Relies on ScrollView having built a child at this path; rows must go into Content to be part
    // of the scrolled list.
    Object& content = *view.Find("Viewport/Content");
    const std::array<const char*, 10> keys = {"Res", "Com", "Man", "Office", "人口", "低", "中", "高", "城市需求", "基础税收"};
    // Thirty rows come from ten keys used three times. For i = 13 the key is keys[3], "Office",
    // and the round is 13 / 10 + 1 = 2, so the row is named "Office/2" and differs from
    // "Office/1". The last argument of AddNewKVText is true for the second five rows of each
    // round.
    for (int i = 0; i < 30; ++i) {
        const std::string key = keys[std::size_t(i) % keys.size()];
        const std::string round = std::to_string(i / 10 + 1);
        std::string name = key;
        name.append("/").append(round);
        Object* line = ui::UITool::AddNewKVText(context, engine, content, name, "", "资金不足", i % 10 >= 5);
        if (!line) continue;
        std::string suffix = " ";
        suffix.append(round);
        // The row was named after key and round, so the label is set again here: the translated
        // key followed by a space and the round.
        if (Object* k = line->Find("Key")) TextOf(*k).SetValue(TextValue::Key(key).Then(suffix));
        // Values grow with the square of the row, from 1234.5 in the first to 1234.5 * 900 =
        // 1111050 in the last, which tries the number format at several lengths.
        if (Object* v = line->Find("Value")) TextOf(*v).SetValue(TextValue::Number(1234.5 * (i + 1) * (i + 1), 2));
    }
}

void Windows(game::GameContext& context, engine::Engine& engine, Object& column, Object& windowRoot) {
    // The lambdas below copy this pointer and run on later clicks, long after this function has
    // returned.
    game::GameContext* c = &context;
    struct Action {
        const char* name;
        const char* label;
        std::function<void()> run;
    };
    const std::array<Action, 4> actions = {{
        {"OpenWindow", "打开示例窗口", [c] { ui::WindowTool::OpenWindow(*c, kit::kGalleryWindow, true); }},
        // Two alerts at once: the second shows when the first is answered.
        {"ShowAlert", "显示提示",
         [c] {
             ui::EventManager::AddAlert(*c, "这是一条示例提示框。");
             ui::EventManager::AddAlert(*c, "资金不足");
         }},
        {"AskConfirm", "询问确认", [c] { ui::ConfirmWindowClass::Ask(*c, ui::NeedConfirmEnum::CleanMap); }},
        {"SendNotice", "发送通知",
         [c] { game::CityOf(*c).AddListOneTimeEventData(localisation::LanguageOf(*c).trans("这是一条示例通知")); }},
    }};
    // Steps of 84 leave 20 between buttons 64 tall; the fourth ends at 344 + 64 = 408, above the
    // lines that start at 448.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        Object& button = At(kit::Button(engine, column, actions[i].name, TextValue::Key(actions[i].label)),
                            {28, 92 + float(i) * 84}, {524, 64});
        button.GetComponent<engine::ui::Button>()->onClick().AddListener(actions[i].run);
    }
    // Registered for the same CleanMap question that the AskConfirm button asks, so confirming it
    // here sends the sample notice.
    ui::SetConfirmAction(context, ui::NeedConfirmEnum::CleanMap, [c] {
        game::CityOf(*c).AddListOneTimeEventData(localisation::LanguageOf(*c).trans("这是一条示例通知"));
    });

    Object& lines = At(kit::Node(engine, column, "Lines"), {28, 448}, {524, 300});
    // The layout group positions the rows, so they are added without At.
    auto& group = lines.AddComponent<engine::ui::LayoutGroup>();
    group.SetSpacing(6);
    if (Object* line = ui::UITool::AddNewKVText(context, engine, lines, "人口", "", "资金不足")) {
        if (Object* v = line->Find("Value")) TextOf(*v).SetValue(TextValue::Number(12345));
    }
    ui::UITool::AddNewKVTextWithButton(context, engine, lines, "基础税收", "+999", "", "OK");
    ui::UITool::AddNewKVTextWithButton_Num(context, engine, lines, "城市需求", "", 64, "", "", "OK", "资金不足");

    // The name must stay kGalleryWindow, since the OpenWindow button finds the window by it.
    // Contents are added to its "Bg" child, with margins of 32: 32 + 756 + 32 = 820.
    Object& window = kit::Window(engine, windowRoot, std::string(kit::kGalleryWindow), {820, 560}, TextValue::Key("示例窗口"),
                                  ui::WindowTool::BackButtonAction(engine));
    Object& body = kit::Label(engine, *window.Find("Bg"), "Body", TextValue::Key("GalleryRichText"));
    At(body, {32, 96}, {756, 200});
    TextOf(body).SetAlignment({0, 0});
    Object& inner = At(kit::Node(engine, *window.Find("Bg"), "Lines"), {32, 320}, {756, 200});
    inner.AddComponent<engine::ui::LayoutGroup>().SetSpacing(4);
    for (const char* key : {"Res", "Com", "Man", "Office"}) ui::UITool::AddNewKVText(context, engine, inner, key, "42", "");
}

}  // namespace

void BuildUiGalleryScene(engine::Engine& engine) {
    // The cast gives null when the engine hosts something other than a GameContext, and the scene
    // is then left empty.
    auto* context = dynamic_cast<game::GameContext*>(engine.Hosted());
    if (!context) return;
    engine::Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>();
    ui::InstallGameTexts(engine, *context);
    ui::UiSceneOptions options;
    // No game scene runs beside the gallery, so the interface must not wait for one.
    options.waitForGameScene = false;
    const ui::UiScene scene = ui::BuildUiScene(engine, *context, options);

    Object& gallery = kit::Node(engine, *scene.canvas, "Gallery");
    gallery.SetAsFirstSibling();  // behind the windows and the notices
    // Covers the whole gallery but takes no pointer hits, so it cannot catch clicks itself.
    kit::Fill(engine, gallery, "Backdrop",
              kit::Style::kBackdrop).GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    // Starting at -12 with a height of 96, the bar ends at 84, which leaves 28 before the columns
    // at 112.
    Object& bar = kit::Place(kit::Panel(engine, gallery, "TopBar", kit::Style::kHeader), {0, 0}, {0, -12}, {1920, 96});
    Object& title = kit::Label(engine, bar, "Title", TextValue::Key("界面示例"), 36, kit::Style::kTextOnDark);
    At(title, {40, 24}, {900, 72});
    TextOf(title).SetBold(true);
    Object& language = kit::Label(engine, bar, "Language",
                                    TextValue::Literal(std::string(game::SettingsOf(*context).Language.view())), 30,
                                    kit::Style::kTextOnDark);
    At(language, {1680, 24}, {200, 72});
    TextOf(language).SetAlignment({1, 0.5f});

    // Columns are 580 wide and 630 apart, leaving gaps of 50; the last ends at 1300 + 580 = 1880,
    // so both sides of the 1920 width keep 40.
    Widgets(engine, Column(engine, gallery, "Widgets", "控件", 40));
    Texts(*context, engine, Column(engine, gallery, "Texts", "文本与列表", 670));
    Windows(*context, engine, Column(engine, gallery, "Windows", "窗口与对话框", 1300), *scene.windowRoot);
}

}  // namespace veltrane::app
