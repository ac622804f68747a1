#pragma once

#include "engine/component.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::ui {

// The component on the window root "WindowFatherNode": dims the map behind windows and, once no
// window is open, drops the selected tile (one frame after the last window closed, at once while
// the pointer is over a special panel).
class WindowFatherNodeClass final : public engine::Component {
public:
    engine::WeakRef<engine::Object> GridWindow;
    engine::WeakRef<engine::Object> BlackMask;
    engine::WeakRef<engine::Object> CopyNode;

    static void SetSpecialUI(game::GameContext& context, bool on);

protected:
    void Awake() override;
    void Update() override;

private:
    void ClearSelection();
    bool waitedAFrame_ = false;
};

// The game scene's interface roots: the desktop or the mobile one, the mobile margin, and the
// clean viewing mode with the time machine's return.
class UIManager final : public engine::Component {
public:
    engine::WeakRef<engine::Object> UIFatherNode;
    engine::WeakRef<engine::Object> UIFatherNode_Mobile;
    engine::WeakRef<engine::Object> CleanModeFatherNode;
    engine::WeakRef<engine::Object> QuickPage;
    engine::WeakRef<engine::Object> TimeMachineMask;
    engine::WeakRef<engine::Object> TransBg;
    engine::WeakRef<engine::Object> TransText;
    engine::WeakRef<engine::Object> TransText2;

    static constexpr int kReturnSteps = 125;
    static constexpr double kReturnStepSeconds = 0.005;
    static constexpr double kReturnHoldSeconds = 0.25;

    engine::Object* GetUIFatherNode() const;
    void OpenCleanMode(bool IsTimeMachine);
    void CloseCleanMode();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine ReturnFromTimeMachine();
    bool timeMachine_ = false;
};

// The mobile system menu: save, load, quit and back to the title screen.
class MobileMenuWindowClass final : public engine::Component {
protected:
    void Awake() override;
};

// The mobile system menu "MobileMenuWindow" under the window root, its four lines
// "Bg/Scroll View/Viewport/Content/{SaveGame,LoadGame,ExitGame,ReturnMainMenu}" each with its
// button "Image"; the root's window operations know it as the menu that another window opened
// through them closes.
engine::Object& BuildMobileMenuWindow(engine::Engine& engine, engine::Object& windowRoot);

}  // namespace veltrane::ui
