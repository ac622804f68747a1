#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"

#include <string>
#include <string_view>

// The small help windows: the keyboard shortcuts and the help of the data view being shown.
namespace veltrane::windows {

// The shortcut window's lines, filled once when it is made.
class HotKeyWindowClass final : public engine::Component {
protected:
    void Awake() override;
};

// The data view the help window explains (LayerFatherNodeClass.ThisLayerName).
struct LayerHelpState {
    std::string ThisLayerName;
};

class LayerHelpWindowClass final : public engine::Component {
protected:
    void OnEnable() override { StartRoutine(Show()); }
    void OnDisable() override;

private:
    engine::Routine Show();
};

// Opens the help of a data view ("LandPrice", "EduLevel" ...) on the window stack: the data-view
// panel's help button.
void OpenLayerHelpWindow(game::GameContext& context, std::string_view layerName);

// Both windows under the window root.
void BuildHelpWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
