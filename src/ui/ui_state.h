#pragma once

#include "engine/math.h"
#include "engine/weak_ref.h"
#include "state/sub_records.h"
#include "state/value_kinds.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
struct Sprite;
}  // namespace veltrane::engine

namespace veltrane::ui {

// The interface of the running scene: its engine and the canvas that holds the windows. Set by
// the window root when it is made (and by the scenes that build an interface); the canvas and the
// root are found by name when the weak references are empty.
struct UiRoots {
    engine::Engine* engine = nullptr;
    engine::WeakRef<engine::Object> uiCanvas;
    engine::WeakRef<engine::Object> windowFatherNode;
};

// The window stack (WindowTool's state) and the window root's.
struct WindowStackState {
    // The back stack; the top is the last entry.
    std::vector<engine::WeakRef<engine::Object>> windowList;
    std::map<std::string, engine::WeakRef<engine::Object>, std::less<>> WindowCache;
    engine::WeakRef<engine::Object> MobileMenuWindow;
    // The pointer is over a special panel or the tile window.
    bool InSomeSpecialUI = false;
    int LastWindowCount = 0;
    // Apply SystemData.UIMargin to the mobile root.
    bool IsUIMarginChanged = false;
};

// The event queue's gate and the alert box (EventManager, AlertWindowClass).
struct EventState {
    bool IsEventing = false;
    bool IsInThisWindow = false;
    engine::WeakRef<engine::Object> ThisObj;
    state::Ref<state::EventData> ThisEventData;
    // The level-up and task-finished animation window (EventManager.CityLevelUpWindow).
    engine::WeakRef<engine::Object> CityLevelUpWindow;
};

// The input guards other parts read (GlobalInputFocus, ScrollViewClass, MoveBlockClass) and the
// on-screen debug text (MobileTextClass).
struct InputGuards {
    bool IsTyping = false;
    bool Scrolling = false;
    bool Draging = false;
    engine::Vec2 Vector3Gap;
    std::string MobileText;
    engine::WeakRef<engine::Object> CopyNodeObj;
};

// Sprites found by name, kept for the run (ImageCache): a name not found stays not found.
struct ImageCacheState {
    std::map<std::string, const engine::Sprite*, std::less<>> IconName_Sprite_Dic;
    std::map<std::string, const engine::Sprite*, std::less<>> Building_Sprite_Dic;
    std::map<std::string, const engine::Sprite*, std::less<>> MapSpriteName_Sprite_Dic;
};

}  // namespace veltrane::ui
