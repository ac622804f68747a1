/*
 * Helpers for setting text and icons on interface nodes, and a repeating refresh routine.
 */
#include "windows/window_parts.h"

#include "engine/ui/graphic.h"
#include "ui/game_object_extension.h"

namespace veltrane::windows {

// A null node is skipped, so the result of a lookup can be passed in directly.
void SetTextValue(engine::Object* node, engine::ui::TextValue value) {
    if (node) ui::GameObjectExtension::setTextValue(*node, std::move(value));
}

void SetLineIcon(engine::Object& image, const engine::Sprite* sprite) {
    ui::GameObjectExtension::setImage(image, sprite);
    auto* graphic = image.GetComponent<engine::ui::Image>();
    graphic->SetColor({1, 1, 1, sprite ? 1.0f : 0.0f});
    graphic->SetPreserveAspect(true);
}

// The loop has no exit of its own; it ends only when its owner stops the routine.
engine::Routine RefreshEvery(double seconds, std::function<void()> step) {
    for (;;) {
        step();
        co_await engine::WaitForSecondsRealtime{seconds};
    }
}

}  // namespace veltrane::windows
