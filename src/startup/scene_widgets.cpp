/*
 * Builds small object trees for the interface, each from a RectTransform plus the graphics and
 * controls on top of it. Node and Fill are the two basic ways to place a rectangle, Panel and
 * Label add a picture or text to Node, and the larger controls are put together from these. The
 * child names are a contract: SetLineSelected and ShowSwitch find their parts again by the names
 * given at building, and a part under another name is silently skipped.
 */
#include "startup/scene_widgets.h"

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/png.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace veltrane::startup::widgets {

using engine::Object;
using engine::Vec2;
namespace ui = engine::ui;

Object& MakeCanvas(engine::Engine& engine, std::string name, int sortOrder) {
    Object& root = engine.CreateObject(std::move(name));
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().SetSortOrder(sortOrder);
    return root;
}

// Position and size read directly as a rectangle because both anchors are the same point and the
// pivot is the top-left corner. With anchor {0, 0}, position {10, 0} and size {260, 44}, the node
// covers x from 10 to 270 and y from 0 to 44 of its parent.
Object& Node(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& node = engine.CreateObject(std::move(name), &parent);
    ui::RectTransform& rect = node.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return node;
}

Object& Fill(engine::Engine& engine, Object& parent, std::string name) {
    Object& node = engine.CreateObject(std::move(name), &parent);
    node.AddComponent<ui::RectTransform>().Stretch();
    return node;
}

Object& Panel(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
              engine::Color colour) {
    Object& node = Node(engine, parent, std::move(name), anchor, position, size);
    node.AddComponent<ui::Image>().SetColor(colour);
    return node;
}

ui::Text& Label(engine::Engine& engine, Object& parent, std::string name, ui::TextValue value, Vec2 anchor,
                Vec2 position, Vec2 size, float fontSize, engine::Color colour, Vec2 alignment) {
    Object& node = Node(engine, parent, std::move(name), anchor, position, size);
    ui::Text& text = node.AddComponent<ui::Text>();
    text.SetValue(std::move(value));
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    text.SetAlignment(alignment);
    return text;
}

ui::Button& TextButton(engine::Engine& engine, Object& parent, std::string name, ui::TextValue label, Vec2 anchor,
                       Vec2 position, Vec2 size, std::function<void()> onClick, engine::Color colour,
                       engine::Color textColour) {
    Object& node = Panel(engine, parent, std::move(name), anchor, position, size, colour);
    Object& text = Fill(engine, node, "Text");
    ui::Text& caption = text.AddComponent<ui::Text>();
    caption.SetValue(std::move(label));
    caption.SetColor(textColour);
    caption.SetAlignment({0.5f, 0.5f});
    caption.SetBestFit(14, 32);
    ui::Button& button = node.AddComponent<ui::Button>();
    // An empty std::function throws when called, so a button without an action gets no listener; a
    // caller can still add one through the returned button.
    if (onClick) button.onClick().AddListener(std::move(onClick));
    return button;
}

Object& ScrollList(engine::Engine& engine, Object& parent, Vec2 anchor, Vec2 position, Vec2 size, float spacing) {
    Object& root = Panel(engine, parent, "Scroll View", anchor, position, size, {1, 1, 1, 0.35f});
    Object& viewport = Fill(engine, root, "Viewport");
    viewport.AddComponent<ui::RectMask>();
    Object& content = engine.CreateObject("Content", &viewport);
    ui::RectTransform& rect = content.AddComponent<ui::RectTransform>();
    // The content spans the viewport's width at its top edge: the anchors run from left to right
    // and the zero size delta adds nothing. Its height also starts at zero and is left to the
    // ContentSizeFitter as lines join the LayoutGroup.
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({0, 0});
    ui::LayoutGroup& layout = content.AddComponent<ui::LayoutGroup>();
    layout.SetSpacing(spacing);
    layout.SetControlsCrossSize(true);
    content.AddComponent<ui::ContentSizeFitter>();
    ui::ScrollRect& view = root.AddComponent<ui::ScrollRect>();
    view.SetContent(&rect);
    view.SetViewport(viewport.GetComponent<ui::RectTransform>());
    return content;
}

ui::Button& ListLine(engine::Engine& engine, Object& content, std::string name, ui::TextValue label,
                     std::function<void()> onClick, float height) {
    Object& line = Panel(engine, content, std::move(name), {0, 0}, {0, 0}, {400, height}, colours::kHighlight);
    // Both labels fill the same space with the same text, so selecting a line is a matter of which
    // one is active and no text has to be recoloured.
    for (const char* part : {"WhiteText", "BlackText"}) {
        Object& node = engine.CreateObject(part, &line);
        node.AddComponent<ui::RectTransform>().Stretch(20, 0, 10, 0);
        ui::Text& text = node.AddComponent<ui::Text>();
        // Copied rather than moved, since the second pass needs the label again.
        text.SetValue(label);
        text.SetColor(std::string_view(part) == "WhiteText" ? colours::kTextLight : colours::kText);
        text.SetAlignment({0, 0.5f});
        text.SetBestFit(14, 28);
        text.SetWrap(false);
    }
    ui::Button& button = line.AddComponent<ui::Button>();
    if (onClick) button.onClick().AddListener(std::move(onClick));
    // Runs after both labels exist, as it finds them by name and hides one.
    SetLineSelected(line, false);
    return button;
}

void SetLineSelected(Object& line, bool selected) {
    if (ui::Image* image = line.GetComponent<ui::Image>()) image->SetColor(selected ? colours::kHighlight : engine::Color{1, 1, 1, 0.6f});
    if (Object* white = line.Find("WhiteText")) white->SetActive(selected);
    if (Object* black = line.Find("BlackText")) black->SetActive(!selected);
}

Object& InfoRow(engine::Engine& engine, Object& content, std::string name, std::string key, ui::TextValue value) {
    Object& row = Node(engine, content, std::move(name), {0, 0}, {0, 0}, {600, 44});
    Label(engine, row, "Key", ui::TextValue::Key(std::move(key)), {0, 0}, {10, 0}, {260, 44}, 26, colours::kText, {0, 0.5f});
    Label(engine, row, "Value", std::move(value), {0, 0}, {280, 0}, {320, 44}, 26, colours::kText, {0, 0.5f});
    return row;
}

ui::Slider& TrackSlider(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& node = Panel(engine, parent, std::move(name), anchor, position, size, colours::kButtonLight);
    Object& fill = engine.CreateObject("Fill", &node);
    ui::RectTransform& fillRect = fill.AddComponent<ui::RectTransform>();
    // A strip as high as the track and zero wide at its left edge, so it covers nothing until the
    // slider sizes it for a value between 0 and 1.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    fill.AddComponent<ui::Image>().SetColor(colours::kButton);
    ui::Slider& slider = node.AddComponent<ui::Slider>();
    slider.SetRange(0, 1);
    slider.SetParts(nullptr, &fillRect, nullptr);
    return slider;
}

ui::Dropdown& ListDropdown(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position,
                           Vec2 size) {
    Object& node = Panel(engine, parent, std::move(name), anchor, position, size, colours::kButtonLight);
    ui::Text& caption = Label(engine, node, "Label", ui::TextValue::Literal(""), {0, 0}, {16, 0}, {size.x - 32, size.y},
                              26, colours::kText, {0, 0.5f});
    // The list opens directly below the closed box, since its top sits at the box's height.
    Object& listTemplate = Panel(engine, node, "Template", {0, 0}, {0, size.y}, {size.x, 420}, colours::kPanel);
    Object& viewport = Fill(engine, listTemplate, "Viewport");
    Object& content = Fill(engine, viewport, "Content");
    content.AddComponent<ui::LayoutGroup>();
    Object& item = Panel(engine, content, "Item", {0, 0}, {0, 0}, {size.x, size.y}, colours::kButtonLight);
    item.AddComponent<ui::Button>();
    Label(engine, item, "Item Label", ui::TextValue::Literal(""), {0, 0}, {40, 0}, {size.x - 50, size.y}, 26,
          colours::kText, {0, 0.5f});
    // The mark is centred on the item's height, -8 being half of 16, and ends at x = 26, clear of
    // the label that starts at 40.
    Panel(engine, item, "Item Checkmark", {0, 0.5f}, {10, -8}, {16, 16}, colours::kButton);
    // The template is only a pattern for the open list and must not show by itself; it goes
    // inactive with its whole tree already built.
    listTemplate.SetActive(false);
    ui::Dropdown& dropdown = node.AddComponent<ui::Dropdown>();
    dropdown.SetCaption(&caption);
    dropdown.SetTemplate(&listTemplate);
    return dropdown;
}

ui::Button& Switch(engine::Engine& engine, Object& parent, std::string name, ui::TextValue label, Vec2 anchor,
                   Vec2 position, std::function<void()> onClick) {
    Object& node = Panel(engine, parent, std::move(name), anchor, position, {260, 48}, {1, 1, 1, 0});
    // Box and picture are each centred by an offset of minus half their size: -18 for the box of
    // 36, -12 for the picture of 24, which leaves a rim of 6 inside the box.
    Object& box = Panel(engine, node, "Box", {0, 0.5f}, {0, -18}, {36, 36}, colours::kButtonLight);
    Panel(engine, box, "Image", {0.5f, 0.5f}, {-12, -12}, {24, 24}, colours::kButton);
    Label(engine, node, "Text", std::move(label), {0, 0}, {48, 0}, {212, 48}, 24, colours::kText, {0, 0.5f});
    // The button covers the whole 260 by 48 node, label included. A click only runs the callback
    // and leaves the picture alone, so the owner calls ShowSwitch when its state changes.
    ui::Button& button = node.AddComponent<ui::Button>();
    if (onClick) button.onClick().AddListener(std::move(onClick));
    return button;
}

void ShowSwitch(Object& switchObject, bool on) {
    // The path starts at the switch's own node, so pass the object that carries the button, not
    // its box.
    if (Object* image = switchObject.Find("Box/Image")) image->SetActive(on);
}

const engine::Sprite* LoadTextureFromFile(engine::Engine& engine, const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        engine::LogLine("File not found at path: " + path);
        return nullptr;
    }
    std::optional<engine::Image> image = engine::LoadPng(*bytes);
    if (!image) {
        engine::LogLine("not a PNG image: " + path);
        return nullptr;
    }
    // Taken before the image is moved into the shared pointer below, and covers the whole picture
    // from 0, 0.
    const engine::Rect region{0, 0, float(image->width), float(image->height)};
    return engine.Sprites().Add(engine::Sprite{path, std::make_shared<const engine::Image>(std::move(*image)), region});
}

void DestroyChildren(engine::Engine& engine, Object& parent) {
    // The parent stays, so the pointer a scroll view holds to its content remains good while the
    // lines are replaced.
    for (Object* child : parent.Children()) engine.Destroy(*child);
}

}  // namespace veltrane::startup::widgets
