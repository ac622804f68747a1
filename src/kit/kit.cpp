/*
 * Builds interface widgets out of engine objects and UI components, and changes their text, colour
 * and click handlers afterwards. A builder makes a node with a RectTransform, hangs shapes and
 * texts below it as named children and returns the outer node, which the caller may place or size
 * anew. The child names are a contract: LabelOf, ShowSwitch, SetLineSelected and Content find
 * their parts by name, so renaming a child breaks them. Windows and the lists of dropdowns are
 * left inactive until something opens them.
 */
#include "kit/kit.h"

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
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/png.h"
#include "engine/ui/canvas.h"

#include <stdexcept>

namespace veltrane::kit {

namespace eui = engine::ui;

namespace {

// Gives the node a sliced image, whose borders of kSlice keep their size while the middle
// stretches, so one sprite serves boxes of different sizes. The style's sprites are registered
// first, because the lookup by name needs them.
eui::Image& Shape(engine::Engine& engine, Object& node, std::string_view sprite, engine::Color color) {
    RegisterStyleSprites(engine);
    auto& image = node.AddComponent<eui::Image>();
    image.SetSprite(engine.Sprites().Find(sprite));
    image.SetSliced({Style::kSlice, Style::kSlice, Style::kSlice, Style::kSlice}, 1);
    image.SetColor(color);
    return image;
}

// Like Shape but without slicing: the whole sprite scales, as suits check marks, arrows and round
// knobs.
eui::Image& Picture(engine::Engine& engine, Object& node, std::string_view sprite, engine::Color color) {
    RegisterStyleSprites(engine);
    auto& image = node.AddComponent<eui::Image>();
    image.SetSprite(engine.Sprites().Find(sprite));
    image.SetColor(color);
    return image;
}

// The node must carry a Text, as the result is dereferenced untested; it is called here on nodes
// that Label made.
eui::Text& TextOf(Object& node) { return *node.GetComponent<eui::Text>(); }

// Used both for the height of a dropdown's item and for the height of its whole list, so the two
// stay in step.
constexpr float kItemHeight = 44;

}  // namespace

// Adds the RectTransform only where none exists, so it can be called on a node of any origin
// without giving it a second one.
eui::RectTransform& Rect(Object& node) {
    if (auto* rect = node.GetComponent<eui::RectTransform>()) return *rect;
    return node.AddComponent<eui::RectTransform>();
}

// Starts out stretched over the parent; callers that want another shape set the anchors or call
// Place afterwards.
Object& Node(engine::Engine& engine, Object& parent, std::string name) {
    Object& node = engine.CreateObject(std::move(name), &parent);
    node.AddComponent<eui::RectTransform>().Stretch();
    return node;
}

Object& Place(Object& node, Vec2 anchor, Vec2 position, Vec2 size) {
    Rect(node).Place(anchor, position, size);
    return node;
}

Object& Node(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& node = engine.CreateObject(std::move(name), &parent);
    node.AddComponent<eui::RectTransform>().Place(anchor, position, size);
    return node;
}

// Made without a parent, so it is the root of its own tree.
Object& Canvas(engine::Engine& engine, std::string name, int sortOrder) {
    Object& root = engine.CreateObject(std::move(name));
    root.AddComponent<eui::RectTransform>();
    root.AddComponent<eui::Canvas>().SetSortOrder(sortOrder);
    return root;
}

namespace {

// Reuses a layout group the node already has, so arranging again restyles it. All the group's
// fields are written each time, and a field left at its default overwrites an earlier setting.
Object& Arrange(Object& node, Group group, eui::LayoutGroup::Axis axis) {
    auto* layout = node.GetComponent<eui::LayoutGroup>();
    if (!layout) layout = &node.AddComponent<eui::LayoutGroup>();
    layout->SetAxis(axis);
    layout->SetSpacing(group.spacing);
    layout->SetPadding(group.padding);
    layout->SetChildAlignment(group.align);
    layout->SetControlsCrossSize(group.fill);
    return node;
}

// One element per node, shared by Sized and Flexible, so that calling both on a node adds up
// instead of making two elements.
eui::LayoutElement& ElementOf(Object& node) {
    if (auto* element = node.GetComponent<eui::LayoutElement>()) return *element;
    return node.AddComponent<eui::LayoutElement>();
}

}  // namespace

Object& ArrangeColumn(Object& node, Group group) { return Arrange(node, group, eui::LayoutGroup::Axis::Vertical); }

Object& ArrangeRow(Object& node, Group group) { return Arrange(node, group, eui::LayoutGroup::Axis::Horizontal); }

Object& Column(engine::Engine& engine, Object& parent, std::string name, Group group) {
    return ArrangeColumn(Node(engine, parent, std::move(name)), group);
}

Object& Row(engine::Engine& engine, Object& parent, std::string name, Group group) {
    return ArrangeRow(Node(engine, parent, std::move(name)), group);
}

// Writes both axes, so a later call replaces the width and the height together. A negative value
// stands for the size of the node's own content.
Object& Sized(Object& node, Vec2 size) {
    auto& element = ElementOf(node);
    element.preferredWidth = size.x;
    element.preferredHeight = size.y;
    return node;
}

// The same weight goes to both axes, and the preferred size set by Sized is left as it was.
Object& Flexible(Object& node, float weight) {
    auto& element = ElementOf(node);
    element.flexibleWidth = weight;
    element.flexibleHeight = weight;
    return node;
}

Object& Panel(engine::Engine& engine, Object& parent, std::string name, engine::Color color) {
    Object& node = Node(engine, parent, std::move(name));
    Shape(engine, node, Style::kPanelSprite, color);
    return node;
}

// A plain coloured rectangle with no sprite, where Panel has the style's sliced one.
Object& Fill(engine::Engine& engine, Object& parent, std::string name, engine::Color color) {
    Object& node = Node(engine, parent, std::move(name));
    node.AddComponent<eui::Image>().SetColor(color);
    return node;
}

Object& Fill(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
             engine::Color color) {
    Object& node = Node(engine, parent, std::move(name), anchor, position, size);
    node.AddComponent<eui::Image>().SetColor(color);
    return node;
}

Object& Label(engine::Engine& engine, Object& parent, std::string name, TextValue value, float size,
                     engine::Color color) {
    Object& node = Node(engine, parent, std::move(name));
    auto& text = node.AddComponent<eui::Text>();
    text.SetValue(std::move(value));
    text.SetFontSize(size);
    text.SetColor(color);
    // Alignment runs from 0 to 1 on each axis: left, and halfway down.
    text.SetAlignment({0, 0.5f});
    return node;
}

// The caption is a child named "Text", the name LabelOf looks for, so SetText and its relatives
// work on the button itself.
Object& Button(engine::Engine& engine, Object& parent, std::string name, TextValue label,
                      engine::Color color) {
    Object& node = Node(engine, parent, std::move(name));
    auto& image = Shape(engine, node, Style::kButtonSprite, color);
    auto& button = node.AddComponent<eui::Button>();
    button.SetTargetGraphic(&image);
    button.SetNavigation(false);
    Object& text = Label(engine, node, "Text", std::move(label), Style::kTextSize, Style::kTextOnDark);
    Rect(text).Stretch(10, 4, 10, 4);
    TextOf(text).SetAlignment({0.5f, 0.5f});
    TextOf(text).SetWrap(false);
    // The caption stays on one line and shrinks down to 14 when it is too long, so a longer
    // translation keeps to the button.
    TextOf(text).SetBestFit(14, Style::kTextSize);
    return node;
}

Object& Label(engine::Engine& engine, Object& parent, std::string name, TextValue value, Vec2 anchor, Vec2 position,
              Vec2 size, TextStyle style) {
    Object& node = Node(engine, parent, std::move(name), anchor, position, size);
    auto& text = node.AddComponent<eui::Text>();
    text.SetValue(std::move(value));
    text.SetFontSize(style.size);
    text.SetColor(style.colour);
    text.SetAlignment(style.align);
    // A fitted text may shrink to half its size: a style of 24 gives a range from 12 to 24.
    if (style.fit) text.SetBestFit(style.size * 0.5f, style.size);
    return node;
}

// A plain rectangle with a click and no target graphic, in contrast to Button, which has a shaped
// sprite and hands it to the button component.
Object& FlatButton(engine::Engine& engine, Object& parent, std::string name, TextValue label, Vec2 anchor,
                   Vec2 position, Vec2 size, engine::Color color, TextStyle text) {
    Object& node = Fill(engine, parent, std::move(name), anchor, position, size, color);
    node.AddComponent<eui::Button>();
    Object& caption = Label(engine, node, "Text", std::move(label), {0, 0}, {0, 0}, size, text);
    // Replaces the placement given a line above, so the caption follows the button when Build
    // stretches it or gives it another size.
    Rect(caption).Stretch(4, 2, 4, 2);
    return node;
}

// Carries a plain Button and keeps no on or off state: the caller holds the value, flips it in the
// click handler and draws it with ShowSwitch. The mark is not hidden here, so the first state has
// to be shown as well.
Object& Switch(engine::Engine& engine, Object& parent, std::string name, TextValue label, Vec2 anchor,
               Vec2 position) {
    // Alpha 0 leaves the background unseen while the image still covers the full 260 by 48, box
    // and caption together.
    Object& node = Fill(engine, parent, std::move(name), anchor, position, {260, 48}, {1, 1, 1, 0});
    Object& box = Fill(engine, node, "Box", {0, 0.5f}, {0, 0}, {36, 36}, Style::kButtonLight);
    Fill(engine, box, "Image", {0.5f, 0.5f}, {0, 0}, {24, 24}, Style::kButton);
    // The caption starts at 48, 12 past the 36 wide box, and its width of 212 ends at 48 + 212 =
    // 260, the width of the switch.
    Label(engine, node, "Text", std::move(label), {0, 0}, {48, 0}, {212, 48}, {.size = 24, .align = {0, 0.5f}});
    node.AddComponent<eui::Button>();
    return node;
}

// Changes the mark alone and calls no handler; an object without that part is left as it is.
void ShowSwitch(Object& switchObject, bool on) {
    if (Object* image = switchObject.Find("Box/Image")) image->SetActive(on);
}

// A bar that fills from the left over the range 0 to 1, with no knob to grab.
Object& TrackSlider(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& node = Fill(engine, parent, std::move(name), anchor, position, size, Style::kButtonLight);
    Object& fill = engine.CreateObject("Fill", &node);
    auto& fillRect = fill.AddComponent<eui::RectTransform>();
    // Both anchors lie on the left edge and span the full height, so with a size of 0 the fill
    // starts with no width.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    fill.AddComponent<eui::Image>().SetColor(Style::kButton);
    auto& slider = node.AddComponent<eui::Slider>();
    slider.SetRange(0, 1);
    // The parts are track, fill and handle in that order; this slider gives only the fill.
    slider.SetParts(nullptr, &fillRect, nullptr);
    return node;
}

// The flat counterpart of Dropdown. It sets no options, so the caller has to supply them, and its
// sizes are computed from the size given here rather than stretched.
Object& ListDropdown(engine::Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& node = Fill(engine, parent, std::move(name), anchor, position, size, Style::kButtonLight);
    const TextStyle line{.size = 26, .align = {0, 0.5f}};
    // The caption keeps 16 free on each side: a field 300 wide gets a caption of 300 - 32 = 268.
    Object& caption = Label(engine, node, "Label", TextValue::Literal(""), {0, 0}, {16, 0}, {size.x - 32, size.y}, line);
    Object& list = Fill(engine, node, "Template", {0, 0}, {0, size.y}, {size.x, 420}, Style::kPage);
    Object& viewport = Node(engine, list, "Viewport");
    Object& content = Node(engine, viewport, "Content");
    content.AddComponent<eui::LayoutGroup>();
    Object& item = Fill(engine, content, "Item", {0, 0}, {0, 0}, {size.x, size.y}, Style::kButtonLight);
    item.AddComponent<eui::Button>();
    // The text begins at 40, clear of the mark that covers 10 to 26, and ends 10 before the edge,
    // as 40 + (size.x - 50) is size.x - 10.
    Label(engine, item, "Item Label", TextValue::Literal(""), {0, 0}, {40, 0}, {size.x - 50, size.y}, line);
    Fill(engine, item, "Item Checkmark", {0, 0.5f}, {10, 0}, {16, 16}, Style::kButton);
    // The list is a pattern for the dropdown component to open, so it must not show by itself.
    list.SetActive(false);
    auto& dropdown = node.AddComponent<eui::Dropdown>();
    dropdown.SetCaption(&TextOf(caption));
    dropdown.SetTemplate(&list);
    return node;
}

// Unlike Switch this uses the engine's Toggle component, which holds the state and shows or hides
// the mark it is given.
Object& Toggle(engine::Engine& engine, Object& parent, std::string name, TextValue label) {
    Object& node = Node(engine, parent, std::move(name));
    Object& box = Place(Node(engine, node, "Background"), {0, 0.5f}, {0, 0}, {40, 40});
    auto& boxImage = Shape(engine, box, Style::kFieldSprite, Style::kField);
    Object& mark = Node(engine, box, "Checkmark");
    Rect(mark).Stretch(4, 4, 4, 4);
    Picture(engine, mark, Style::kCheckSprite, Style::kButton);
    Object& text = Label(engine, node, "Label", std::move(label));
    // 52 on the left clears the 40 wide box and leaves a gap of 12.
    Rect(text).Stretch(52, 0, 0, 0);
    auto& toggle = node.AddComponent<eui::Toggle>();
    toggle.SetTargetGraphic(&boxImage);
    toggle.SetMark(&mark);
    toggle.SetNavigation(false);
    // Starts off, set without notifying so that building the widget does not count as a change by
    // the player.
    toggle.SetIsOnWithoutNotify(false);
    return node;
}

// Track, fill and handle are separate nodes, the fill and the handle each in an area of their own,
// and the slider component is given all three to move.
Object& Slider(engine::Engine& engine, Object& parent, std::string name, float min, float max) {
    Object& node = Node(engine, parent, std::move(name));
    Object& track = Node(engine, node, "Background");
    // Anchors across the full width at half height, with a size of {0, 14}, make a strip as wide
    // as the slider and 14 high; the fill area below repeats these numbers so that the fill lies
    // exactly on the track.
    Rect(track).SetAnchors({0, 0.5f}, {1, 0.5f});
    Rect(track).SetSizeDelta({0, 14});
    Shape(engine, track, Style::kFieldSprite, Style::kPanelInset);
    Object& area = Node(engine, node, "Fill Area");
    Rect(area).SetAnchors({0, 0.5f}, {1, 0.5f});
    Rect(area).SetSizeDelta({0, 14});
    Object& fill = Node(engine, area, "Fill");
    Shape(engine, fill, Style::kFieldSprite, Style::kButton);
    Object& slide = Node(engine, node, "Handle Slide Area");
    Object& handle = Node(engine, slide, "Handle");
    Rect(handle).SetSizeDelta({36, 36});
    auto& knob = Picture(engine, handle, Style::kRoundSprite, Style::kHeader);
    auto& slider = node.AddComponent<eui::Slider>();
    slider.SetRange(min, max);
    slider.SetParts(&Rect(track), &Rect(fill), &Rect(handle));
    slider.SetTargetGraphic(&knob);
    slider.SetNavigation(false);
    return node;
}

// Builds the closed field with caption and arrow, then an inactive list holding a single item as
// the pattern, and gives both to the dropdown component along with the options.
Object& Dropdown(engine::Engine& engine, Object& parent, std::string name, std::vector<TextValue> options) {
    Object& node = Node(engine, parent, std::move(name));
    auto& image = Shape(engine, node, Style::kFieldSprite, Style::kField);
    Object& caption = Label(engine, node, "Label", TextValue());
    // The right inset of 48 clears the arrow, which is 32 wide and sits 8 in from the edge, and
    // leaves 8 between them.
    Rect(caption).Stretch(14, 2, 48, 2);
    TextOf(caption).SetWrap(false);
    Object& arrow = Place(Node(engine, node, "Arrow"), {1, 0.5f}, {-8, 0}, {32, 32});
    Picture(engine, arrow, Style::kArrowSprite, Style::kHeader);

    Object& list = Node(engine, node, "Template");
    auto& listRect = Rect(list);
    // Hung on the field's lower edge over its full width: the pivot at the list's top and an
    // offset of 4 leave a small gap below the field.
    listRect.SetAnchors({0, 1}, {1, 1});
    listRect.SetPivot({0.5f, 0});
    listRect.SetAnchoredPosition({0, 4});
    listRect.SetSizeDelta({0, 0});
    Shape(engine, list, Style::kPanelSprite, Style::kField);
    list.AddComponent<eui::LayoutGroup>().SetPadding({4, 4, 4, 4});
    // The list opens as tall as its options.
    listRect.SetSizeDelta({0, float(options.size()) * kItemHeight + 8});
    Object& viewport = Node(engine, list, "Viewport");
    viewport.AddComponent<eui::LayoutGroup>();
    Object& content = Node(engine, viewport, "Content");
    content.AddComponent<eui::LayoutGroup>();
    Object& item = Node(engine, content, "Item");
    item.AddComponent<eui::LayoutElement>().preferredHeight = kItemHeight;
    auto& itemImage = item.AddComponent<eui::Image>();
    itemImage.SetColor({1, 1, 1, 1});
    auto& itemButton = item.AddComponent<eui::Button>();
    itemButton.SetTargetGraphic(&itemImage);
    itemButton.SetNavigation(false);
    Object& check = Place(Node(engine, item, "Item Checkmark"), {0, 0.5f}, {8, 0}, {28, 28});
    Picture(engine, check, Style::kCheckSprite, Style::kButton);
    Object& itemLabel = Label(engine, item, "Item Label", TextValue());
    Rect(itemLabel).Stretch(44, 0, 8, 0);
    TextOf(itemLabel).SetWrap(false);
    list.SetActive(false);

    auto& dropdown = node.AddComponent<eui::Dropdown>();
    dropdown.SetTargetGraphic(&image);
    dropdown.SetCaption(&TextOf(caption));
    dropdown.SetTemplate(&list);
    dropdown.SetNavigation(false);
    // Moves the options away, so their count had to be read for the list's height before this.
    // Three options give 3 * 44 + 8 = 140, the 8 being the padding of 4 at the top and at the
    // bottom.
    dropdown.SetOptions(std::move(options));
    return node;
}

// Placeholder and typed text share one masked area, so a text longer than the field is cut at the
// area's edge and does not run over the frame.
Object& InputField(engine::Engine& engine, Object& parent, std::string name, TextValue placeholder) {
    Object& node = Node(engine, parent, std::move(name));
    auto& image = Shape(engine, node, Style::kFieldSprite, Style::kField);
    Object& area = Node(engine, node, "Text Area");
    Rect(area).Stretch(12, 4, 12, 4);
    area.AddComponent<eui::RectMask>();
    Object& hint = Label(engine, area, "Placeholder", std::move(placeholder), Style::kTextSize, Style::kTextFaint);
    TextOf(hint).SetWrap(false);
    Object& text = Label(engine, area, "Text", TextValue());
    TextOf(text).SetWrap(false);
    // Markup typed by the player is shown as typed and not read as formatting.
    TextOf(text).SetRichText(false);
    auto& field = node.AddComponent<eui::InputField>();
    field.SetTargetGraphic(&image);
    field.SetTextComponent(&TextOf(text));
    field.SetPlaceholder(&hint);
    field.SetNavigation(false);
    return node;
}

// Returns the outer view, not the place for the lines; those belong in the node that Content
// finds. An unframed view has a faint background and no scrollbar.
Object& ScrollView(engine::Engine& engine, Object& parent, std::string name, ScrollStyle style) {
    Object& view = Node(engine, parent, std::move(name));
    if (style.framed) {
        Shape(engine, view, Style::kFieldSprite, Style::kPanelInset);
    } else {
        view.AddComponent<eui::Image>().SetColor({1, 1, 1, 0.35f});
    }
    Object& viewport = Node(engine, view, "Viewport");
    // The right inset of 26 makes room for the scrollbar: 6 from the edge, 16 for its width and 4
    // between bar and lines.
    if (style.framed) Rect(viewport).Stretch(6, 6, 26, 6);
    viewport.AddComponent<eui::RectMask>();
    // The viewport takes the pointer over its whole rectangle, also between the lines.
    viewport.AddComponent<eui::Image>().SetColor({1, 1, 1, 0});
    Object& content = Node(engine, viewport, "Content");
    auto& contentRect = Rect(content);
    // The content hangs from the top edge at the viewport's full width. Its height starts at 0 and
    // is left to the size fitter, which follows the lines that are added.
    contentRect.SetAnchors({0, 0}, {1, 0});
    contentRect.SetPivot({0.5f, 0});
    contentRect.SetSizeDelta({0, 0});
    auto& group = content.AddComponent<eui::LayoutGroup>();
    group.SetSpacing(style.spacing);
    group.SetPadding(style.padding);
    content.AddComponent<eui::ContentSizeFitter>();

    auto& scroll = view.AddComponent<eui::ScrollRect>();
    scroll.SetViewport(&Rect(viewport));
    scroll.SetContent(&contentRect);
    // What follows builds the scrollbar, which only a framed view has room for.
    if (!style.framed) return view;

    Object& bar = Node(engine, view, "Scrollbar Vertical");
    auto& barRect = Rect(bar);
    barRect.SetAnchors({1, 0}, {1, 1});
    barRect.SetPivot({1, 0.5f});
    // 12 shorter than the view, so 6 is left at each end, the same as the viewport's insets.
    barRect.SetSizeDelta({16, -12});
    barRect.SetAnchoredPosition({-6, 0});
    Shape(engine, bar, Style::kFieldSprite, Style::kPanel);
    Object& area = Node(engine, bar, "Sliding Area");
    Object& handle = Node(engine, area, "Handle");
    Shape(engine, handle, Style::kFieldSprite, Style::kButtonQuiet);
    auto& scrollbar = bar.AddComponent<eui::Scrollbar>();
    scrollbar.SetHandle(&Rect(handle));
    scroll.SetScrollbar(&scrollbar);
    return view;
}

// The view must come from ScrollView or have the same child names, as the result of the search is
// dereferenced untested.
Object& Content(Object& scrollView) { return *scrollView.Find("Viewport/Content"); }

// A list line holds its label twice, light and dark, and shows one at a time, so selecting it
// swaps texts instead of recolouring one. Neither child is named "Text", so SetText on the line
// finds no label and returns false.
Object& ListLine(engine::Engine& engine, Object& content, std::string name, TextValue label, float height) {
    Object& line = Fill(engine, content, std::move(name), {0, 0}, {0, 0}, {400, height}, Style::kSelected);
    for (const char* part : {"WhiteText", "BlackText"}) {
        Object& node = engine.CreateObject(part, &line);
        node.AddComponent<eui::RectTransform>().Stretch(20, 0, 10, 0);
        eui::Text& text = node.AddComponent<eui::Text>();
        // Copied and not moved, because the second pass needs the label again.
        text.SetValue(label);
        // The string_view makes this a comparison of characters; two plain pointers would compare
        // addresses.
        text.SetColor(std::string_view(part) == "WhiteText" ? Style::kTextOnDark : Style::kText);
        text.SetAlignment({0, 0.5f});
        text.SetBestFit(14, 28);
        text.SetWrap(false);
    }
    line.AddComponent<eui::Button>();
    // Comes after the loop because it looks up both texts by name; before it they would not exist
    // and both would stay visible.
    SetLineSelected(line, false);
    return line;
}

// Sets background and texts together, so that the light text lies on the selected colour and the
// dark one on the pale background.
void SetLineSelected(Object& line, bool selected) {
    SetColour(&line, selected ? Style::kSelected : engine::Color{1, 1, 1, 0.6f});
    if (Object* white = line.Find("WhiteText")) white->SetActive(selected);
    if (Object* black = line.Find("BlackText")) black->SetActive(!selected);
}

Object& InfoRow(engine::Engine& engine, Object& content, std::string name, std::string key, TextValue value) {
    // The key column holds the longest keys of every language ("Grundstücke gesamt") on one line;
    // a wrapped key would run over the row below.
    Object& row = Node(engine, content, std::move(name), {0, 0}, {0, 0}, {700, 44});
    const TextStyle style{.size = 26, .align = {0, 0.5f}};
    // The key ends at 10 + 360 = 370, 10 before the value, and the value's 380 + 320 = 700 fills
    // the row.
    TextOf(Label(engine, row, "Key", TextValue::Key(std::move(key)), {0, 0}, {10, 0}, {360, 44}, style)).SetWrap(false);
    Label(engine, row, "Value", std::move(value), {0, 0}, {380, 0}, {320, 44}, style);
    return row;
}

// The window node itself spans its whole root and carries the tag; the visible part is "Bg",
// centred at the given size, and that is where the caller's own content fits.
Object& Window(engine::Engine& engine, Object& windowRoot, std::string name, Vec2 size, TextValue title,
               std::function<void()> onClose) {
    Object& window = Node(engine, windowRoot, std::move(name));
    window.SetTag(std::string(kWindowTag));
    Object& bg = Place(Panel(engine, window, "Bg"), {0.5f, 0.5f}, {0, 0}, size);
    Object& header = Node(engine, bg, "Header");
    auto& headerRect = Rect(header);
    headerRect.SetAnchors({0, 0}, {1, 0});
    headerRect.SetPivot({0.5f, 0});
    headerRect.SetSizeDelta({0, 64});
    Shape(engine, header, Style::kPanelSprite, Style::kHeader);
    Object& heading = Label(engine, bg, "Title", std::move(title), Style::kTitleSize, Style::kTextOnDark);
    // A window 800 wide gets a title of 680, ending at 704, which leaves 96 for the close button.
    Place(heading, {0, 0}, {24, 0}, {size.x - 120, 64});
    TextOf(heading).SetWrap(false);
    TextOf(heading).SetBold(true);
    Object& close = Place(Button(engine, bg, "CloseButton", TextValue::Literal("×"), Style::kButtonDanger),
                          {1, 0}, {-12, 12}, {40, 40});
    // An empty onClose is accepted and leaves the button without a handler.
    OnClick(&close, std::move(onClose));
    window.SetActive(false);
    return window;
}

// The bare form of Window: a tagged, inactive node with a dimming fill over its whole area, and no
// frame, title or close button, which the caller has to add.
Object& ShadedWindow(engine::Engine& engine, Object& windowRoot, std::string name) {
    Object& window = Node(engine, windowRoot, std::move(name));
    window.SetTag(std::string(kWindowTag));
    Object& shade = Fill(engine, window, "Shade", Style::kDimmer);
    shade.SetTag("NoMoveAndNoClick");
    window.SetActive(false);
    return window;
}

namespace {

// Looks for a Text on the node first and then on its child named "Text", so labels and buttons are
// treated alike. A null node or one without either gives null, which the setters below take as
// nothing to do.
eui::Text* LabelOf(Object* node) {
    if (!node) return nullptr;
    if (auto* text = node->GetComponent<eui::Text>()) return text;
    Object* child = node->Find("Text");
    return child ? child->GetComponent<eui::Text>() : nullptr;
}

}  // namespace

void OnClick(Object* node, std::function<void()> action) {
    // A handler bound to nothing would leave its button dead without a word.
    if (!node) throw std::logic_error("kit::OnClick: no widget to bind the click to");
    auto* button = node->GetComponent<eui::Button>();
    if (!button) throw std::logic_error("kit::OnClick: " + node->Name() + " is no button");
    // Earlier listeners go first, so binding again replaces the handler instead of adding a second
    // one. With an empty action the button is simply cleared.
    button->onClick().RemoveAllListeners();
    if (action) button->onClick().AddListener(std::move(action));
}

// False means that no label was found and nothing changed; SetTextKey and SetTextColour pass over
// the same case in silence.
bool SetText(Object* node, std::string_view text) {
    eui::Text* label = LabelOf(node);
    if (!label) return false;
    // An unchanged text keeps its drawn texture.
    label->SetLiteral(std::string(text));
    return true;
}

void SetTextKey(Object* node, std::string_view key) {
    if (eui::Text* label = LabelOf(node)) label->SetKey(std::string(key));
}

void SetTextColour(Object* node, engine::Color colour) {
    if (eui::Text* label = LabelOf(node)) label->SetColor(colour);
}

// Colours the image on the node itself, not those of its children; a null node or one without an
// image is skipped.
void SetColour(Object* node, engine::Color colour) {
    if (!node) return;
    if (auto* image = node->GetComponent<eui::Image>()) image->SetColor(colour);
}

// Switches off pointer hits for each graphic on the node and below it. It works on the tree as it
// stands, so children added later need another call.
void LetPointerThrough(Object& node) {
    for (const auto& component : node.Components()) {
        if (auto* graphic = dynamic_cast<eui::Graphic*>(component.get())) graphic->SetRaycastTarget(false);
    }
    for (Object* child : node.Children()) LetPointerThrough(*child);
}

void ClearChildren(engine::Engine& engine, Object& node) {
    // Destruction takes effect at the end of the frame; the copy keeps the walk off the live list.
    const std::vector<Object*> children(node.Children().begin(), node.Children().end());
    for (Object* child : children) engine.Destroy(*child);
}

// Reads a PNG into a sprite registered under its path. A file that cannot be read and one that
// cannot be decoded each log a line and give null, so callers have to test the result.
const engine::Sprite* LoadTextureFromFile(engine::Engine& engine, const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        engine.Log().Line("File not found at path: " + path);
        return nullptr;
    }
    std::optional<engine::Image> image = engine::LoadPng(*bytes);
    if (!image) {
        engine.Log().Line("not a PNG image: " + path);
        return nullptr;
    }
    // The size is taken before the next statement moves the image into shared ownership.
    const engine::Rect region{0, 0, float(image->width), float(image->height)};
    return engine.Sprites().Add(engine::Sprite{path, std::make_shared<const engine::Image>(std::move(*image)), region});
}

}  // namespace veltrane::kit
