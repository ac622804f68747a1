/*
 * Builds the common base of a window: a filling, tagged node whose first child is the shade, so
 * content added to the returned node comes after it.
 */
#include "windows/window_shell.h"

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "startup/scene_widgets.h"
#include "ui/window_tool.h"

namespace veltrane::windows {

engine::Object& WindowShell(engine::Engine& engine, engine::Object& root, std::string name) {
    engine::Object& window = startup::widgets::Fill(engine, root, std::move(name));
    window.SetTag(std::string(ui::kWindowTag));
    engine::Object& shade = startup::widgets::Fill(engine, window, "Shade");
    shade.AddComponent<engine::ui::Image>().SetColor(startup::widgets::colours::kShade);
    shade.SetTag("NoMoveAndNoClick");
    // Hidden once the shade is in place; whoever opens the window activates it.
    window.SetActive(false);
    return window;
}

}  // namespace veltrane::windows
