#pragma once

#include "engine/math.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_value.h"
#include "kit/style.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
struct Sprite;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace veltrane::engine

// The one widget kit of the scenes and windows. Each builder makes a named node (with the children
// the game looks up by path) under `parent` and returns it. A window is declared as groups of
// widgets (Column, Row) that place their children, or as widgets placed by anchor; its handlers
// are bound afterwards by the widgets' names (OnClick, SetText).
namespace veltrane::kit {

using engine::Object;
using engine::Vec2;
using engine::ui::TextValue;

// The tag of every window of the window stack.
inline constexpr std::string_view kWindowTag = "Window";

// --- Placing -------------------------------------------------------------------------------------

engine::ui::RectTransform& Rect(Object& node);
// A bare node stretched over its parent.
Object& Node(engine::Engine& engine, Object& parent, std::string name);
// A bare node of `size` whose point `anchor` (0..1 of the node) sits at `position` from the same
// point of its parent: anchor (0, 0) with position (10, 20) puts its top-left corner 10 right and
// 20 down from the parent's.
Object& Node(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
Object& Place(Object& node, Vec2 anchor, Vec2 position, Vec2 size);
// A canvas of the reference size 1920x1080, scaled with the screen.
Object& Canvas(engine::Engine& engine, std::string name = "UICanvas", int sortOrder = 0);

// --- Layout groups -------------------------------------------------------------------------------

// How a group places its children: `spacing` apart inside `padding`, along the line at each
// child's preferred size; across it every child takes the group's width (or height) when `fill`,
// else its own, set by `align` (0..1, (0, 0) top-left), which also places a run shorter than the
// group.
struct Group {
    float spacing = 0;
    engine::ui::Padding padding{};
    Vec2 align{0, 0};
    bool fill = true;
};
// Children one below the other.
Object& Column(engine::Engine& engine, Object& parent, std::string name, Group group = {});
// Children side by side.
Object& Row(engine::Engine& engine, Object& parent, std::string name, Group group = {});
// An existing node made a column or a row (its children keep the names the game finds them by).
Object& ArrangeColumn(Object& node, Group group = {});
Object& ArrangeRow(Object& node, Group group = {});
// The size the node asks of its group (a value below 0 leaves that measure to its content).
Object& Sized(Object& node, Vec2 size);
// The node takes a share of the room its group has left along the line.
Object& Flexible(Object& node, float weight = 1);

// --- Surfaces and texts --------------------------------------------------------------------------

// A panel of the game's paper shape.
Object& Panel(engine::Engine& engine, Object& parent, std::string name, engine::Color color = Style::kPanel);
// A plain rectangle of one colour, stretched over its parent or placed.
Object& Fill(engine::Engine& engine, Object& parent, std::string name, engine::Color color);
Object& Fill(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
             engine::Color color);

// How a placed label writes: its size, colour and alignment (0..1, (0.5, 0.5) centred); with
// `fit` a text too long for the label shrinks down to half the size.
struct TextStyle {
    float size = Style::kTextSize;
    engine::Color colour = Style::kText;
    Vec2 align{0.5f, 0.5f};
    bool fit = false;
};
// A label stretched over its parent, its text at the left, middle.
Object& Label(engine::Engine& engine, Object& parent, std::string name, TextValue value,
              float size = Style::kTextSize, engine::Color color = Style::kText);
Object& Label(engine::Engine& engine, Object& parent, std::string name, TextValue value, Vec2 anchor, Vec2 position,
              Vec2 size, TextStyle style = {});

// --- Controls ------------------------------------------------------------------------------------

// A button of the game's rounded shape, its label in the child "Text".
Object& Button(engine::Engine& engine, Object& parent, std::string name, TextValue label,
               engine::Color color = Style::kButton);
// A centred text that shrinks to fit its label, white unless told.
constexpr TextStyle Fitted(float size, engine::Color colour = Style::kTextOnDark) {
    return {.size = size, .colour = colour, .fit = true};
}
// The caption of a flat button: white on the game's blue, dark on a light button.
// A fitted text at the left, in the middle of its height: the lines of a list.
constexpr TextStyle FittedLeft(float size, engine::Color colour = Style::kText) {
    return {.size = size, .colour = colour, .align = {0, 0.5f}, .fit = true};
}
inline constexpr TextStyle kButtonText = Fitted(32);
inline constexpr TextStyle kDarkButtonText = Fitted(32, Style::kText);
// A flat button of one colour, its label in the child "Text" (shrinking to fit, down to half of
// `text.size`), placed.
Object& FlatButton(engine::Engine& engine, Object& parent, std::string name, TextValue label, Vec2 anchor,
                   Vec2 position, Vec2 size, engine::Color color = Style::kButton, TextStyle text = kButtonText);
// A box with "Background/Checkmark" and the label "Label".
Object& Toggle(engine::Engine& engine, Object& parent, std::string name, TextValue label);
// A switch drawn flat: a box "Box" with its state picture "Box/Image" and the label "Text" beside
// it; ShowSwitch shows the state.
Object& Switch(engine::Engine& engine, Object& parent, std::string name, TextValue label, Vec2 anchor,
               Vec2 position);
void ShowSwitch(Object& switchObject, bool on);
// "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
Object& Slider(engine::Engine& engine, Object& parent, std::string name, float min, float max);
// A flat slider: a track with its fill "Fill" and no handle, from 0 to 1, placed.
Object& TrackSlider(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// "Label", "Arrow" and the list template "Template/Viewport/Content/Item".
Object& Dropdown(engine::Engine& engine, Object& parent, std::string name, std::vector<TextValue> options);
// A flat dropdown: the caption "Label" and the template "Template/Viewport/Content/Item", placed.
Object& ListDropdown(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// "Text Area/Placeholder" and "Text Area/Text".
Object& InputField(engine::Engine& engine, Object& parent, std::string name, TextValue placeholder);

// --- Lists ---------------------------------------------------------------------------------------

// How a scroll view looks: framed (the game's inset well with a vertical scrollbar) or a light
// see-through sheet; its content is a column of lines `spacing` apart inside `padding`.
struct ScrollStyle {
    bool framed = true;
    float spacing = 4;
    engine::ui::Padding padding{4, 4, 4, 4};
};
// "Scroll View" with "Viewport/Content", a column that grows with its lines (and, framed,
// "Scrollbar Vertical/Sliding Area/Handle"), over the engine's scroll rect; returns the view.
Object& ScrollView(engine::Engine& engine, Object& parent, std::string name = "Scroll View", ScrollStyle style = {});
// The column of lines of a scroll view.
Object& Content(Object& scrollView);
// A list line: a button with a highlight and the two labels "WhiteText" (chosen) and
// "BlackText", shown not chosen.
Object& ListLine(engine::Engine& engine, Object& content, std::string name, TextValue label, float height = 64);
void SetLineSelected(Object& line, bool selected);
// A facts line: "Key" (a text key) and "Value" (as written).
Object& InfoRow(engine::Engine& engine, Object& content, std::string name, std::string key, TextValue value);

// --- Windows -------------------------------------------------------------------------------------

// A hidden window under the window root, tagged "Window": a panel "Bg" of `size` in the middle,
// its title "Bg/Title" and the close button "Bg/CloseButton", which runs `onClose`.
Object& Window(engine::Engine& engine, Object& windowRoot, std::string name, Vec2 size, TextValue title,
               std::function<void()> onClose);
// A hidden window stretched over the window root, tagged "Window", over a shade that dims the game
// and keeps the pointer off the map while it is shown.
Object& ShadedWindow(engine::Engine& engine, Object& windowRoot, std::string name);

// --- Handlers and changing texts ----------------------------------------------------------------

// Replaces the button's click actions by this one: one press runs one action for what is shown.
// A null node or one without a button is a fault of the window's code and throws.
void OnClick(Object* node, std::function<void()> action);
// Writes the text of the label (or of a button's "Text" child); false when there is no label.
bool SetText(Object* node, std::string_view text);
// A fixed text by its text key, translated again when the language changes.
void SetTextKey(Object* node, std::string_view key);
void SetTextColour(Object* node, engine::Color colour);
void SetColour(Object* node, engine::Color colour);
// No graphic of the node or below it takes the pointer: a notice that shows over the windows and
// goes by itself leaves their clicks to them, and to the map.
void LetPointerThrough(Object& node);
// Destroys every child of the node (the lines of a list made again).
void ClearChildren(engine::Engine& engine, Object& node);

// The sprite of a PNG file (a screenshot beside a save or a player map), kept under its path;
// none, with a line, when the file is missing or no PNG.
const engine::Sprite* LoadTextureFromFile(engine::Engine& engine, const std::string& path);

}  // namespace veltrane::kit
