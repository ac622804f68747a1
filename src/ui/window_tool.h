#pragma once

#include "engine/component.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"
#include "kit/kit.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::ui {

inline constexpr std::string_view kUICanvas = "UICanvas";
inline constexpr std::string_view kWindowFatherNode = "WindowFatherNode";
inline constexpr std::string_view kWindowTag = kit::kWindowTag;

// Makes `engine` the one whose scene objects the window stack works on.
void AttachUi(game::GameContext& context, engine::Engine& engine);
// The canvas "UICanvas" and its window root "WindowFatherNode"; null while the scene has none.
engine::Object* UiCanvas(game::GameContext& context);
engine::Object* WindowRoot(game::GameContext& context);

// The window stack: every window is a hidden child of the window root, tagged "Window" and named
// by its window name; opening shows it (it refreshes itself when shown) and lists it on the back
// stack, going back hides the top and shows (refreshes) the one below.
class WindowTool {
public:
    WindowTool() = delete;

    // The cached window of that name, else the root's child of that name; null (traced) when
    // there is none.
    static engine::Object* FindWindow(game::GameContext& context, std::string_view WindowName);
    static void OpenWindow(game::GameContext& context, std::string_view WindowName, bool AddList = true);
    static void CloseWindow(game::GameContext& context, std::string_view WindowName);
    // Lists the window unless it is the top already; does not show it.
    static void AddWindowList(game::GameContext& context, engine::Object& window);
    static void backButtonStatic(game::GameContext& context, bool RefreshUp, bool FromESC);
    // A close button's action: back, in the city the engine hosts (none hosted: nothing).
    static std::function<void()> BackButtonAction(engine::Engine& engine);
    static void CloseButtonFuncStatic(game::GameContext& context, bool CloseInfoLayer);
    static void CacheWindow(game::GameContext& context);
    // What the scene start-ups do: a new empty stack; an empty cache.
    static void ResetWindowList(game::GameContext& context);
    static void ClearWindowCache(game::GameContext& context);
    // The stack's names, each followed by "、" (also written as a trace).
    static std::string PrintWindowList(game::GameContext& context);

    // The stack's windows that still exist, bottom first; the top, or null.
    static std::vector<engine::Object*> Stack(game::GameContext& context);
    static engine::Object* Top(game::GameContext& context);
    static bool IsOpen(game::GameContext& context, std::string_view WindowName);
    // Whether the scene has the window at all (no trace when it has not): a control whose window
    // is not in the game is not offered.
    static bool Exists(game::GameContext& context, std::string_view WindowName);
};

// Window operations the scenes bind to buttons.
class WindowToolComponent final : public engine::Component {
public:
    void backButton();
    void ClickWindowCloseButton(engine::Object& window);
    // Lists and shows the window unless it is listed already; closes the mobile menu first.
    void OpenWindowByAddWindowList(engine::Object& window);
    void OpenWindowNoAddwindowList(engine::Object& window);
    void SetMobileMenuWindow(engine::Object* window);
};

// The keys and the button that go back in the scenes with windows (the title screen, the map
// scenes and the maintainers' gallery): the right button released and Backspace go back, Escape
// closes an open "SettingWindow" first, else goes back (opening the system menu when nothing is
// open), or opens "SettingWindow" when the player chose Escape for the settings only.
class WindowBackKeys final : public engine::Component {
protected:
    void Update() override;
};

}  // namespace veltrane::ui
