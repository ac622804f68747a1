#pragma once

#include "engine/weak_ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine
namespace veltrane::state {
class GameContext;
}

namespace veltrane::windows {

// The windows shown in the current scene, in the order they were opened; the back action closes
// the last one.
struct OpenWindows {
    std::vector<std::string> names;
    engine::WeakRef<engine::Object> father;  // the scene's "WindowFatherNode"
};

// Fills the scenes' window hooks: each scene gets its windows (the save window and the settings
// window on the title screen; those and the system menu in the game), opened by name and closed
// by the back action, with a notice box and a confirmation question.
void InstallSceneWindows(state::GameContext& context);

// Shows the window of that name under the scene's window parent; false when it has none.
bool OpenWindow(state::GameContext& context, std::string_view name);
void CloseWindow(state::GameContext& context, std::string_view name);
bool IsWindowShown(state::GameContext& context, std::string_view name);
// The last window opened and still shown, or "".
std::string CurrentWindow(state::GameContext& context);
// Hidden and shown again: a window that makes itself when shown is made anew.
void RefreshWindow(state::GameContext& context, std::string_view name);

}  // namespace veltrane::windows
