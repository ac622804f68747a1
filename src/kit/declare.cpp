#include "kit/declare.h"

#include "engine/object.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

#include <stdexcept>

namespace veltrane::kit {

namespace decl {

namespace {

Spec Make(Spec::Kind kind, std::string name, std::vector<Spec> children = {}) {
    Spec spec;
    spec.kind = kind;
    spec.name = std::move(name);
    spec.children = std::move(children);
    return spec;
}

Spec Texted(Spec::Kind kind, std::string name, TextValue text) {
    Spec spec = Make(kind, std::move(name));
    spec.text = std::move(text);
    return spec;
}

}  // namespace

Spec Node(std::string name, std::vector<Spec> children) {
    return Make(Spec::Kind::Node, std::move(name), std::move(children));
}

Spec Column(std::string name, Group group, std::vector<Spec> children) {
    Spec spec = Make(Spec::Kind::Column, std::move(name), std::move(children));
    spec.group = group;
    return spec;
}

Spec Row(std::string name, Group group, std::vector<Spec> children) {
    Spec spec = Make(Spec::Kind::Row, std::move(name), std::move(children));
    spec.group = group;
    return spec;
}

Spec Fill(std::string name, engine::Color colour, std::vector<Spec> children) {
    Spec spec = Make(Spec::Kind::Fill, std::move(name), std::move(children));
    spec.colour = colour;
    return spec;
}

Spec Panel(std::string name, std::vector<Spec> children, engine::Color colour) {
    Spec spec = Make(Spec::Kind::Panel, std::move(name), std::move(children));
    spec.colour = colour;
    return spec;
}

Spec Label(std::string name, TextValue text, TextStyle style) {
    Spec spec = Texted(Spec::Kind::Label, std::move(name), std::move(text));
    spec.textStyle = style;
    return spec;
}

Spec Button(std::string name, TextValue label, engine::Color colour) {
    Spec spec = Texted(Spec::Kind::Button, std::move(name), std::move(label));
    spec.colour = colour;
    return spec;
}

Spec FlatButton(std::string name, TextValue label, engine::Color colour, TextStyle text) {
    Spec spec = Texted(Spec::Kind::FlatButton, std::move(name), std::move(label));
    spec.colour = colour;
    spec.textStyle = text;
    return spec;
}

Spec Toggle(std::string name, TextValue label) {
    return Texted(Spec::Kind::Toggle, std::move(name), std::move(label));
}

Spec Switch(std::string name, TextValue label) {
    return Texted(Spec::Kind::Switch, std::move(name), std::move(label));
}

Spec Slider(std::string name, float min, float max) {
    Spec spec = Make(Spec::Kind::Slider, std::move(name));
    spec.range = {min, max};
    return spec;
}

Spec Dropdown(std::string name, std::vector<TextValue> options) {
    Spec spec = Make(Spec::Kind::Dropdown, std::move(name));
    spec.options = std::move(options);
    return spec;
}

Spec InputField(std::string name, TextValue placeholder) {
    return Texted(Spec::Kind::InputField, std::move(name), std::move(placeholder));
}

Spec ScrollView(std::string name, ScrollStyle style, std::vector<Spec> children) {
    Spec spec = Make(Spec::Kind::ScrollView, std::move(name), std::move(children));
    spec.scroll = style;
    return spec;
}

}  // namespace decl

namespace {

// The widget itself, stretched over its parent; the sizes it is made with are its inner parts'.
Object& Make(engine::Engine& engine, Object& parent, const Spec& spec) {
    const Vec2 inner{spec.size.x > 0 ? spec.size.x : 0, spec.size.y > 0 ? spec.size.y : 0};
    switch (spec.kind) {
        case Spec::Kind::Node: return Node(engine, parent, spec.name);
        case Spec::Kind::Column: return Column(engine, parent, spec.name, spec.group);
        case Spec::Kind::Row: return Row(engine, parent, spec.name, spec.group);
        case Spec::Kind::Fill: return Fill(engine, parent, spec.name, spec.colour);
        case Spec::Kind::Panel: return Panel(engine, parent, spec.name, spec.colour);
        case Spec::Kind::Label: return Label(engine, parent, spec.name, spec.text, {0, 0}, {0, 0}, inner, spec.textStyle);
        case Spec::Kind::Button: return Button(engine, parent, spec.name, spec.text, spec.colour);
        case Spec::Kind::FlatButton:
            return FlatButton(engine, parent, spec.name, spec.text, {0, 0}, {0, 0}, inner, spec.colour, spec.textStyle);
        case Spec::Kind::Toggle: return Toggle(engine, parent, spec.name, spec.text);
        case Spec::Kind::Switch: return Switch(engine, parent, spec.name, spec.text, {0, 0}, {0, 0});
        case Spec::Kind::Slider: return Slider(engine, parent, spec.name, spec.range.x, spec.range.y);
        case Spec::Kind::Dropdown: return Dropdown(engine, parent, spec.name, spec.options);
        case Spec::Kind::InputField: return InputField(engine, parent, spec.name, spec.text);
        case Spec::Kind::ScrollView: return ScrollView(engine, parent, spec.name, spec.scroll);
    }
    return Node(engine, parent, spec.name);
}

}  // namespace

Object& Build(engine::Engine& engine, Object& parent, const Spec& spec) {
    Object& node = Make(engine, parent, spec);
    if (spec.at) {
        Place(node, spec.at->anchor, spec.at->position, spec.size);
    } else if (spec.kind != Spec::Kind::Switch) {
        Rect(node).Stretch();
    }
    if (!spec.at && (spec.size.x >= 0 || spec.size.y >= 0)) Sized(node, spec.size);
    if (spec.flexible > 0) Flexible(node, spec.flexible);
    Object& inside = spec.kind == Spec::Kind::ScrollView ? Content(node) : node;
    for (const Spec& child : spec.children) Build(engine, inside, child);
    if (spec.hidden) node.SetActive(false);
    return node;
}

Object& Widget(Object& root, std::string_view path) {
    Object* found = root.Find(std::string(path));
    if (!found) throw std::logic_error("no widget " + std::string(path) + " under " + root.Name());
    return *found;
}

void OnClick(Object& root, std::string_view path, std::function<void()> action) {
    OnClick(&Widget(root, path), std::move(action));
}

}  // namespace veltrane::kit
