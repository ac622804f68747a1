#pragma once

#include "engine/math.h"
#include "engine/ui/text_value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {
class Engine;
struct Sprite;
class Object;
namespace ui {
class Button;
class Dropdown;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace veltrane::engine

// The building blocks the scenes and windows lay out their nodes with: the same look for every
// panel, label and button, named as the game finds them by path.
namespace veltrane::startup::widgets {

namespace colours {
inline constexpr engine::Color kBackdrop{0.11f, 0.16f, 0.22f, 1};
inline constexpr engine::Color kPanel{0.93f, 0.94f, 0.95f, 1};
inline constexpr engine::Color kPanelDark{0.17f, 0.23f, 0.30f, 1};
inline constexpr engine::Color kButton{0.25f, 0.47f, 0.71f, 1};
inline constexpr engine::Color kButtonLight{0.85f, 0.88f, 0.91f, 1};
inline constexpr engine::Color kHighlight{0.33f, 0.69f, 0.93f, 1};
inline constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline constexpr engine::Color kText{0.12f, 0.14f, 0.17f, 1};
inline constexpr engine::Color kTextLight{1, 1, 1, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.55f};
}  // namespace colours

// A canvas of the reference size 1920x1080 scaled with the screen.
engine::Object& MakeCanvas(engine::Engine& engine, std::string name = "UICanvas", int sortOrder = 0);
// A node whose top-left corner sits at `position` from an anchor point of its parent.
engine::Object& Node(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                     engine::Vec2 position, engine::Vec2 size);
// A node stretched over its parent.
engine::Object& Fill(engine::Engine& engine, engine::Object& parent, std::string name);
engine::Object& Panel(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, engine::Color colour);
engine::ui::Text& Label(engine::Engine& engine, engine::Object& parent, std::string name, engine::ui::TextValue value,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize = 30,
                        engine::Color colour = colours::kText, engine::Vec2 alignment = {0.5f, 0.5f});
// A button with its label in a child "Text".
engine::ui::Button& TextButton(engine::Engine& engine, engine::Object& parent, std::string name,
                               engine::ui::TextValue label, engine::Vec2 anchor, engine::Vec2 position,
                               engine::Vec2 size, std::function<void()> onClick,
                               engine::Color colour = colours::kButton, engine::Color textColour = colours::kTextLight);
// "Scroll View/Viewport/Content": a clipped vertical list whose content grows with its lines.
engine::Object& ScrollList(engine::Engine& engine, engine::Object& parent, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, float spacing = 6);
// A list line: a button with a highlight image and the two labels "WhiteText" (selected) and
// "BlackText", shown unselected.
engine::ui::Button& ListLine(engine::Engine& engine, engine::Object& content, std::string name,
                             engine::ui::TextValue label, std::function<void()> onClick, float height = 64);
void SetLineSelected(engine::Object& line, bool selected);
// A facts row: "Key" (a text key) and "Value" (as written).
engine::Object& InfoRow(engine::Engine& engine, engine::Object& content, std::string name, std::string key,
                        engine::ui::TextValue value);
// A slider over a track with a fill.
engine::ui::Slider& TrackSlider(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size);
// A dropdown with its caption and list template.
engine::ui::Dropdown& ListDropdown(engine::Engine& engine, engine::Object& parent, std::string name,
                                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A switch: a box with its state picture "Image" and the label beside it.
engine::ui::Button& Switch(engine::Engine& engine, engine::Object& parent, std::string name,
                           engine::ui::TextValue label, engine::Vec2 anchor, engine::Vec2 position,
                           std::function<void()> onClick);
void ShowSwitch(engine::Object& switchObject, bool on);

// The sprite of a PNG file (a screenshot beside a save or a player map), kept under its path;
// none, with a line, when the file is missing or no PNG.
const engine::Sprite* LoadTextureFromFile(engine::Engine& engine, const std::string& path);

// Every child of `parent` destroyed (lines of a list made again).
void DestroyChildren(engine::Engine& engine, engine::Object& parent);

}  // namespace veltrane::startup::widgets
