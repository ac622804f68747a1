/*
 * Shows a group of batch tools around a main button and opens the window of the one clicked.
 * Hovering sets a flag for the main button or for a tool, and Update hides the tools once both
 * flags have been clear for showDuration. A click on the main button pins them through
 * isClickedOpen, which makes the hover handlers and Update return early. Bind has to run before
 * any pointer event, because the handlers dereference isMobileMode, and Tools() must keep the
 * order of kToolWindows, as the two are matched by index.
 */
#include "windows/batch_button.h"

#include "economy/economy_services.h"
#include "economy/research_manager.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/pointer_events.h"
#include "kit/kit.h"
#include "startup/platform_manager.h"
#include "ui/event_manager.h"
#include "ui/window_tool.h"


namespace veltrane::windows {

bool BatchButtonClass::AnyToolInGame(game::GameContext& context) {
    for (std::string_view window : kToolWindows) {
        if (ui::WindowTool::Exists(context, window)) return true;
    }
    return false;
}

void BatchButtonClass::Awake() { Bind(); }

void BatchButtonClass::Bind() {
    // A preset value wins, and from here on the optional is filled.
    if (!isMobileMode) isMobileMode = context_.Get<startup::PlatformManager>().IsMobile;
    kit::OnClick(batchBuildButton, [this] { OnBuildButtonClick(); });
    kit::OnClick(batchDestoryButton, [this] { OnDestoryButtonClick(); });
    kit::OnClick(BatchMoveButton, [this] { OpenBatchMoveWindow(); });
    kit::OnClick(AllDestoryButton, [this] { OpenAllDestoryWindow(); });
    kit::OnClick(QuickLevelUpButton, [this] { OpenQuickLevelUpWindow(); });
    for (engine::Object* tool : Tools()) {
        // The test keeps a second Bind from adding another relay to the same tool.
        if (tool && !tool->GetComponent<BatchToolHover>()) tool->AddComponent<BatchToolHover>().owner = this;
    }
    HideButtons();
}

void BatchButtonClass::ShowButtons() {
    const std::array<engine::Object*, 5> tools = Tools();
    for (std::size_t i = 0; i < tools.size(); ++i) {
        // A tool whose window does not exist is switched off here even if it was visible before.
        if (tools[i]) tools[i]->SetActive(ui::WindowTool::Exists(context_, kToolWindows[i]));
    }
    buttonsVisible = true;
    hideTimer = 0;
}

void BatchButtonClass::HideButtons() {
    for (engine::Object* tool : Tools()) {
        if (tool) tool->SetActive(false);
    }
    buttonsVisible = false;
    // Cleared along with the tools, so one hidden beneath the pointer leaves no flag behind that
    // would hold the timer at 0. The pin is not touched; callers that unpin clear isClickedOpen
    // themselves.
    isOverMainComponent = false;
    isOverAnyButton = false;
    hideTimer = 0;
}

void BatchButtonClass::Update() {
    if (isClickedOpen) return;
    if (isOverMainComponent || isOverAnyButton || !buttonsVisible) {
        // Coming back starts the wait afresh: after 0.3 s outside and a short return, the full 0.5
        // s runs again.
        hideTimer = 0;
        return;
    }
    hideTimer += static_cast<float>(Owner().Host().Clock().DeltaTime());
    if (hideTimer >= showDuration) HideButtons();
}

void BatchButtonClass::OnPointerEnter(const engine::PointerEventData&) {
    if (*isMobileMode || isClickedOpen) return;
    isOverMainComponent = true;
    ShowButtons();
}

void BatchButtonClass::OnPointerExit(const engine::PointerEventData&) {
    if (*isMobileMode || isClickedOpen) return;
    // Only the flag changes. The delay in Update gives the pointer time to cross from the main
    // button to a tool.
    isOverMainComponent = false;
}

void BatchButtonClass::OnButtonEnter() {
    if (isClickedOpen) return;
    isOverAnyButton = true;
    ShowButtons();
}

void BatchButtonClass::OnButtonExit() {
    if (isClickedOpen) return;
    isOverAnyButton = false;
}

void BatchButtonClass::OnPointerClick(const engine::PointerEventData& data) {
    ClickMain(data.button == engine::MouseButton::Right);
}

void BatchButtonClass::ClickMain(bool rightButton) {
    // On a phone either button counts, elsewhere only the right one.
    if (!*isMobileMode && !rightButton) return;
    // Tools shown by hovering alone are not pinned yet, so the first click pins them and the next
    // one closes them.
    if (buttonsVisible && isClickedOpen) {
        HideButtons();
        isClickedOpen = false;
        return;
    }
    ShowButtons();
    isClickedOpen = true;
    isOverMainComponent = true;
}

void BatchButtonClass::OnBuildButtonClick() {
    HideButtons();
    // A pin left set would make the hover handlers ignore the pointer from then on.
    isClickedOpen = false;
    OpenBuildWindow();
}

void BatchButtonClass::OnDestoryButtonClick() {
    HideButtons();
    isClickedOpen = false;
    OpenDestoryWindow();
}

void BatchButtonClass::OpenBuildWindow() {
    // With the unlock level at 2, a city of level 1 is refused and one of level 2 passes.
    if (economy::CityOf(context_).NowCityLevel < BatchUnlockLevel) {
        ui::AlertWindowClass::LackOfCityLevel(context_, BatchUnlockLevel);
        return;
    }
    OpenAfterClosingAll(kToolWindows[0]);
}

void BatchButtonClass::OpenDestoryWindow() {
    if (economy::CityOf(context_).NowCityLevel < BatchUnlockLevel) {
        // The same text as the city-level refusal of batch building.
        ui::AlertWindowClass::LackOfCityLevel(context_, BatchUnlockLevel);
        return;
    }
    OpenAfterClosingAll(kToolWindows[1]);
}

void BatchButtonClass::OpenBatchMoveWindow() {
    // A pinned column would stand beside the tool's window, over its panel.
    HideButtons();
    isClickedOpen = false;
    // Tested before anything is closed, so a refusal leaves the open windows as they are.
    if (!economy::ResearchManager::ResearchFinishCheck("ExChange", economy::CityOf(context_), economy::SettingsOf(context_))) {
        ui::EventManager::AddAlert(context_, "您还没有完成交换地块研究", -1, -1, -1, "确定", false);
        return;
    }
    OpenAfterClosingAll(kToolWindows[2]);
}

void BatchButtonClass::OpenAllDestoryWindow() {
    HideButtons();
    isClickedOpen = false;
    // Opened directly, without closing the other windows first as the other tools do.
    ui::WindowTool::OpenWindow(context_, kToolWindows[3]);
}

void BatchButtonClass::OpenQuickLevelUpWindow() {
    HideButtons();
    isClickedOpen = false;
    OpenAfterClosingAll(kToolWindows[4]);
}

void BatchButtonClass::OpenAfterClosingAll(std::string_view window) {
    // The closing comes first, or it would take the newly opened window with it.
    ui::WindowTool::CloseButtonFuncStatic(context_, true);
    ui::WindowTool::OpenWindow(context_, window);
}

void BatchToolHover::OnPointerEnter(const engine::PointerEventData&) {
    // The owner is assigned just after the component is added, so it can be null until then.
    if (owner) owner->OnButtonEnter();
}

void BatchToolHover::OnPointerExit(const engine::PointerEventData&) {
    if (owner) owner->OnButtonExit();
}

}  // namespace veltrane::windows
