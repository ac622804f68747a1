/*
 * Builds the standard interface elements as trees of engine objects. Each element starts from
 * Node, which makes a child that fills its parent; graphics and child parts follow, and the
 * component that controls them is added once those parts exist and is then given references to
 * them. The builders return the element's root, so a caller can pass it to Place to replace the
 * stretched layout with a fixed one. Window combines the simpler builders and connects its close
 * button to WindowTool.
 */
#include "ui/ui_kit.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/scene_context.h"
#include "ui/window_tool.h"

namespace veltrane::ui {

using engine::Object;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

// Registers the style sprites before looking one up, so no builder depends on another having run
// first. The equal slice borders on all four sides keep the corners in shape when the image is
// stretched.
eui::Image& Shape(engine::Engine& engine, Object& node, std::string_view sprite, engine::Color color) {
    RegisterStyleSprites(engine);
    auto& image = node.AddComponent<eui::Image>();
    image.SetSprite(engine.Sprites().Find(sprite));
    image.SetSliced({UiStyle::kSlice, UiStyle::kSlice, UiStyle::kSlice, UiStyle::kSlice}, 1);
    image.SetColor(color);
    return image;
}

// Like Shape but without slicing, so the sprite scales as a whole. It serves the check marks, the
// arrow and the slider's round knob.
eui::Image& Picture(engine::Engine& engine, Object& node, std::string_view sprite, engine::Color color) {
    RegisterStyleSprites(engine);
    auto& image = node.AddComponent<eui::Image>();
    image.SetSprite(engine.Sprites().Find(sprite));
    image.SetColor(color);
    return image;
}

// The node must already carry a Text, as those made by Label do; the result is dereferenced
// without a test.
eui::Text& TextOf(Object& node) { return *node.GetComponent<eui::Text>(); }

// Used both for the height of an option and for the height of the whole list, which must agree for
// the options to fit.
constexpr float kItemHeight = 44;

}  // namespace

// Reuses the node's RectTransform if there is one, so calling it repeatedly does not add a second.
eui::RectTransform& UiKit::Rect(Object& node) {
    if (auto* rect = node.GetComponent<eui::RectTransform>()) return *rect;
    return node.AddComponent<eui::RectTransform>();
}

Object& UiKit::Node(engine::Engine& engine, Object& parent, std::string name) {
    Object& node = engine.CreateObject(std::move(name), &parent);
    // Filling the parent is the starting layout; builders that need another one override it
    // afterwards.
    node.AddComponent<eui::RectTransform>().Stretch();
    return node;
}

// Returns the node itself so that creating and placing can be nested in one expression.
Object& UiKit::Place(Object& node, Vec2 anchor, Vec2 position, Vec2 size) {
    Rect(node).Place(anchor, position, size);
    return node;
}

Object& UiKit::Panel(engine::Engine& engine, Object& parent, std::string name, engine::Color color) {
    Object& node = Node(engine, parent, std::move(name));
    Shape(engine, node, UiStyle::kPanelSprite, color);
    return node;
}

Object& UiKit::Fill(engine::Engine& engine, Object& parent, std::string name, engine::Color color) {
    Object& node = Node(engine, parent, std::move(name));
    node.AddComponent<eui::Image>().SetColor(color);
    return node;
}

Object& UiKit::Label(engine::Engine& engine, Object& parent, std::string name, eui::TextValue value, float size,
                     engine::Color color) {
    Object& node = Node(engine, parent, std::move(name));
    auto& text = node.AddComponent<eui::Text>();
    text.SetValue(std::move(value));
    text.SetFontSize(size);
    text.SetColor(color);
    // Left-aligned and vertically centred. Button overrides this to centre its caption both ways.
    text.SetAlignment({0, 0.5f});
    return node;
}

Object& UiKit::Button(engine::Engine& engine, Object& parent, std::string name, eui::TextValue label,
                      engine::Color color) {
    Object& node = Node(engine, parent, std::move(name));
    auto& image = Shape(engine, node, UiStyle::kButtonSprite, color);
    auto& button = node.AddComponent<eui::Button>();
    button.SetTargetGraphic(&image);
    button.SetNavigation(false);
    Object& text = Label(engine, node, "Text", std::move(label), UiStyle::kTextSize, UiStyle::kTextOnDark);
    Rect(text).Stretch(10, 4, 10, 4);
    TextOf(text).SetAlignment({0.5f, 0.5f});
    TextOf(text).SetWrap(false);
    // With wrapping off, a long caption shrinks, down to size 14 at the least, instead of breaking
    // into a second line.
    TextOf(text).SetBestFit(14, UiStyle::kTextSize);
    return node;
}

Object& UiKit::Toggle(engine::Engine& engine, Object& parent, std::string name, eui::TextValue label) {
    Object& node = Node(engine, parent, std::move(name));
    Object& box = Place(Node(engine, node, "Background"), {0, 0.5f}, {0, 0}, {40, 40});
    auto& boxImage = Shape(engine, box, UiStyle::kFieldSprite, UiStyle::kField);
    Object& mark = Node(engine, box, "Checkmark");
    Rect(mark).Stretch(4, 4, 4, 4);
    Picture(engine, mark, UiStyle::kCheckSprite, UiStyle::kButton);
    Object& text = Label(engine, node, "Label", std::move(label));
    // The box is 40 wide at the left edge, so an inset of 52 leaves a gap of 12 before the label.
    Rect(text).Stretch(52, 0, 0, 0);
    auto& toggle = node.AddComponent<eui::Toggle>();
    toggle.SetTargetGraphic(&boxImage);
    toggle.SetMark(&mark);
    toggle.SetNavigation(false);
    // Starts switched off without notifying listeners, and only after the mark has been handed
    // over.
    toggle.SetIsOnWithoutNotify(false);
    return node;
}

Object& UiKit::Slider(engine::Engine& engine, Object& parent, std::string name, float min, float max) {
    Object& node = Node(engine, parent, std::move(name));
    Object& track = Node(engine, node, "Background");
    // Anchors spanning the full width at mid-height, with a size of {0, 14}, give a strip as wide
    // as the slider and 14 tall. The fill area repeats these values so that the fill lies exactly
    // over the track.
    Rect(track).SetAnchors({0, 0.5f}, {1, 0.5f});
    Rect(track).SetSizeDelta({0, 14});
    Shape(engine, track, UiStyle::kFieldSprite, UiStyle::kPanelInset);
    Object& area = Node(engine, node, "Fill Area");
    Rect(area).SetAnchors({0, 0.5f}, {1, 0.5f});
    Rect(area).SetSizeDelta({0, 14});
    Object& fill = Node(engine, area, "Fill");
    Shape(engine, fill, UiStyle::kFieldSprite, UiStyle::kButton);
    Object& slide = Node(engine, node, "Handle Slide Area");
    Object& handle = Node(engine, slide, "Handle");
    Rect(handle).SetSizeDelta({36, 36});
    auto& knob = Picture(engine, handle, UiStyle::kRoundSprite, UiStyle::kHeader);
    auto& slider = node.AddComponent<eui::Slider>();
    slider.SetRange(min, max);
    // The slider gets the rectangles of its parts here. Fill and handle are given no position
    // above, as that depends on the value.
    slider.SetParts(&Rect(track), &Rect(fill), &Rect(handle));
    slider.SetTargetGraphic(&knob);
    slider.SetNavigation(false);
    return node;
}

Object& UiKit::Dropdown(engine::Engine& engine, Object& parent, std::string name, std::vector<eui::TextValue> options) {
    Object& node = Node(engine, parent, std::move(name));
    auto& image = Shape(engine, node, UiStyle::kFieldSprite, UiStyle::kField);
    Object& caption = Label(engine, node, "Label", eui::TextValue());
    // The right inset keeps the caption off the arrow: the arrow is 32 wide and 8 from the edge,
    // which takes 40 of the 48.
    Rect(caption).Stretch(14, 2, 48, 2);
    TextOf(caption).SetWrap(false);
    Object& arrow = Place(Node(engine, node, "Arrow"), {1, 0.5f}, {-8, 0}, {32, 32});
    Picture(engine, arrow, UiStyle::kArrowSprite, UiStyle::kHeader);

    Object& list = Node(engine, node, "Template");
    auto& listRect = Rect(list);
    // y grows downwards, so anchors at 1 tie the list to the field's lower edge and a pivot of 0
    // puts the list's top there. The position of 4 leaves a small gap between them.
    listRect.SetAnchors({0, 1}, {1, 1});
    listRect.SetPivot({0.5f, 0});
    listRect.SetAnchoredPosition({0, 4});
    listRect.SetSizeDelta({0, 0});
    Shape(engine, list, UiStyle::kPanelSprite, UiStyle::kField);
    // This padding of 4 above and 4 below is the 8 added to the list's height: three options give
    // 3 * 44 + 8 = 140.
    list.AddComponent<eui::LayoutGroup>().SetPadding({4, 4, 4, 4});
    // The list opens as tall as its options.
    listRect.SetSizeDelta({0, float(options.size()) * kItemHeight + 8});
    Object& viewport = Node(engine, list, "Viewport");
    viewport.AddComponent<eui::LayoutGroup>();
    Object& content = Node(engine, viewport, "Content");
    content.AddComponent<eui::LayoutGroup>();
    Object& item = Node(engine, content, "Item");
    // One item is built as the pattern for the options; its label stays empty here because the
    // texts belong to the dropdown.
    item.AddComponent<eui::LayoutElement>().preferredHeight = kItemHeight;
    auto& itemImage = item.AddComponent<eui::Image>();
    itemImage.SetColor({1, 1, 1, 1});
    auto& itemButton = item.AddComponent<eui::Button>();
    itemButton.SetTargetGraphic(&itemImage);
    itemButton.SetNavigation(false);
    Object& check = Place(Node(engine, item, "Item Checkmark"), {0, 0.5f}, {8, 0}, {28, 28});
    Picture(engine, check, UiStyle::kCheckSprite, UiStyle::kButton);
    Object& itemLabel = Label(engine, item, "Item Label", eui::TextValue());
    Rect(itemLabel).Stretch(44, 0, 8, 0);
    TextOf(itemLabel).SetWrap(false);
    // The template is hidden once it is complete, so the list does not show before the dropdown is
    // opened.
    list.SetActive(false);

    auto& dropdown = node.AddComponent<eui::Dropdown>();
    dropdown.SetTargetGraphic(&image);
    dropdown.SetCaption(&TextOf(caption));
    dropdown.SetTemplate(&list);
    dropdown.SetNavigation(false);
    // The options are moved away here, so the list's height had to be taken from their count
    // earlier.
    dropdown.SetOptions(std::move(options));
    return node;
}

Object& UiKit::InputField(engine::Engine& engine, Object& parent, std::string name, eui::TextValue placeholder) {
    Object& node = Node(engine, parent, std::move(name));
    auto& image = Shape(engine, node, UiStyle::kFieldSprite, UiStyle::kField);
    Object& area = Node(engine, node, "Text Area");
    Rect(area).Stretch(12, 4, 12, 4);
    // Neither label wraps, so the mask is what cuts a long text off at the field's edge.
    area.AddComponent<eui::RectMask>();
    Object& hint = Label(engine, area, "Placeholder", std::move(placeholder), UiStyle::kTextSize, UiStyle::kTextFaint);
    TextOf(hint).SetWrap(false);
    Object& text = Label(engine, area, "Text", eui::TextValue());
    TextOf(text).SetWrap(false);
    // Typed text is shown as it is: a tag such as <b> stays visible instead of changing the style.
    TextOf(text).SetRichText(false);
    auto& field = node.AddComponent<eui::InputField>();
    field.SetTargetGraphic(&image);
    field.SetTextComponent(&TextOf(text));
    field.SetPlaceholder(&hint);
    field.SetNavigation(false);
    return node;
}

Object& UiKit::ScrollView(engine::Engine& engine, Object& parent, std::string name) {
    Object& view = Node(engine, parent, std::move(name));
    Shape(engine, view, UiStyle::kFieldSprite, UiStyle::kPanelInset);
    Object& viewport = Node(engine, view, "Viewport");
    // The right inset of 26 makes room for the scrollbar, which is 16 wide and 6 from the edge,
    // and leaves 4 between them.
    Rect(viewport).Stretch(6, 6, 26, 6);
    viewport.AddComponent<eui::RectMask>();
    // The viewport takes the pointer over its whole rectangle, also between the lines.
    viewport.AddComponent<eui::Image>().SetColor({1, 1, 1, 0});
    Object& content = Node(engine, viewport, "Content");
    auto& contentRect = Rect(content);
    // Anchors and pivot at the top make the content grow downwards as rows are added. Its height
    // of zero is a starting value; the ContentSizeFitter sets it from the rows in the layout
    // group.
    contentRect.SetAnchors({0, 0}, {1, 0});
    contentRect.SetPivot({0.5f, 0});
    contentRect.SetSizeDelta({0, 0});
    auto& group = content.AddComponent<eui::LayoutGroup>();
    group.SetSpacing(4);
    group.SetPadding({4, 4, 4, 4});
    content.AddComponent<eui::ContentSizeFitter>();

    Object& bar = Node(engine, view, "Scrollbar Vertical");
    auto& barRect = Rect(bar);
    barRect.SetAnchors({1, 0}, {1, 1});
    barRect.SetPivot({1, 0.5f});
    // Stretched vertically, the bar is 12 shorter than the view, 6 at each end: a view of 400 gets
    // a bar of 388.
    barRect.SetSizeDelta({16, -12});
    barRect.SetAnchoredPosition({-6, 0});
    Shape(engine, bar, UiStyle::kFieldSprite, UiStyle::kPanel);
    Object& area = Node(engine, bar, "Sliding Area");
    Object& handle = Node(engine, area, "Handle");
    Shape(engine, handle, UiStyle::kFieldSprite, UiStyle::kButtonQuiet);
    auto& scrollbar = bar.AddComponent<eui::Scrollbar>();
    scrollbar.SetHandle(&Rect(handle));

    // Callers add their rows to "Viewport/Content", not to the returned view, since only the
    // content is scrolled.
    auto& scroll = view.AddComponent<eui::ScrollRect>();
    scroll.SetViewport(&Rect(viewport));
    scroll.SetContent(&contentRect);
    scroll.SetScrollbar(&scrollbar);
    return view;
}

// The root fills windowRoot and carries the window tag, while `size` applies to the centred "Bg"
// inside it. The other visible parts are children of "Bg" and so move with it.
Object& UiKit::Window(engine::Engine& engine, Object& windowRoot, std::string name, Vec2 size, eui::TextValue title) {
    Object& window = Node(engine, windowRoot, std::move(name));
    window.SetTag(std::string(kWindowTag));
    Object& bg = Place(Panel(engine, window, "Bg"), {0.5f, 0.5f}, {0, 0}, size);
    Object& header = Node(engine, bg, "Header");
    auto& headerRect = Rect(header);
    headerRect.SetAnchors({0, 0}, {1, 0});
    headerRect.SetPivot({0.5f, 0});
    headerRect.SetSizeDelta({0, 64});
    Shape(engine, header, UiStyle::kPanelSprite, UiStyle::kHeader);
    Object& heading = Label(engine, bg, "Title", std::move(title), UiStyle::kTitleSize, UiStyle::kTextOnDark);
    // The title starts at 24 and ends 96 before the right edge, clear of the close button, which
    // takes the last 52. At a width of 800 the title ends at 704 and the button begins at 748. A
    // width of 120 or less leaves the title no room.
    Place(heading, {0, 0}, {24, 0}, {size.x - 120, 64});
    TextOf(heading).SetWrap(false);
    TextOf(heading).SetBold(true);
    Object& close = Place(Button(engine, bg, "CloseButton", eui::TextValue::Literal("×"), UiStyle::kButtonDanger),
                          {1, 0}, {-12, 12}, {40, 40});
    // The listener keeps a reference to the engine, which must therefore outlive the button. The
    // game context is looked up at the click; if the engine hosts nothing or something else, the
    // cast gives null and the click has no effect.
    close.GetComponent<eui::Button>()->onClick().AddListener([&engine] {
        if (auto* context = dynamic_cast<game::GameContext*>(engine.Hosted())) {
            WindowTool::backButtonStatic(*context, true, false);
        }
    });
    // A new window starts hidden and has to be activated to appear.
    window.SetActive(false);
    return window;
}

}  // namespace veltrane::ui
