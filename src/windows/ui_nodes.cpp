#include "windows/ui_nodes.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/frame_clock.h"
#include "engine/ui/text.h"
#include "startup/game_scene_input.h"

#include <vector>

namespace veltrane::windows {

using engine::Object;

void MarkPressOffMap(game::GameContext& context, engine::Engine& engine) {
    context.Get<startup::GameSceneInputState>().lastClickTime = engine.Clock().Time();
}

Object& UiNode(engine::Engine& engine, Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
               engine::Vec2 size) {
    Object& node = engine.CreateObject(std::move(name), &parent);
    node.AddComponent<engine::ui::RectTransform>().Place(anchor, position, size);
    return node;
}

Object& UiPanel(engine::Engine& engine, Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                engine::Vec2 size, engine::Color colour) {
    Object& node = UiNode(engine, parent, std::move(name), anchor, position, size);
    node.AddComponent<engine::ui::Image>().SetColor(colour);
    return node;
}

Object& UiLabel(engine::Engine& engine, Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                engine::Vec2 size, float fontSize, engine::Color colour) {
    Object& node = UiNode(engine, parent, std::move(name), anchor, position, size);
    auto& text = node.AddComponent<engine::ui::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    text.SetAlignment({0.5f, 0.5f});
    text.SetBestFit(fontSize * 0.5f, fontSize);
    return node;
}

Object& UiButton(engine::Engine& engine, Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                 engine::Vec2 size, engine::Color colour, float fontSize) {
    Object& node = UiPanel(engine, parent, std::move(name), anchor, position, size, colour);
    node.AddComponent<engine::ui::Button>();
    Object& label = UiLabel(engine, node, "Text", {0, 0}, {0, 0}, size, fontSize);
    label.GetComponent<engine::ui::RectTransform>()->Stretch(4, 2, 4, 2);
    return node;
}

namespace {

engine::ui::Text* LabelOf(Object* node) {
    if (!node) return nullptr;
    if (auto* text = node->GetComponent<engine::ui::Text>()) return text;
    Object* child = node->Find("Text");
    return child ? child->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

bool SetLabel(Object* node, std::string_view text) {
    engine::ui::Text* label = LabelOf(node);
    if (!label) return false;
    // An unchanged text keeps its drawn texture.
    label->SetLiteral(std::string(text));
    return true;
}

void SetLabelKey(Object* node, std::string_view key) {
    if (engine::ui::Text* label = LabelOf(node)) label->SetKey(std::string(key));
}

void SetLabelColour(Object* node, engine::Color colour) {
    if (engine::ui::Text* label = LabelOf(node)) label->SetColor(colour);
}

void BindClick(Object* node, std::function<void()> action) {
    if (!node) return;
    auto* button = node->GetComponent<engine::ui::Button>();
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}

void SetPanelColour(Object* node, engine::Color colour) {
    if (!node) return;
    if (auto* image = node->GetComponent<engine::ui::Image>()) image->SetColor(colour);
}

void ClearChildren(engine::Engine& engine, Object& node) {
    const std::vector<Object*> children(node.Children().begin(), node.Children().end());
    for (Object* child : children) engine.Destroy(*child);
}

}  // namespace veltrane::windows
