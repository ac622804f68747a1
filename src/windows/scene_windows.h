#pragma once

#include <string_view>

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::windows {

// Fills the scenes' interface hooks: each scene with windows gets the interface's canvas and
// window root with the framework's dialogs, and its own windows under the root (the save window
// and the settings window on the title screen; those and the system menu in the game), opened
// through the window stack; confirmations go through the confirmation dialog, notices through
// the event queue.
void InstallSceneWindows(game::GameContext& context);

// Hidden and shown again, when shown: a window that makes itself when shown is made anew.
void RefreshWindow(game::GameContext& context, std::string_view name);

}  // namespace veltrane::windows
