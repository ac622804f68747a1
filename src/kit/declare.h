#pragma once

#include "kit/kit.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Windows declared as data: a tree of widgets with their names, roles, texts and sizes, laid out by
// the kit's groups, then a handful of handlers bound by the widgets' names.
//
//     kit::Build(engine, root, decl::Column("Menu", {.spacing = 20}, {
//         decl::Label("Title", TextValue::Key("设置")).Size({-1, 60}),
//         decl::FlatButton("Save", TextValue::Key("保存游戏")).Size({480, 90}),
//         decl::FlatButton("Close", TextValue::Key("返回"), Style::kButtonLight, kDarkButtonText).Size({480, 90}),
//     }).At({0.5f, 0.5f}, {0, 0}, {480, 700}));
//     kit::OnClick(root, "Menu/Save", [&] { ... });
namespace veltrane::kit {

struct Declared {
    enum class Kind { Node, Column, Row, Fill, Panel, Label, Button, FlatButton, Toggle, Switch, Slider, Dropdown,
                      InputField, ScrollView };
    Kind kind = Kind::Node;
    std::string name;
    TextValue text;
    engine::Color colour{1, 1, 1, 1};
    TextStyle textStyle;
    Group group;
    ScrollStyle scroll;
    std::vector<TextValue> options;
    Vec2 range{0, 1};
    // What the widget asks of its group (below 0: its content's); with a place, its size there.
    Vec2 size{-1, -1};
    float flexible = 0;
    struct Placement {
        Vec2 anchor;
        Vec2 position;
    };
    // Placed by anchor in a parent that is no group; without, stretched over it.
    std::optional<Placement> at;
    bool hidden = false;
    std::vector<Declared> children;

    Declared Size(Vec2 asked) && {
        size = asked;
        return std::move(*this);
    }
    Declared Flex(float weight = 1) && {
        flexible = weight;
        return std::move(*this);
    }
    Declared At(Vec2 anchor, Vec2 position, Vec2 placedSize) && {
        at = Placement{anchor, position};
        size = placedSize;
        return std::move(*this);
    }
    Declared Hidden() && {
        hidden = true;
        return std::move(*this);
    }
};

namespace decl {
Declared Node(std::string name, std::vector<Declared> children = {});
Declared Column(std::string name, Group group, std::vector<Declared> children);
Declared Row(std::string name, Group group, std::vector<Declared> children);
Declared Fill(std::string name, engine::Color colour, std::vector<Declared> children = {});
Declared Panel(std::string name, std::vector<Declared> children = {}, engine::Color colour = Style::kPanel);
Declared Label(std::string name, TextValue text, TextStyle style = {});
Declared Button(std::string name, TextValue label, engine::Color colour = Style::kButton);
Declared FlatButton(std::string name, TextValue label, engine::Color colour = Style::kButton, TextStyle text = kButtonText);
Declared Toggle(std::string name, TextValue label);
Declared Switch(std::string name, TextValue label);
Declared Slider(std::string name, float min, float max);
Declared Dropdown(std::string name, std::vector<TextValue> options);
Declared InputField(std::string name, TextValue placeholder);
// Its children become the lines of its content.
Declared ScrollView(std::string name, ScrollStyle style = {}, std::vector<Declared> children = {});
}  // namespace decl

// Makes the declared widgets under `parent`; returns the top one.
Object& Build(engine::Engine& engine, Object& parent, const Declared& declared);

// Handlers by the widget's path below `root`; a path that names nothing stops with its name, so a
// declaration and its handlers cannot drift apart unseen.
void OnClick(Object& root, std::string_view path, std::function<void()> action);
Object& Widget(Object& root, std::string_view path);

}  // namespace veltrane::kit
