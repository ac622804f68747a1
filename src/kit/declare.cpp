/*
 * Turns a tree of plain descriptions into live widgets. The functions in decl only fill in
 * Declared values and touch no engine, so a tree can be put together before there is anything to
 * hang it on. Build then walks it from the top down: it makes a widget, places or sizes it, builds
 * its children inside it and hides it last if asked. Handlers come after that, bound by path
 * through OnClick, which relies on Widget to find the node.
 */
#include "kit/declare.h"

#include "engine/object.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

#include <stdexcept>

namespace veltrane::kit {

namespace decl {

namespace {

// Sets what the kinds have in common; the fields left alone keep the defaults of Declared, such as
// a size of -1 by -1 and no placement.
Declared Make(Declared::Kind kind, std::string name, std::vector<Declared> children = {}) {
    Declared declared;
    declared.kind = kind;
    declared.name = std::move(name);
    declared.children = std::move(children);
    return declared;
}

Declared Texted(Declared::Kind kind, std::string name, TextValue text) {
    Declared declared = Make(kind, std::move(name));
    declared.text = std::move(text);
    return declared;
}

}  // namespace

Declared Node(std::string name, std::vector<Declared> children) {
    return Make(Declared::Kind::Node, std::move(name), std::move(children));
}

Declared Column(std::string name, Group group, std::vector<Declared> children) {
    Declared declared = Make(Declared::Kind::Column, std::move(name), std::move(children));
    declared.group = group;
    return declared;
}

Declared Row(std::string name, Group group, std::vector<Declared> children) {
    Declared declared = Make(Declared::Kind::Row, std::move(name), std::move(children));
    declared.group = group;
    return declared;
}

Declared Fill(std::string name, engine::Color colour, std::vector<Declared> children) {
    Declared declared = Make(Declared::Kind::Fill, std::move(name), std::move(children));
    declared.colour = colour;
    return declared;
}

Declared Panel(std::string name, std::vector<Declared> children, engine::Color colour) {
    Declared declared = Make(Declared::Kind::Panel, std::move(name), std::move(children));
    declared.colour = colour;
    return declared;
}

Declared Label(std::string name, TextValue text, TextStyle style) {
    Declared declared = Texted(Declared::Kind::Label, std::move(name), std::move(text));
    declared.textStyle = style;
    return declared;
}

// No text style is taken, because the kit's Button fixes its caption's size and colour itself;
// FlatButton is the one that passes a style on.
Declared Button(std::string name, TextValue label, engine::Color colour) {
    Declared declared = Texted(Declared::Kind::Button, std::move(name), std::move(label));
    declared.colour = colour;
    return declared;
}

Declared FlatButton(std::string name, TextValue label, engine::Color colour, TextStyle text) {
    Declared declared = Texted(Declared::Kind::FlatButton, std::move(name), std::move(label));
    declared.colour = colour;
    declared.textStyle = text;
    return declared;
}

Declared Toggle(std::string name, TextValue label) {
    return Texted(Declared::Kind::Toggle, std::move(name), std::move(label));
}

Declared Switch(std::string name, TextValue label) {
    return Texted(Declared::Kind::Switch, std::move(name), std::move(label));
}

Declared Slider(std::string name, float min, float max) {
    Declared declared = Make(Declared::Kind::Slider, std::move(name));
    // The pair holds the bounds, x the lowest value and y the highest, and is unpacked in that
    // order when the slider is made.
    declared.range = {min, max};
    return declared;
}

Declared Dropdown(std::string name, std::vector<TextValue> options) {
    Declared declared = Make(Declared::Kind::Dropdown, std::move(name));
    declared.options = std::move(options);
    return declared;
}

// The placeholder travels in the text field, which for this kind is therefore not the field's
// content.
Declared InputField(std::string name, TextValue placeholder) {
    return Texted(Declared::Kind::InputField, std::move(name), std::move(placeholder));
}

Declared ScrollView(std::string name, ScrollStyle style, std::vector<Declared> children) {
    Declared declared = Make(Declared::Kind::ScrollView, std::move(name), std::move(children));
    declared.scroll = style;
    return declared;
}

}  // namespace decl

namespace {

// The widget itself, stretched over its parent; the sizes it is made with are its inner parts'.
Object& Make(engine::Engine& engine, Object& parent, const Declared& declared) {
    // A negative size means "not asked for" and must not reach a widget as a length: {-1, 60}
    // becomes {0, 60}. Only Label and FlatButton take this value, and Build settles their outer
    // size afterwards.
    const Vec2 inner{declared.size.x > 0 ? declared.size.x : 0, declared.size.y > 0 ? declared.size.y : 0};
    switch (declared.kind) {
        case Declared::Kind::Node: return Node(engine, parent, declared.name);
        case Declared::Kind::Column: return Column(engine, parent, declared.name, declared.group);
        case Declared::Kind::Row: return Row(engine, parent, declared.name, declared.group);
        case Declared::Kind::Fill: return Fill(engine, parent, declared.name, declared.colour);
        case Declared::Kind::Panel: return Panel(engine, parent, declared.name, declared.colour);
        case Declared::Kind::Label: return Label(engine, parent, declared.name, declared.text, {0, 0}, {0, 0}, inner, declared.textStyle);
        case Declared::Kind::Button: return Button(engine, parent, declared.name, declared.text, declared.colour);
        case Declared::Kind::FlatButton:
            return FlatButton(engine, parent, declared.name, declared.text, {0, 0}, {0, 0}, inner, declared.colour, declared.textStyle);
        case Declared::Kind::Toggle: return Toggle(engine, parent, declared.name, declared.text);
        case Declared::Kind::Switch: return Switch(engine, parent, declared.name, declared.text, {0, 0}, {0, 0});
        case Declared::Kind::Slider: return Slider(engine, parent, declared.name, declared.range.x, declared.range.y);
        case Declared::Kind::Dropdown: return Dropdown(engine, parent, declared.name, declared.options);
        case Declared::Kind::InputField: return InputField(engine, parent, declared.name, declared.text);
        case Declared::Kind::ScrollView: return ScrollView(engine, parent, declared.name, declared.scroll);
    }
    // Reached only by a kind outside the enumeration, since each named kind returns above; it
    // yields a bare node so that the function still returns a widget.
    return Node(engine, parent, declared.name);
}

}  // namespace

// Calls itself for each child, so a parent exists before its children and siblings are made in the
// order they were declared.
Object& Build(engine::Engine& engine, Object& parent, const Declared& declared) {
    Object& node = Make(engine, parent, declared);
    // With a placement the size is a real extent at that anchor. At's size argument replaces an
    // earlier Size, as both write the same field.
    if (declared.at) {
        Place(node, declared.at->anchor, declared.at->position, declared.size);
    } else if (declared.kind != Declared::Kind::Switch) {
        // A switch is left out because its box and caption sit at fixed offsets in the 260 by 48
        // it is made with.
        Rect(node).Stretch();
    }
    // One axis is enough to ask: {-1, 60} passes on a height of 60 and leaves the width at -1,
    // while {-1, -1} adds no layout element at all. A placed widget has already used its size
    // above.
    if (!declared.at && (declared.size.x >= 0 || declared.size.y >= 0)) Sized(node, declared.size);
    if (declared.flexible > 0) Flexible(node, declared.flexible);
    // The children of a scroll view go below its Viewport/Content, so a path to one has to name
    // those two nodes as well: "List/Viewport/Content/Line".
    Object& inside = declared.kind == Declared::Kind::ScrollView ? Content(node) : node;
    for (const Declared& child : declared.children) Build(engine, inside, child);
    // A hidden widget is still built in full, so showing it later takes no more than
    // SetActive(true).
    if (declared.hidden) node.SetActive(false);
    return node;
}

// The result is a reference to an existing node; a path that finds none throws with both the path
// and the root's name in the message.
Object& Widget(Object& root, std::string_view path) {
    Object* found = root.Find(std::string(path));
    if (!found) throw std::logic_error("no widget " + std::string(path) + " under " + root.Name());
    return *found;
}

void OnClick(Object& root, std::string_view path, std::function<void()> action) {
    // Two mistakes stop here: a path without a widget throws in Widget, and a widget without a
    // button throws in the kit's OnClick.
    OnClick(&Widget(root, path), std::move(action));
}

}  // namespace veltrane::kit
