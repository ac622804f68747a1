/*
 * Each frame the window root counts its open windows and keeps the count in WindowStackState, so
 * that it can tell when the last one has just closed and then clear the selection and the dark
 * masks. UIManager shows the desktop or the mobile root by the platform switch, and swaps that
 * root with the clean mode's root; leaving the time machine does this swap at the end of a timed
 * fade. The mobile menu is built first and its buttons are bound afterwards by path, so the names
 * used in both places must agree. Calls to other systems go through the hooks in UiHooks.
 */
#include "ui/ui_manager.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "ui/confirm_window.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"
#include "view/city_view.h"

#include <cmath>

namespace veltrane::ui {

using engine::Object;

// The flag is shared through the context and read by Update: while it is set, an empty window
// stack clears the selection without the frame of delay.
void WindowFatherNodeClass::SetSpecialUI(game::GameContext& context, bool on) {
    context.Get<WindowStackState>().InSomeSpecialUI = on;
}

void WindowFatherNodeClass::Awake() {
    game::GameContext& context = game::ContextOf(*this);
    AttachUi(context, Host());
    context.Get<UiRoots>().windowFatherNode = Owner();
}

// Example: one window closes. On the first frame the count is 0 but LastWindowCount is still 1, so
// waitedAFrame_ is set and nothing is cleared. On the next frame ClearSelection runs and sets
// LastWindowCount to 0. From then on, ClearSelection runs on each frame until a window opens, so
// what it calls must bear being repeated.
void WindowFatherNodeClass::Update() {
    game::GameContext& context = game::ContextOf(*this);
    UiHooks& hooks = context.Get<UiHooks>();
    WindowStackState& stack = context.Get<WindowStackState>();
    // The flag is dropped before the clearing, so one wait gives one delayed clear; this frame
    // neither shows a mask nor counts windows.
    if (waitedAFrame_) {
        waitedAFrame_ = false;
        ClearSelection();
        return;
    }
    // A data view darkens the map beneath its layer, not the interface over it.
    if (CallHook(hooks.LayerFatherNodeClass.IsInLayer)) {
        if (view::CityView* map = view::CityView::Of(context)) map->ShowBlackMask(true);
    }
    if (Object* mask = BlackMask.Get(); mask && CallHook(hooks.SelectRangeWindowClass.InSelectRangeWindow)) {
        mask->SetActive(true);
    }
    // Only direct children with the window tag count. A window placed deeper, or one without the
    // tag, does not keep the selection alive.
    int open = 0;
    for (Object* window : Owner().Children()) {
        if (window->CompareTag(kWindowTag) && window->ActiveSelf()) ++open;
    }
    if (open > 0) {
        stack.LastWindowCount = open;
        return;
    }
    // LastWindowCount stays as it is during the wait; ClearSelection resets it on the next frame.
    if (!stack.InSomeSpecialUI && stack.LastWindowCount >= 1) {
        waitedAFrame_ = true;
        return;
    }
    ClearSelection();
}

// The masks stay up while a data layer is shown or the grid window is active, since both still
// need the darkened map. The selection and the flags are cleared in either case. Asking
// BlackMaskShown first avoids switching the map's mask off again on each idle frame.
void WindowFatherNodeClass::ClearSelection() {
    game::GameContext& context = game::ContextOf(*this);
    UiHooks& hooks = context.Get<UiHooks>();
    Object* grid = GridWindow.Get();
    if (!CallHook(hooks.LayerFatherNodeClass.IsInLayer) && !(grid && grid->ActiveSelf())) {
        if (Object* mask = BlackMask.Get()) mask->SetActive(false);
        if (view::CityView* map = view::CityView::Of(context); map && map->BlackMaskShown()) map->ShowBlackMask(false);
    }
    CallHook(hooks.Selection.ClearSelection);
    CallHook(hooks.NoneGuihuaWindowClass.ClearGuihuaFlags);
    context.Get<WindowStackState>().LastWindowCount = 0;
}

// The result is null when the chosen root's reference is empty, so callers test it before use.
Object* UIManager::GetUIFatherNode() const {
    return game::ContextOf(*this).Get<game::PlatformSwitches>().IsMobile ? UIFatherNode_Mobile.Get() : UIFatherNode.Get();
}

void UIManager::Awake() {
    const bool mobile = game::ContextOf(*this).Get<game::PlatformSwitches>().IsMobile;
    if (Object* root = UIFatherNode_Mobile.Get()) root->SetActive(mobile);
    if (Object* root = UIFatherNode.Get()) root->SetActive(!mobile);
}

// The flag is read but not reset here, so the margin is applied on each frame while it is set. A
// margin of 20 gives the offsets (20, 20) and (-20, -20), which move the two opposite corners
// inward by the same amount.
void UIManager::Update() {
    game::GameContext& context = game::ContextOf(*this);
    if (!context.Get<WindowStackState>().IsUIMarginChanged) return;
    Object* root = UIFatherNode_Mobile.Get();
    auto* rect = root ? root->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    const float m = game::SettingsOf(context).UIMargin;
    rect->SetOffsets({m, m}, {-m, -m});
}

void UIManager::OpenCleanMode(bool IsTimeMachine) {
    game::GameContext& context = game::ContextOf(*this);
    UiHooks& hooks = context.Get<UiHooks>();
    // Kept for CloseCleanMode, which takes no argument and chooses its way back from this value.
    timeMachine_ = IsTimeMachine;
    CallHook(hooks.WatchModeFatherNodeClass.SetIsTimeMachine, IsTimeMachine);
    if (IsTimeMachine) {
        // Without tile data there is nothing to show, so this leaves before any window is closed
        // or any root is hidden.
        if (game::CityOf(context).SimpleTileDataDict->empty()) return;
    } else if (Object* quick = QuickPage.Get()) {
        quick->SetActive(false);
    }
    WindowTool::CloseButtonFuncStatic(context, true);
    if (Object* root = GetUIFatherNode()) root->SetActive(false);
    if (Object* clean = CleanModeFatherNode.Get()) clean->SetActive(true);
    if (!IsTimeMachine) CallHook(hooks.BlockManager.Update);
}

void UIManager::CloseCleanMode() {
    game::GameContext& context = game::ContextOf(*this);
    // The routine restores the roots itself once the fade is over; doing it here as well would
    // show the interface before the fade has run.
    if (timeMachine_) {
        StartRoutine(ReturnFromTimeMachine());
        return;
    }
    if (Object* root = GetUIFatherNode()) root->SetActive(true);
    if (Object* clean = CleanModeFatherNode.Get()) clean->SetActive(false);
    CallHook(context.Get<UiHooks>().BlockManager.Update);
}

// Runs across many frames: 125 steps of 0.005 seconds ask for 0.625 seconds, then 0.25 more are
// held. The nodes are fetched again from their weak references after each wait, because a node may
// be destroyed in between.
engine::Routine UIManager::ReturnFromTimeMachine() {
    game::GameContext& context = game::ContextOf(*this);
    const std::string returning = localisation::LanguageOf(context).trans("正在返回主线世界");
    if (Object* second = TransText2.Get()) second->SetActive(false);
    Object* bg = TransBg.Get();
    if (bg) {
        bg->SetActive(true);
        GameObjectExtension::setImageColor(*bg, {0, 0, 0, 0});
    }
    // The cast to float keeps the division from truncating to 0. At i = 62 the alpha is 0.496 and
    // the text shows 49%; the last step, i = 124, gives 0.992 and 99%, so 100% is never shown.
    for (int i = 0; i < kReturnSteps; ++i) {
        if (Object* fade = TransBg.Get()) GameObjectExtension::setImageColor(*fade, {0, 0, 0, float(i) / kReturnSteps});
        if (Object* text = TransText.Get()) {
            const int percent = static_cast<int>(std::floor(float(i) / kReturnSteps * 100));
            GameObjectExtension::setText(*text, returning + "(" + std::to_string(percent) + "%)");
        }
        co_await engine::WaitForSeconds{kReturnStepSeconds};
    }
    co_await engine::WaitForSeconds{kReturnHoldSeconds};
    if (Object* mask = TimeMachineMask.Get()) mask->SetActive(false);
    if (Object* fade = TransBg.Get()) fade->SetActive(false);
    if (Object* root = GetUIFatherNode()) root->SetActive(true);
    if (Object* clean = CleanModeFatherNode.Get()) clean->SetActive(false);
    // Called last, when the normal root is back and the clean root is hidden.
    CallHook(context.Get<UiHooks>().TutorialManager.Switch_CloseTimeMachine);
}

void MobileMenuWindowClass::Awake() {
    engine::Engine* engine = &Host();
    Object& menu = Owner();
    // A path that finds no image or no button is skipped, leaving that line without an action. The
    // listener outlives Awake, so it copies the action and the engine pointer and looks up the
    // game context at the click; if the engine hosts something else then, the click does nothing.
    auto bind = [&](const char* path, std::function<void(game::GameContext&)> action) {
        Object* image = menu.Find(std::string("Bg/Scroll View/Viewport/Content/") + path + "/Image");
        if (!image) return;
        if (auto* button = GameObjectExtension::GetButton(*image)) {
            button->onClick().AddListener([engine, action] {
                if (auto* context = dynamic_cast<game::GameContext*>(engine->Hosted())) action(*context);
            });
        }
    };
    engine::WeakRef<Object> self(menu);
    // Makes the handler for both save entries. The load flag is set before the window opens, so
    // that the window can read its mode while opening. The menu is held weakly, because the
    // handler may run when the menu is already gone.
    auto openSaves = [self](bool load) {
        return [self, load](game::GameContext& context) {
            CallHook(context.Get<UiHooks>().SaveAndLoadWindow.SetIsLoadGame, load);
            WindowTool::OpenWindow(context, kit::kSaveAndLoadWindow, true);
            if (Object* m = self.Get()) m->SetActive(false);
        };
    };
    bind("SaveGame", openSaves(false));
    bind("LoadGame", openSaves(true));
    bind("ExitGame", [](game::GameContext& context) { ConfirmWindowClass::Ask(context, NeedConfirmEnum::QuitGame); });
    bind("ReturnMainMenu",
         [](game::GameContext& context) { ConfirmWindowClass::Ask(context, NeedConfirmEnum::SwitchToCover); });
}

Object& BuildMobileMenuWindow(engine::Engine& engine, Object& windowRoot) {
    Object& window = kit::Window(engine, windowRoot, std::string(kit::kMobileMenuWindow), {640, 620}, engine::ui::TextValue::Key("设置"),
                                 WindowTool::BackButtonAction(engine));
    // Relies on the window builder having made "Bg" and the scroll view having made
    // "Viewport/Content"; neither lookup is tested.
    Object& list = kit::Place(kit::ScrollView(engine, *window.Find("Bg")), {0, 0}, {20, 84}, {600, 516});
    Object& content = *list.Find("Viewport/Content");
    // The first of each pair is the node name that the component's Awake looks up, the second is
    // the text key. Renaming a node here without changing Awake leaves its button dead.
    const std::pair<const char*, const char*> lines[] = {
        {"SaveGame", "保存游戏"}, {"LoadGame", "读取游戏"}, {"ExitGame", "退出游戏"}, {"ReturnMainMenu", "返回标题"}};
    for (const auto& [name, key] : lines) {
        Object& line = kit::Place(kit::Node(engine, content, name), {0, 0}, {0, 0}, {560, 96});
        kit::Rect(kit::Button(engine, line, "Image", engine::ui::TextValue::Key(key))).Stretch(0, 6, 0, 6);
    }
    // Added after the lines, because Awake binds only the buttons it can find.
    window.AddComponent<MobileMenuWindowClass>();
    Object* holder = &windowRoot;
    // An existing component on the root is reused, so building the menu does not add a second one.
    auto* tools = holder->GetComponent<WindowToolComponent>();
    if (!tools) tools = &holder->AddComponent<WindowToolComponent>();
    tools->SetMobileMenuWindow(&window);
    return window;
}

}  // namespace veltrane::ui
