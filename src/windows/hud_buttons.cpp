#include "windows/hud_buttons.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "startup/game_scene_input.h"
#include "startup/platform_manager.h"
#include "kit/palette.h"
#include "ui/ui_hooks.h"
#include "ui/window_tool.h"
#include "windows/ui_nodes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr float kButtonWidth = 150;
constexpr float kButtonGap = 10;
// The right-most button's distance from the bottom line's right edge.
constexpr float kRightMargin = 16;
// Up to three buttons stand in one row of the bottom line's height; more take two rows of three,
// column by column from the right, bottom first, so that all of them stay clear of the mayor score.
constexpr std::size_t kOneRow = 3;
constexpr float kRowHeight = 60;
constexpr float kTwoRowHeight = 38;
constexpr float kQuickEntryHeight = 56;
constexpr float kQuickPageWidth = 240;

bool IsQuickPageWindow(std::string_view window) {
    return std::any_of(kQuickPageButtons.begin(), kQuickPageButtons.end(),
                       [&](const HudWindowButton& entry) { return entry.window == window; });
}

}  // namespace

void HudButtons::Awake() {
    Build();
    Settle();
}

void HudButtons::Update() { Settle(); }

void HudButtons::Build() {
    engine::Engine& engine = Host();
    line_ = Owner().Find("Bottom/BottomLine1");
    engine::Object* bottom = Owner().Find("Bottom");
    if (!line_ || !bottom) return;
    for (std::size_t i = 0; i < kBottomLineButtons.size(); ++i) {
        const HudWindowButton& entry = kBottomLineButtons[i];
        const std::string name(entry.name);
        engine::Object* button = nullptr;
        if (name == "DemandButton" || name == "GlobalData") {
            engine::Object& holder = kit::Node(engine, *line_, name, {1, 0}, {0, 18}, {kButtonWidth, 60});
            button = &kit::FlatButton(engine, holder, "Button", {}, {0, 0}, {0, 0}, {kButtonWidth, 60},
                                      kit::ColorData::UnselectColor, kit::Fitted(24));
            button->GetComponent<engine::ui::RectTransform>()->Stretch();
            lineButtons_[i] = &holder;
        } else {
            button = &kit::FlatButton(engine, *line_, name, {}, {1, 0}, {0, 18}, {kButtonWidth, 60},
                                      kit::ColorData::UnselectColor, kit::Fitted(24));
            lineButtons_[i] = button;
        }
        kit::SetTextKey(button, entry.label);
        button->SetTag(std::string(kNoMapClickTag));
        if (entry.window.empty()) {
            kit::OnClick(button, [this] { SwitchQuickPage(); });
        } else if (entry.window == kit::kAreaRangeWindow) {
            kit::OnClick(button, [this] { OpenAreaRangeWindow(); });
        } else {
            kit::OnClick(button, [this, window = entry.window] { OpenMainWindow(window); });
        }
    }

    quickPage_ = &kit::Fill(engine, *line_->Find("QuickButton"), "QuickPage", {1, 0}, {0, 0}, {kQuickPageWidth, 0},
                            {0.1f, 0.13f, 0.18f, 1});
    for (std::size_t i = 0; i < kQuickPageButtons.size(); ++i) {
        const HudWindowButton& entry = kQuickPageButtons[i];
        engine::Object& button = kit::FlatButton(engine, *quickPage_, std::string(entry.name),
                                                 engine::ui::TextValue::Key(std::string(entry.label)), {0, 0}, {0, 0},
                                                 {kQuickPageWidth - 16, kQuickEntryHeight - 8},
                                                 kit::ColorData::UnselectColor, kit::Fitted(24));
        kit::OnClick(&button, [this, window = entry.window] { OpenMainWindow(window); });
        quickButtons_[i] = &button;
    }
    quickPage_->SetTag(std::string(kNoMapClickTag));
    quickPage_->SetActive(false);

    debugButton_ = &kit::FlatButton(engine, *bottom, "DeBugModeButton", {}, {0, 0}, {16, -56}, {kButtonWidth, 48},
                                    kit::ColorData::UnselectColor, kit::Fitted(24));
    kit::SetTextKey(debugButton_, "开发者");
    debugButton_->SetTag(std::string(kNoMapClickTag));
    kit::OnClick(debugButton_, [this] { OpenMainWindow(kit::kDebugWindow); });

    kit::OnClick(line_->Find("DemandLineGroup"), [this] { OpenMainWindow(kit::kDemandWindow); });
    kit::OnClick(line_->Find("CityNameButton"), [this] { OpenRenameWindow("CityName"); });
    kit::OnClick(line_->Find("CityLevelButton"), [this] { OpenMainWindow(kit::kCityLevelWindow); });
    kit::OnClick(line_->Find("MayorScoreText"), [this] { OpenMayorScoreLayer(); });
}

void HudButtons::Settle() {
    if (!line_) return;
    const startup::PlatformManager& platform = context_.Get<startup::PlatformManager>();
    bool anyQuick = false;
    bool quickWindowOpened = false;
    float y = 8;
    for (std::size_t i = 0; i < kQuickPageButtons.size(); ++i) {
        const bool shown = ui::WindowTool::Exists(context_, kQuickPageButtons[i].window);
        quickButtons_[i]->SetActive(shown);
        // However it opened (its key, another window), one of the drop-down's windows hides it.
        const bool open = shown && ui::WindowTool::IsOpen(context_, kQuickPageButtons[i].window);
        quickWindowOpened = quickWindowOpened || (open && !quickWindowsOpen_[i]);
        quickWindowsOpen_[i] = open;
        if (!shown) continue;
        anyQuick = true;
        quickButtons_[i]->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({8, y});
        y += kQuickEntryHeight;
    }
    auto* page = quickPage_->GetComponent<engine::ui::RectTransform>();
    page->SetSizeDelta({kQuickPageWidth, y});
    // The drop-down opens upwards from the button's top edge.
    page->SetAnchoredPosition({0, -y - 4});
    if (quickWindowOpened || !anyQuick) quickPage_->SetActive(false);

    std::vector<engine::Object*> row;
    for (std::size_t i = 0; i < kBottomLineButtons.size(); ++i) {
        const HudWindowButton& entry = kBottomLineButtons[i];
        bool shown = entry.window.empty() ? anyQuick : ui::WindowTool::Exists(context_, entry.window);
        if (entry.window == kit::kSettingWindow) shown = shown && !platform.IsMobile;
        lineButtons_[i]->SetActive(shown);
        if (shown) row.push_back(lineButtons_[i]);
    }
    // The batch tools' button, while the game has its tools, takes the next place in the row.
    if (engine::Object* batch = line_->Find("BatchButton"); batch && batch->ActiveSelf()) row.push_back(batch);
    const bool twoRows = row.size() > kOneRow;
    for (std::size_t slot = 0; slot < row.size(); ++slot) {
        const std::size_t column = twoRows ? slot / 2 : slot;
        // The quick button's drop-down opens upwards: in two rows the button keeps to the top one.
        const float top = twoRows ? (slot % 2 == 0 ? 50 : 8) : 18;
        auto* rect = row[slot]->GetComponent<engine::ui::RectTransform>();
        rect->SetAnchoredPosition({-kRightMargin - float(column) * (kButtonWidth + kButtonGap), top});
        rect->SetSizeDelta({kButtonWidth, twoRows ? kTwoRowHeight : kRowHeight});
    }
    debugButton_->SetActive(platform.IsDevMode && ui::WindowTool::Exists(context_, kit::kDebugWindow));
}

void HudButtons::Pressed() {
    MarkPressOffMap(context_, Host());
}

void HudButtons::OpenMainWindow(std::string_view window) {
    Pressed();
    if (!ui::WindowTool::Exists(context_, window)) return;
    ui::WindowTool::OpenWindow(context_, window, true);
    // A refused window (the research window without a lab) leaves the drop-down as it was.
    if (IsQuickPageWindow(window) && ui::WindowTool::IsOpen(context_, window)) quickPage_->SetActive(false);
}

void HudButtons::OpenRenameWindow(std::string_view RenameType) {
    Pressed();
    if (!ui::WindowTool::Exists(context_, kit::kRenameWindow)) return;
    ui::CallHook(context_.Get<ui::UiHooks>().RenameWindowClass.SetRenameType, RenameType);
    ui::WindowTool::OpenWindow(context_, kit::kRenameWindow, true);
}

void HudButtons::OpenAreaRangeWindow() {
    Pressed();
    if (!ui::WindowTool::Exists(context_, kit::kAreaRangeWindow)) return;
    engine::Object* window = ui::WindowTool::FindWindow(context_, kit::kAreaRangeWindow);
    if (window) window->SetActive(!window->ActiveSelf());
}

void HudButtons::SwitchQuickPage() {
    Pressed();
    const bool open = !quickPage_->ActiveSelf();
    if (open) {
        // The drop-down is wider than its button and overlaps the buttons beside it: the button
        // goes last in its row, so the page is drawn, and takes the clicks, over them. The windows
        // lie over the HUD, so the ones open go first: each entry opens a window in their place.
        quickPage_->Parent()->SetAsLastSibling();
        ui::WindowTool::CloseButtonFuncStatic(context_, false);
    }
    quickPage_->SetActive(open);
}

void HudButtons::OpenMayorScoreLayer() {
    Pressed();
    const auto& open = context_.Get<startup::GameSceneInputHooks>().OpenMayorScoreLayer;
    if (open) open();
}

}  // namespace veltrane::windows
