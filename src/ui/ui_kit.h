#pragma once

#include "engine/math.h"
#include "engine/ui/text_value.h"
#include "ui/ui_style.h"

#include <string>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace veltrane::engine

namespace veltrane::ui {

// Builders of the interface's pieces in the game's style: each makes a named node (with the
// children the windows look up by path) under `parent` and returns it, to be placed by the
// caller through its rectangle.
class UiKit {
public:
    UiKit() = delete;

    static engine::ui::RectTransform& Rect(engine::Object& node);
    // A bare node with a rectangle, stretched over its parent.
    static engine::Object& Node(engine::Engine& engine, engine::Object& parent, std::string name);
    // Placed by anchor, position and size (see RectTransform::Place).
    static engine::Object& Place(engine::Object& node, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

    static engine::Object& Panel(engine::Engine& engine, engine::Object& parent, std::string name,
                                 engine::Color color = UiStyle::kPanel);
    static engine::Object& Fill(engine::Engine& engine, engine::Object& parent, std::string name, engine::Color color);
    static engine::Object& Label(engine::Engine& engine, engine::Object& parent, std::string name,
                                 engine::ui::TextValue value, float size = UiStyle::kTextSize,
                                 engine::Color color = UiStyle::kText);
    // A button with its label in the child "Text".
    static engine::Object& Button(engine::Engine& engine, engine::Object& parent, std::string name,
                                  engine::ui::TextValue label, engine::Color color = UiStyle::kButton);
    // A box with "Background/Checkmark" and the label "Label".
    static engine::Object& Toggle(engine::Engine& engine, engine::Object& parent, std::string name,
                                  engine::ui::TextValue label);
    // "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static engine::Object& Slider(engine::Engine& engine, engine::Object& parent, std::string name, float min,
                                  float max);
    // "Label", "Arrow" and the list template "Template/Viewport/Content/Item".
    static engine::Object& Dropdown(engine::Engine& engine, engine::Object& parent, std::string name,
                                    std::vector<engine::ui::TextValue> options);
    // "Text Area/Placeholder" and "Text Area/Text".
    static engine::Object& InputField(engine::Engine& engine, engine::Object& parent, std::string name,
                                      engine::ui::TextValue placeholder);
    // "Scroll View" with "Viewport/Content" (a vertical list that grows with its lines) and
    // "Scrollbar Vertical/Sliding Area/Handle"; returns the scroll view.
    static engine::Object& ScrollView(engine::Engine& engine, engine::Object& parent, std::string name = "Scroll View");
    // A hidden window under the window root, tagged "Window": a panel "Bg" of `size` in the
    // middle, its title "Bg/Title" and the close button "Bg/CloseButton", which goes back.
    static engine::Object& Window(engine::Engine& engine, engine::Object& windowRoot, std::string name,
                                  engine::Vec2 size, engine::ui::TextValue title);
};

}  // namespace veltrane::ui
