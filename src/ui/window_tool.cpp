/*
 * Shows, hides and stacks the game's windows, and turns the back keys into steps down that stack.
 * AttachUi comes first: the canvas and window root are looked up through the attached engine and
 * remembered in UiRoots, and window lookups fall back on them when the name cache has no live
 * entry. The stack, cache and mobile menu live in WindowStackState as weak references, so entries
 * can go empty when a scene's objects go. WindowBackKeys and the buttons lead to backButtonStatic,
 * which closes one step and passes to CloseButtonFuncStatic once nothing is left to go back to.
 */
#include "ui/window_tool.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/pointer_system.h"
#include "engine/scene_manager.h"
#include "engine/ui/input_field.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/window_ids.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "ui/event_manager.h"
#include "ui/game_log.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"

#include <algorithm>

namespace veltrane::ui {

using engine::Object;

namespace {

WindowStackState& StackOf(game::GameContext& context) { return context.Get<WindowStackState>(); }

// False as well when no engine is attached yet.
bool InGameScene(game::GameContext& context) {
    engine::Engine* engine = context.Get<UiRoots>().engine;
    return engine && engine->Scenes().ActiveSceneName() == "GameScene";
}

// The window of that name without a trace when there is none (the tooltip window is optional).
Object* QuietWindow(game::GameContext& context, std::string_view name) {
    auto& cache = StackOf(context).WindowCache;
    if (auto it = cache.find(name); it != cache.end() && it->second) return it->second.Get();
    Object* root = WindowRoot(context);
    return root ? root->Find(name) : nullptr;
}

// Takes out one entry at most: a window listed twice keeps its later entry. A window that is not
// listed leaves the list as it was.
void RemoveFirst(std::vector<engine::WeakRef<Object>>& list, const Object* window) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == window; });
    if (it != list.end()) list.erase(it);
}

// Callers that dereference back().Get() without a check rely on this having run just before.
void DropGone(std::vector<engine::WeakRef<Object>>& list) {
    std::erase_if(list, [](const auto& entry) { return !entry; });
}

// A window opened from another is drawn above it and takes the clicks its shade would take;
// the tooltip stays above everything.
void Raise(game::GameContext& context, Object& window) {
    Object* root = WindowRoot(context);
    if (!root || window.Parent() != root) return;
    window.SetAsLastSibling();
    if (Object* tips = root->Find(kit::kTipsWindow); tips && tips != &window) tips->SetAsLastSibling();
}

}  // namespace

void AttachUi(game::GameContext& context, engine::Engine& engine) {
    UiRoots& roots = context.Get<UiRoots>();
    // References found in another engine's scene are dropped so that the next lookup searches the
    // new one; attaching the same engine again keeps them.
    if (roots.engine != &engine) {
        roots.uiCanvas = {};
        roots.windowFatherNode = {};
    }
    roots.engine = &engine;
}

Object* UiCanvas(game::GameContext& context) {
    UiRoots& roots = context.Get<UiRoots>();
    // An object marked destroyed can still be reachable through its reference, so both are checked
    // before the remembered canvas is used. A failed search stores null, which makes the next call
    // search again.
    if (Object* canvas = roots.uiCanvas.Get(); canvas && !canvas->IsDestroyed()) return canvas;
    if (!roots.engine) return nullptr;
    Object* canvas = roots.engine->Find(kUICanvas);
    roots.uiCanvas = canvas;
    return canvas;
}

Object* WindowRoot(game::GameContext& context) {
    UiRoots& roots = context.Get<UiRoots>();
    if (Object* root = roots.windowFatherNode.Get(); root && !root->IsDestroyed()) return root;
    Object* canvas = UiCanvas(context);
    Object* root = canvas ? canvas->Find(kWindowFatherNode) : nullptr;
    roots.windowFatherNode = root;
    return root;
}

Object* WindowTool::FindWindow(game::GameContext& context, std::string_view WindowName) {
    auto& cache = StackOf(context).WindowCache;
    if (auto it = cache.find(WindowName); it != cache.end() && it->second) return it->second.Get();
    Object* canvas = UiCanvas(context);
    if (!canvas) {
        GameLog::OnlyPrint(context, "找不到UICanvas, 无法找到窗口: " + std::string(WindowName));
        return nullptr;
    }
    return GameObjectExtension::FindObj(context, *canvas, std::string(kWindowFatherNode) + "/" + std::string(WindowName));
}

void WindowTool::OpenWindow(game::GameContext& context, std::string_view WindowName, bool AddList) {
    // Checked before the lookup, so a refused research window is neither listed nor shown; the
    // player gets the alert instead.
    if (WindowName == kit::kResearchWindow && game::CityOf(context).GetBlockTypeRecordCount_All("ResearchLab") == 0 &&
        !game::SettingsOf(context).SkipResearch_V3) {
        EventManager::AddAlert(context, "需要先建设研究所", -1, -1, -1, "确定", true);
        return;
    }
    Object* window = FindWindow(context, WindowName);
    // A window already showing is left alone: it gets no second stack entry and is not raised.
    if (!window || window->ActiveSelf()) return;
    // Listed and raised before it is shown, so code that runs on showing already finds it on the
    // stack. With AddList false, going back does not know of the window, but closing everything
    // still hides it if it is tagged.
    if (AddList) StackOf(context).windowList.emplace_back(window);
    Raise(context, *window);
    window->SetActive(true);
}

// Unlike going back, this neither refreshes nor shows the window below, and it works on a window
// anywhere in the stack.
void WindowTool::CloseWindow(game::GameContext& context, std::string_view WindowName) {
    Object* window = FindWindow(context, WindowName);
    if (!window || !window->ActiveSelf()) return;
    window->SetActive(false);
    RemoveFirst(StackOf(context).windowList, window);
}

void WindowTool::AddWindowList(game::GameContext& context, Object& window) {
    auto& list = StackOf(context).windowList;
    // Compares with the top alone, so a window further down gets a second entry: A, B and then A
    // gives A, B, A.
    if (!list.empty() && list.back().Get() == &window) return;
    list.emplace_back(window);
    Raise(context, window);
}

// Closes one step: a page inside the grid window, else the open tutorial, else the top window.
// RefreshUp makes the window uncovered run its on-show refresh again; FromESC matters just when
// the stack is already empty.
void WindowTool::backButtonStatic(game::GameContext& context, bool RefreshUp, bool FromESC) {
    WindowStackState& stack = StackOf(context);
    UiHooks& hooks = context.Get<UiHooks>();
    DropGone(stack.windowList);
    if (stack.windowList.empty()) {
        // Windows shown without being listed can still be open here, so everything is closed
        // before Escape brings up the menu.
        CloseButtonFuncStatic(context, true);
        if (FromESC) {
            // The menu opens on the city itself: a data view the player chose goes with the panel.
            CallHook(hooks.LayerFatherNodeClass.CloseView);
            CallHook(hooks.UIClass.OpenSettingWindow);
        }
        context.Get<InputGuards>().Scrolling = false;
        return;
    }
    Object* target = stack.windowList.back().Get();
    // This window is not stepped back from: having it on top closes the whole stack.
    if (target->Name() == kit::kMoveWindow) {
        CloseButtonFuncStatic(context, true);
        return;
    }
    // An open tutorial window goes first, also when a window opened after it (a level's rewards)
    // has taken its place on the stack.
    if (CallHook(hooks.TutorialWindow.InstanceActive)) {
        if (Object* tutorial = QuietWindow(context, kit::kTutorialWindow)) {
            target = tutorial;
            // The top window may be another one that is still showing, and must not be switched
            // off and on. With tutorial, rewards on the stack, the tutorial goes and rewards
            // simply stays.
            RefreshUp = false;
        }
    }
    if (target->Name() == kit::kGridWindow) {
        // The page counts as a step of its own: the first press closes it and leaves the grid
        // window open and listed, the next closes the window.
        if (Object* page = target->Find("TrafficLinePage"); page && page->ActiveSelf()) {
            page->SetActive(false);
            CallHook(hooks.GridWindowClass.CloseTrafficLinePage);
            return;
        }
        // The hover state and its tooltip are cleared while the window is still up, so that
        // neither outlasts it.
        if (CallHook(hooks.GridWindowClass.MouseInGridWindow)) {
            CallHook(hooks.GridWindowClass.ClearMouseInGridWindow);
            stack.InSomeSpecialUI = false;
            if (Object* tips = QuietWindow(context, kit::kTipsWindow)) tips->SetActive(false);
        }
    }
    // Copied now because the checks at the end need the name after the window has been hidden and
    // unlisted.
    const std::string closed = target->Name();
    target->SetActive(false);
    RemoveFirst(stack.windowList, target);
    // Hiding a window can run its components' code, so entries may have gone empty since the first
    // pass, and the new top is dereferenced unchecked.
    DropGone(stack.windowList);
    if (!stack.windowList.empty()) {
        Object* top = stack.windowList.back().Get();
        // Showing a window that is already active changes nothing; switching it off first is what
        // makes it refresh.
        if (RefreshUp) top->SetActive(false);
        top->SetActive(true);
        return;
    }
    // Closing everything would also take down the layer display, so these two windows close
    // without it, as does any last window while the player is in a layer they clicked.
    if (closed == kit::kLayerHelpWindow || closed == kit::kTutorialWindow) return;
    if (CallHook(hooks.LayerFatherNodeClass.IsInLayer) && CallHook(hooks.LayerFatherNodeClass.PlayerClickLayer)) return;
    CloseButtonFuncStatic(context, true);
}

// Hides the windows whether or not they are on the stack. CloseInfoLayer then decides the layer
// display: true takes it down, false draws the last layer again if one is still in use.
void WindowTool::CloseButtonFuncStatic(game::GameContext& context, bool CloseInfoLayer) {
    UiHooks& hooks = context.Get<UiHooks>();
    WindowStackState& stack = StackOf(context);
    // While a new city is still unnamed and the naming page is current, nothing is closed and the
    // stack stays as it is. Without a game manager the check is passed over.
    if (game::GameManager* manager = context.Find<game::GameManager>();
        manager && !game::CityOf(context).HaveNameCity && CallHook(hooks.RenameWindowClass.IsCurrentPage)) {
        GameLog::OnlyPrint(context, "新城市命名中，关闭所有窗口被禁止了");
        return;
    }
    if (Object* root = WindowRoot(context)) {
        for (Object* window : root->Children()) {
            if (!window->CompareTag(kWindowTag)) continue;
            // Tagged panes directly inside a window are hidden too, so it does not reopen with an
            // old pane showing. Panes nested deeper are not reached.
            for (Object* pane : window->Children()) {
                if (pane->CompareTag(kWindowTag)) pane->SetActive(false);
            }
            window->SetActive(false);
        }
        stack.windowList = {};
    }
    stack.InSomeSpecialUI = false;
    // What follows concerns the city's layers, tooltip and copy nodes, which other scenes skip.
    if (!InGameScene(context)) return;
    if (CloseInfoLayer) {
        CallHook(hooks.LayerFatherNodeClass.OuterFoceUnDisplayLayerInfo, true);
    } else {
        const std::string last = CallHook(hooks.LayerFatherNodeClass.LastLayerName);
        GameLog::OnlyPrint(context, "LayerFatherNodeClass.LastLayerName " + last);
        if (!last.empty() && CallHook(hooks.LayerFatherNodeClass.IsInLayer)) {
            CallHook(hooks.LayerFatherNodeClass.RedisplayLayer, last);
        }
    }
    // The loop above passes over untagged children, so the tooltip window is hidden by name.
    if (Object* tips = QuietWindow(context, kit::kTipsWindow); tips && tips->ActiveSelf()) tips->SetActive(false);
    CallHook(hooks.CopyNodeManager.SetUnActiveAllNode, false);
}

void WindowTool::CacheWindow(game::GameContext& context) {
    auto& cache = StackOf(context).WindowCache;
    // Emptied before the root is looked up, so without a root the cache ends empty rather than
    // holding an earlier scene's windows.
    cache.clear();
    Object* root = WindowRoot(context);
    if (!root) return;
    for (Object* window : root->Children()) {
        if (window->CompareTag(kWindowTag)) cache.emplace(window->Name(), window);
    }
}

void WindowTool::ResetWindowList(game::GameContext& context) { StackOf(context).windowList = {}; }

void WindowTool::ClearWindowCache(game::GameContext& context) { StackOf(context).WindowCache.clear(); }

std::string WindowTool::PrintWindowList(game::GameContext& context) {
    std::string line;
    for (Object* window : Stack(context)) line += window->Name() + "、";
    GameLog::OnlyPrint(context, line);
    return line;
}

// Skips empty entries without removing them from the stack. The pointers are plain ones, meant for
// use at once and not for keeping.
std::vector<Object*> WindowTool::Stack(game::GameContext& context) {
    std::vector<Object*> windows;
    for (const auto& entry : StackOf(context).windowList) {
        if (entry) windows.push_back(entry.Get());
    }
    return windows;
}

Object* WindowTool::Top(game::GameContext& context) {
    const auto windows = Stack(context);
    return windows.empty() ? nullptr : windows.back();
}

// Looks at the window's own active flag, not the stack, so a window shown without being listed
// counts as open.
bool WindowTool::IsOpen(game::GameContext& context, std::string_view WindowName) {
    Object* window = QuietWindow(context, WindowName);
    return window && window->ActiveSelf();
}

bool WindowTool::Exists(game::GameContext& context, std::string_view WindowName) {
    return !WindowName.empty() && QuietWindow(context, WindowName);
}

std::function<void()> WindowTool::BackButtonAction(engine::Engine& engine) {
    // The hosted context is looked up at each click, so a button made earlier acts on whatever
    // city is hosted by then. The engine is held by reference and must outlive the action.
    return [&engine] {
        if (auto* context = dynamic_cast<game::GameContext*>(engine.Hosted())) backButtonStatic(*context, true, false);
    };
}

void WindowToolComponent::backButton() { WindowTool::backButtonStatic(game::ContextOf(*this), true, false); }

// The argument is not used: what closes is decided by the stack, not by which window the button
// sits on.
void WindowToolComponent::ClickWindowCloseButton(Object&) { backButton(); }

void WindowToolComponent::OpenWindowByAddWindowList(Object& window) {
    game::GameContext& context = game::ContextOf(*this);
    WindowStackState& stack = StackOf(context);
    auto listed = [&](const Object* w) {
        return std::any_of(stack.windowList.begin(), stack.windowList.end(), [&](const auto& e) { return e.Get() == w; });
    };
    if (listed(&window)) return;
    // The menu leaves the stack before the window joins it, so going back skips it: city, menu
    // becomes city, window.
    Object* menu = stack.MobileMenuWindow.Get();
    if (menu && menu != &window && listed(menu)) {
        RemoveFirst(stack.windowList, menu);
        menu->SetActive(false);
    }
    stack.windowList.emplace_back(window);
    Raise(context, window);
    window.SetActive(true);
}

// The window is listed here as well; the difference from OpenWindowByAddWindowList is that an open
// mobile menu stays shown and listed beneath it.
void WindowToolComponent::OpenWindowNoAddwindowList(Object& window) {
    game::GameContext& context = game::ContextOf(*this);
    WindowStackState& stack = StackOf(context);
    for (const auto& entry : stack.windowList) {
        if (entry.Get() == &window) return;
    }
    stack.windowList.emplace_back(window);
    Raise(context, window);
    window.SetActive(true);
}

void WindowToolComponent::SetMobileMenuWindow(Object* window) {
    StackOf(game::ContextOf(*this)).MobileMenuWindow = window;
}

void WindowBackKeys::Update() {
    const engine::InputState& input = Host().Input();
    game::GameContext& context = game::ContextOf(*this);
    // Backspace and Escape belong to the field being typed in.
    const engine::Object* focused = Host().Pointer().Focused();
    const bool typing = focused && focused->GetComponent<engine::ui::InputField>();
    // The right button goes back even while a field has the focus; just the two keys are held back
    // by typing.
    if (input.GetMouseButtonUp(engine::MouseButton::Right) || (!typing && input.GetKeyDown(engine::Key::Backspace))) {
        WindowTool::backButtonStatic(context, true, false);
    } else if (!typing && input.GetKeyDown(engine::Key::Escape)) {
        // Tested before the ESCOnlySetting choice, so under either choice a second Escape closes
        // the settings instead of trying to open them again.
        if (WindowTool::IsOpen(context, kit::kSettingWindow)) {
            WindowTool::CloseWindow(context, kit::kSettingWindow);
        } else if (game::SettingsOf(context).ESCOnlySetting) {
            WindowTool::OpenWindow(context, kit::kSettingWindow, true);
        } else {
            WindowTool::backButtonStatic(context, true, true);
        }
    }
}

}  // namespace veltrane::ui
