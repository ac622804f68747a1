#pragma once

#include "windows/switch_list.h"

#include <array>

namespace veltrane::windows {

// The effect switches of the effect filter window.
inline constexpr std::array<SwitchEntry, 2> kEffectFilterSwitches{{
    {"GuihuaEffectToggle", "规划效果"},
    {"BuildEffectToggle", "建筑效果"},
}};

// The effect filter window ("EffectFliterWindow"): the whole group of effect switches on or off.
class EffectFliterWindowClass final : public SwitchListClass {
public:
    EffectFliterWindowClass(game::GameContext& context, std::function<void()> refreshGridWindow);
};

// The window on the stack, hidden, under the scene's window root.
EffectFliterWindowClass& BuildEffectFliterWindow(engine::Engine& engine, game::GameContext& context,
                                                 engine::Object& windowRoot, std::function<void()> refreshGridWindow);

// The effect page's filter button (EffectPageClass.OpenEffectFliterWindow): back when the window
// shows, else the window opens on the stack.
void OpenEffectFliterWindow(game::GameContext& context);

}  // namespace veltrane::windows
