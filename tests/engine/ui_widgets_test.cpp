/*
 * Drives the UI widgets the way a player does, with mouse, wheel, key and text events fed in frame
 * by frame, and checks both their state and the handlers they call. Handlers append to a vector,
 * so an assertion on it covers the order and number of calls as well as their values. Widgets are
 * laid out by running frames before the first click, because hits are tested against their
 * rectangles. Where the tests click, the canvas scale is 1, so mouse positions can be read off the
 * positions and sizes the nodes are built with. Scroll views and input fields need more setup and
 * get it from a fixture, built afresh for each case.
 */
#include "ui_test_support.h"

#include "engine/pointer_system.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::engine {
namespace {

using namespace testing;

// Press and release come in separate frames, as from a real mouse. The move goes first so that the
// pointer is already over the target when the button goes down.
void Click(Engine& engine, Vec2 at, MouseButton button = MouseButton::Left) {
    Frame(engine, {MouseMoveEvent{at}, MouseButtonEvent{button, true, at}});
    Frame(engine, {MouseButtonEvent{button, false, at}});
}

// Presses at `from`, then moves in equal steps, one a frame. The release shares the last frame
// with the final move, so the drag ends exactly at `to`.
void Drag(Engine& engine, Vec2 from, Vec2 to, int steps = 10) {
    Frame(engine, {MouseMoveEvent{from}, MouseButtonEvent{MouseButton::Left, true, from}});
    for (int i = 1; i <= steps; ++i) {
        // From y 260 to 279 in ten steps gives 261.9, 263.8 and so on. The last factor is 10 / 10
        // = 1, which lands on `to` itself.
        const Vec2 at = from + (to - from) * (float(i) / float(steps));
        std::vector<InputEvent> events{MouseMoveEvent{at}};
        if (i == steps) events.push_back(MouseButtonEvent{MouseButton::Left, false, at});
        Frame(engine, events);
    }
}

TEST(UiButton, ClicksCallTheHandlersLeftAndRightApartAndClearedHandlersNoMore) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& node = Panel(engine, canvas, "Button", {100, 100}, {200, 60});
    // The label covers the whole button, so clicks must get through to the button although another
    // node lies over it.
    Object& label = Node(engine, node, "Text", {0, 0}, {0, 0}, {200, 60});
    label.AddComponent<ui::Text>().SetLiteral("OK");
    auto& button = node.AddComponent<ui::Button>();
    std::vector<std::string> calls;
    button.onClick().AddListener([&] { calls.push_back("first"); });
    button.onRightClick().AddListener([&] { calls.push_back("right"); });
    Frames(engine);
    Click(engine, {150, 120});
    Click(engine, {150, 120}, MouseButton::Right);
    // Takes "first" away, so the next left click must add "second" alone. The right-click handler
    // belongs to a separate event and is not touched.
    button.onClick().RemoveAllListeners();
    button.onClick().AddListener([&] { calls.push_back("second"); });
    Click(engine, {150, 120});
    Click(engine, {400, 400});  // beside it
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "right", "second"}));
    // A button that is not interactable swallows the click: the count stays at the three calls
    // made before.
    button.SetInteractable(false);
    Click(engine, {150, 120});
    EXPECT_EQ(calls.size(), 3u);
}

TEST(UiButton, TheTopmostNodeTakesThePointerAndAClipHidesWhatItCuts) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& below = Panel(engine, canvas, "Below", {0, 0}, {300, 300});
    // The colour has zero alpha, so this panel draws nothing, yet it must still be hit by the
    // pointer.
    Object& viewport = Panel(engine, canvas, "Viewport", {0, 0}, {100, 100}, {1, 1, 1, 0});
    viewport.AddComponent<ui::RectMask>();
    // Covers 50 to 250 both ways, but the mask ends at 100: the point (75, 75) is in the visible
    // part and (150, 150) in the part cut away.
    Object& inside = Panel(engine, viewport, "Inside", {50, 50}, {200, 200});
    Frames(engine);
    std::vector<Object*> hits;
    engine.Ui().Raycast({75, 75}, hits);
    // Hits come front to back: a child before its parent, and a later sibling before an earlier
    // one.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], &inside);
    EXPECT_EQ(hits[1], &viewport);
    EXPECT_EQ(hits[2], &below);
    hits.clear();
    engine.Ui().Raycast({150, 150}, hits);  // the masked part of Inside is not there
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &below);
    // Drawn too only inside the mask.
    const DrawList list = engine.BuildDrawList();
    // The draw list runs the other way, back to front: Below first and unclipped, then Inside with
    // the viewport's rectangle as its clip.
    ASSERT_EQ(list.items.size(), 2u) << "the clear viewport draws nothing";
    EXPECT_FALSE(list.items[0].clipped);
    EXPECT_TRUE(list.items[1].clipped);
    EXPECT_FLOAT_EQ(list.items[1].clip.width, 100);
}

TEST(UiToggle, AGroupKeepsOneOptionOn) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    auto& group = canvas.AddComponent<ui::ToggleGroup>();
    std::vector<ui::Toggle*> toggles;
    std::vector<std::string> heard;
    // The options are 80 tall and start 100 apart, so the clicks at (40, 140) land on the second
    // one, which covers 100 to 180. Its mark lies under the pointer too and must not keep the
    // click from the toggle.
    for (int i = 0; i < 3; ++i) {
        Object& node = Panel(engine, canvas, "Option" + std::to_string(i), {0, 100.0f * i}, {80, 80});
        Object& mark = Panel(engine, node, "Mark", {10, 10}, {60, 60});
        auto& toggle = node.AddComponent<ui::Toggle>();
        toggle.SetMark(&mark);
        toggle.SetGroup(&group);
        // `i` is captured by value because the handler outlives the loop's pass; by reference it
        // would dangle.
        toggle.onValueChanged().AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    // Setting the value from code calls the handler as well, which is where the "0+" comes from.
    toggles[0]->SetIsOn(true);
    Frames(engine);
    Click(engine, {40, 140});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->Mark()->ActiveSelf());
    EXPECT_TRUE(toggles[1]->Mark()->ActiveSelf());
    Click(engine, {40, 140});  // the one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    // The old option is switched off before the new one reports itself on. The second click on the
    // same option changes nothing and is not heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));
    // Lifts the rule that one option stays on, so the same click that was ignored before now turns
    // the option off.
    group.SetAllowSwitchOff(true);
    Click(engine, {40, 140});
    EXPECT_FALSE(toggles[1]->IsOn());
}

TEST(UiSlider, PressAndDragSetTheValueAlongTheTrack) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& node = Panel(engine, canvas, "Slider", {100, 100}, {400, 40});
    Object& fill = engine.CreateObject("Fill", &node);
    auto& fillRect = fill.AddComponent<ui::RectTransform>();
    // Both anchors sit on the left edge and the size delta is zero, so the fill starts with no
    // width; what it measures later is the slider's doing.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    fill.AddComponent<ui::Image>();
    auto& slider = node.AddComponent<ui::Slider>();
    slider.SetRange(0, 100);
    slider.SetWholeNumbers(true);
    // Only the fill is given; the slider has to work with the other two parts null.
    slider.SetParts(nullptr, &fillRect, nullptr);
    std::vector<float> heard;
    slider.onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    Frames(engine);
    Click(engine, {200, 120});
    // The track runs from x 100 to 500, so a press at 200 is (200 - 100) / 400 = 0.25 of the
    // range, and the fill is a quarter of 400 wide.
    EXPECT_FLOAT_EQ(slider.Value(), 25);
    EXPECT_NEAR(fillRect.Width(), 100, 0.01f);
    // Ends 200 px past the track's right end, so the value must stop at the maximum of 100. The
    // values in between depend on the drag's steps, which is why just the first and last are
    // checked.
    Drag(engine, {200, 120}, {700, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 100);
    EXPECT_EQ(heard.front(), 25);
    EXPECT_EQ(heard.back(), 100);
}

// A list of 30 lines of 50 units in a viewport of 200.
struct ScrollFixture {
    Engine engine;
    ui::ScrollRect* view = nullptr;
    ui::RectTransform* content = nullptr;
    std::vector<std::string> clicks;

    ScrollFixture() {
        Object& canvas = MakeCanvas(engine);
        // Set explicitly because the drag test works on either side of it, with 19 and 21 px.
        engine.Pointer().SetDragThreshold(20);
        Object& root = Panel(engine, canvas, "Scroll View", {100, 100}, {300, 200});
        Object& viewport = engine.CreateObject("Viewport", &root);
        viewport.AddComponent<ui::RectTransform>().Stretch();
        viewport.AddComponent<ui::RectMask>();
        Object& list = engine.CreateObject("Content", &viewport);
        content = &list.AddComponent<ui::RectTransform>();
        // Tied to the viewport's top edge across its full width, with the pivot at the top left.
        // The anchored y is therefore 0 at the top of the list and goes negative as the list moves
        // up.
        content->SetAnchors({0, 0}, {1, 0});
        content->SetPivot({0, 0});
        content->SetSizeDelta({0, 0});
        // The group stacks the lines and the fitter makes the content as tall as they are, 30 * 50
        // = 1500, so no height is set by hand.
        list.AddComponent<ui::LayoutGroup>();
        list.AddComponent<ui::ContentSizeFitter>();
        for (int i = 0; i < 30; ++i) {
            Object& line = Panel(engine, list, "Line" + std::to_string(i), {0, 0}, {300, 50});
            // The handler keeps `this`, so a fixture must stay where it was built; a copied or
            // moved one would have handlers writing to the old `clicks`.
            line.AddComponent<ui::Button>().onClick().AddListener([this, i] { clicks.push_back("Line" + std::to_string(i)); });
        }
        view = &root.AddComponent<ui::ScrollRect>();
        view->SetContent(content);
        view->SetViewport(viewport.GetComponent<ui::RectTransform>());
        Frames(engine);
    }
};

TEST(UiScrollRect, ADragShorterThanTheThresholdClicksALongerOneScrolls) {
    {
        ScrollFixture f;
        // The viewport starts at y 100, so the fourth line covers 250 to 300. Press and release
        // both fall within it, and the click goes to Line3, counting from zero.
        Drag(f.engine, {200, 260}, {200, 279});  // 19 px, within the fourth line
        EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, 0);
        EXPECT_FLOAT_EQ(f.view->VerticalNormalizedPosition(), 1);
        EXPECT_EQ(f.clicks, (std::vector<std::string>{"Line3"}));
    }
    {
        ScrollFixture f;
        Drag(f.engine, {200, 260}, {200, 239});  // 21 px
        // Once past the threshold the list follows by the whole distance, the first 20 px
        // included. The normalised position drops from 1 at the top to about 1 - 21 / 1300 =
        // 0.984.
        EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, -21);
        EXPECT_LT(f.view->VerticalNormalizedPosition(), 1);
        EXPECT_TRUE(f.clicks.empty()) << "a drag is no click";
    }
}

TEST(UiScrollRect, TheWheelAndThePositionStayWithinTheContent) {
    ScrollFixture f;
    EXPECT_NEAR(f.content->Height(), 1500, 0.01f);
    // The move puts the pointer over the view, which is what the wheel acts on. One notch down
    // scrolls by 60; the next frame needs no move, as the pointer stays there.
    Frame(f.engine, {MouseMoveEvent{{200, 200}}, WheelEvent{{0, -1}}});
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, -60);
    // Five notches up would be 300 from -60, well past the start, so the position stops at 0.
    Frame(f.engine, {WheelEvent{{0, 5}}});
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, 0);
    f.view->SetVerticalNormalizedPosition(0);
    // 0 is the bottom: the content can move by its height less the viewport's, 1500 - 200 = 1300,
    // and the halfway point is 650.
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, -1300);
    f.view->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, -650);
    // 1000 px down from -650 would leave the list 350 below its top, so it must stop at 0. The
    // drag runs out of the view and off the screen, and is still followed.
    Drag(f.engine, {200, 150}, {200, 1150});  // far past the top
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, 0);
}

// An input field at (100, 100), 500x60, with its text starting 10 units in, so the field can be
// pressed to the left of the first character. `ended` collects what the end-of-edit event reports;
// its handler keeps `this`, so the fixture must not be copied or moved.
struct FieldFixture {
    Engine engine;
    ui::InputField* field = nullptr;
    std::vector<std::string> ended;

    FieldFixture() {
        Object& canvas = MakeCanvas(engine);
        Object& node = Panel(engine, canvas, "Input", {100, 100}, {500, 60});
        Object& text = Node(engine, node, "Text", {0, 0}, {10, 0}, {480, 60});
        auto& label = text.AddComponent<ui::Text>();
        label.SetAlignment({0, 0.5f});
        Object& placeholder = Node(engine, node, "Placeholder", {0, 0}, {10, 0}, {480, 60});
        placeholder.AddComponent<ui::Text>().SetLiteral("Name");
        field = &node.AddComponent<ui::InputField>();
        field->SetTextComponent(&label);
        field->SetPlaceholder(&placeholder);
        field->onEndEdit().AddListener([this](const std::string& t) { ended.push_back(t); });
        Frames(engine);
    }
    // The parameter type is written `engine::Key` because the method's own name hides the type
    // inside this struct. Lookup before `::` ignores variables, so the `engine` member does not
    // get in the way.
    void Key(engine::Key key) {
        Frame(engine, {KeyEvent{key, true}});
        Frame(engine, {KeyEvent{key, false}});
    }
};

TEST(UiInputField, TypingGoesInAtTheCaretAndReturnEndsTheEdit) {
    FieldFixture f;
    EXPECT_TRUE(f.engine.Find("Input/Placeholder")->ActiveSelf());
    Click(f.engine, {300, 130});
    EXPECT_TRUE(f.field->Focused());
    Frame(f.engine, {TextEvent{"Neu Stadt"}});
    EXPECT_EQ(f.field->GetText(), "Neu Stadt");
    EXPECT_FALSE(f.engine.Find("Input/Placeholder")->ActiveSelf());
    // The text has 9 characters, so two steps left put the caret at 7, before the "d". Backspace
    // then removes the "a" and leaves the caret at 6, where the next text goes in.
    f.Key(Key::Left);
    f.Key(Key::Left);
    f.Key(Key::Backspace);
    Frame(f.engine, {TextEvent{"äd"}});
    EXPECT_EQ(f.field->GetText(), "Neu Städdt");
    // The caret counts characters, not bytes: 6 plus the two typed. "ä" takes two bytes in UTF-8,
    // so a byte count would give 9.
    EXPECT_EQ(f.field->Caret(), 8u);
    f.Key(Key::Return);
    EXPECT_FALSE(f.field->Focused());
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Neu Städdt"}));
    EXPECT_EQ(f.engine.Find("Input/Text")->GetComponent<ui::Text>()->Shown(), "Neu Städdt");
}

// A field that suggests a text (a new save's date) gives it up to typing however it gets the
// focus, by a press or by the code, and at the first press after it; a later press places the
// caret, and a drag selects from the press on.
TEST(UiInputField, TheFocusAndTheFirstPressSelectTheWholeTextSoTypingReplacesIt) {
    FieldFixture f;
    // Both points are inside the field, which covers x 100 to 600. The text starts at 110, so 580
    // is right of its last character and 105 left of its first.
    const Vec2 pastTheEnd{580, 130}, beforeTheStart{105, 130};
    // The suggested text is 16 characters long, so anchor 0 and caret 16 mean that the whole of it
    // is selected.
    const auto selectedAll = [&f] { return f.field->SelectionAnchor() == 0 && f.field->Caret() == 16; };
    f.field->SetText("2026-12-28 08:52");
    Click(f.engine, pastTheEnd);
    ASSERT_TRUE(f.field->Focused());
    EXPECT_TRUE(selectedAll());
    // The first Backspace deletes the whole selection; the other nine meet an empty field and must
    // do nothing.
    for (int i = 0; i < 10; ++i) f.Key(Key::Backspace);
    Frame(f.engine, {TextEvent{"Mi Pueblo"}});
    EXPECT_EQ(f.field->GetText(), "Mi Pueblo");
    // The field already has the focus and its first press, so this one places the caret. Anchor
    // and caret at the same index mean that nothing is selected.
    Click(f.engine, pastTheEnd);
    EXPECT_EQ(f.field->Caret(), 9u);
    EXPECT_EQ(f.field->SelectionAnchor(), 9u);
    Frame(f.engine, {TextEvent{"!"}});
    EXPECT_EQ(f.field->GetText(), "Mi Pueblo!");

    // The focus is dropped first, so that giving it back from code counts as a new focus and
    // selects the new text.
    f.engine.Pointer().SetFocus(nullptr);
    f.field->SetText("2026-12-28 08:52");
    f.engine.Pointer().SetFocus(&f.field->Owner());
    EXPECT_TRUE(selectedAll());
    Click(f.engine, pastTheEnd);
    EXPECT_TRUE(selectedAll()) << "the first press into a field the code focused";
    f.Key(Key::Backspace);
    Frame(f.engine, {TextEvent{"Quay"}});
    EXPECT_EQ(f.field->GetText(), "Quay");

    Click(f.engine, beforeTheStart);
    EXPECT_EQ(f.field->Caret(), 0u);
    // The press sets the anchor at the end, 4, and the drag carries the caret back to 0. A
    // selection may run backwards, so code reading it cannot take the anchor to be the smaller
    // index.
    Drag(f.engine, pastTheEnd, beforeTheStart);
    EXPECT_EQ(f.field->SelectionAnchor(), 4u);
    EXPECT_EQ(f.field->Caret(), 0u);
}

TEST(UiInputField, SelectCopyCutAndPasteThroughTheClipboard) {
    FieldFixture f;
    // The limit counts characters: the 12 Chinese ones the field ends up with take 36 bytes.
    f.field->SetCharacterLimit(12);
    Click(f.engine, {300, 130});
    Frame(f.engine, {TextEvent{"城市名字"}});
    // Events within a frame are handled in order, so Control is already down when A arrives. It
    // stays down over the next frame for the C.
    Frame(f.engine, {KeyEvent{Key::LeftControl, true}, KeyEvent{Key::A, true}});
    Frame(f.engine, {KeyEvent{Key::A, false}, KeyEvent{Key::C, true}});
    Frame(f.engine, {KeyEvent{Key::C, false}, KeyEvent{Key::LeftControl, false}});
    EXPECT_EQ(f.engine.Ui().SpareClipboard(), "城市名字");
    // Drops the selection and leaves the caret at the end, so that the pastes add to the text
    // instead of replacing it.
    f.Key(Key::Right);
    Frame(f.engine, {KeyEvent{Key::LeftControl, true}, KeyEvent{Key::V, true}});
    // V goes up and down again within one frame, which must count as a second paste. The text
    // grows from 4 to 8 to 12 characters.
    Frame(f.engine, {KeyEvent{Key::V, false}, KeyEvent{Key::V, true}});  // over the limit: cut
    Frame(f.engine, {KeyEvent{Key::V, false}, KeyEvent{Key::LeftControl, false}});
    EXPECT_EQ(f.field->GetText(), "城市名字城市名字城市名字");
    Frame(f.engine, {KeyEvent{Key::LeftShift, true}, KeyEvent{Key::Left, true}});
    // Shift is released before Control and X go down, so the key arrives as a plain cut of the one
    // character selected, leaving 11.
    Frame(f.engine, {KeyEvent{Key::Left, false}, KeyEvent{Key::LeftShift, false}, KeyEvent{Key::LeftControl, true},
                     KeyEvent{Key::X, true}});
    Frame(f.engine, {KeyEvent{Key::X, false}, KeyEvent{Key::LeftControl, false}});
    EXPECT_EQ(f.field->GetText(), "城市名字城市名字城市名");
    EXPECT_EQ(f.engine.Ui().SpareClipboard(), "字");
}

// A pasted line keeps none of its control characters: a name typed here holds none.
TEST(UiInputField, TypedOrPastedControlCharactersAreLeftOut) {
    FieldFixture f;
    Click(f.engine, {300, 130});
    // The length is given because a string built from the literal alone would stop at the zero
    // byte. The literal is split after \x01 since the "f" that follows is a hex digit and would be
    // read as part of the escape.
    Frame(f.engine, {TextEvent{std::string("Ost\0ha\x01" "fen\tRow\x7f\r\n", 17)}});
    EXPECT_EQ(f.field->GetText(), "OsthafenRow");
}

TEST(UiInputField, AnIntegerFieldTakesDigitsOnly) {
    FieldFixture f;
    f.field->SetContent(ui::InputField::Content::Integer);
    Click(f.engine, {300, 130});
    Frame(f.engine, {TextEvent{"-12a3.5"}});
    // Characters are filtered one by one: the letter and the point are left out and the rest of
    // the text still goes in. The leading minus is kept.
    EXPECT_EQ(f.field->GetText(), "-1235");
}

TEST(UiDropdown, TheListShowsTheOptionsAndAChoiceClosesIt) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& node = Panel(engine, canvas, "Dropdown", {100, 100}, {300, 50});
    Object& caption = Node(engine, node, "Label", {0, 0}, {0, 0}, {300, 50});
    auto& captionText = caption.AddComponent<ui::Text>();
    // The dropdown is handed this root alone and has to find the viewport, content, item, label
    // and checkmark beneath it, so the names and nesting here are part of the setup.
    Object& listTemplate = Panel(engine, node, "Template", {0, 0}, {300, 200});
    Object& viewport = engine.CreateObject("Viewport", &listTemplate);
    viewport.AddComponent<ui::RectTransform>().Stretch();
    Object& content = engine.CreateObject("Content", &viewport);
    content.AddComponent<ui::RectTransform>().Stretch();
    content.AddComponent<ui::LayoutGroup>();
    Object& item = Panel(engine, content, "Item", {0, 0}, {300, 40});
    item.AddComponent<ui::Button>();
    Node(engine, item, "Item Label", {0, 0}, {0, 0}, {300, 40}).AddComponent<ui::Text>();
    Node(engine, item, "Item Checkmark", {0, 0}, {0, 0}, {20, 20});
    auto& dropdown = node.AddComponent<ui::Dropdown>();
    dropdown.SetCaption(&captionText);
    dropdown.SetTemplate(&listTemplate);
    dropdown.SetOptions({ui::TextValue::Literal("简体中文"), ui::TextValue::Literal("English"), ui::TextValue::Literal("Deutsch")});
    std::vector<int> heard;
    dropdown.onValueChanged().AddListener([&](int v) { heard.push_back(v); });
    Frames(engine);
    // Without a choice made, the first option is the current one and its text is already in the
    // caption.
    EXPECT_EQ(captionText.Shown(), "简体中文");
    Click(engine, {200, 120});
    ASSERT_TRUE(dropdown.IsOpen());
    // Lays out the newly opened list; the option's rectangle is read below to aim the click.
    Frames(engine);
    // The rows are named after the template's item with the option's index from zero, so "Item 1"
    // is the second option.
    Object* english = engine.Find("Dropdown List/Viewport/Content/Item 1");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Find("Item Label")->GetComponent<ui::Text>()->Shown(), "English");
    EXPECT_TRUE(engine.Find("Dropdown List/Viewport/Content/Item 0/Item Checkmark")->ActiveSelf());
    EXPECT_FALSE(english->Find("Item Checkmark")->ActiveSelf());
    const Rect at = english->GetComponent<ui::RectTransform>()->ScreenRect();
    Click(engine, {at.x + 10, at.y + 10});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(captionText.Shown(), "English");
    Click(engine, {200, 120});
    Click(engine, {1500, 900});  // elsewhere: closed, unchanged
    EXPECT_FALSE(dropdown.IsOpen());
    // Reopening the list and clicking elsewhere must not report a value, so the one choice is all
    // that was heard.
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

// A list of few options opens as tall as they are, not as its template: the rest hid the rows
// below it.
TEST(UiDropdown, TheListIsNoTallerThanItsOptions) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& node = Panel(engine, canvas, "Dropdown", {100, 100}, {300, 50});
    Object& listTemplate = Panel(engine, node, "Template", {0, 0}, {300, 420});
    Object& viewport = engine.CreateObject("Viewport", &listTemplate);
    viewport.AddComponent<ui::RectTransform>().Stretch();
    Object& content = engine.CreateObject("Content", &viewport);
    content.AddComponent<ui::RectTransform>().Stretch();
    content.AddComponent<ui::LayoutGroup>();
    Object& item = Panel(engine, content, "Item", {0, 0}, {300, 56});
    item.AddComponent<ui::Button>();
    Node(engine, item, "Item Label", {0, 0}, {0, 0}, {300, 56}).AddComponent<ui::Text>();
    auto& dropdown = node.AddComponent<ui::Dropdown>();
    dropdown.SetTemplate(&listTemplate);
    // Five rows of 56 make 280, less than the template's 420, so the list shrinks to fit them.
    // Nine would need 504, so the template's height is the upper bound.
    for (const auto& [count, height] : {std::pair{5, 280.0f}, std::pair{9, 420.0f}}) {
        std::vector<ui::TextValue> options;
        for (int i = 0; i < count; ++i) options.push_back(ui::TextValue::Literal(std::to_string(i)));
        dropdown.SetOptions(std::move(options));
        Frames(engine);
        Click(engine, {200, 120});
        ASSERT_TRUE(dropdown.IsOpen());
        Frames(engine);
        EXPECT_EQ(engine.Find("Dropdown List")->GetComponent<ui::RectTransform>()->ScreenRect().height, height) << count;
        // Closes the list before the next pass, whose click on the dropdown has to open it again
        // with the new options.
        Click(engine, {1500, 900});
        ASSERT_FALSE(dropdown.IsOpen());
    }
}

// A resolver with one known key and a language that can be switched while the engine is using it.
class Words final : public ui::TextResolver {
public:
    std::string language = "EN";
    std::string Translate(std::string_view key) const override {
        if (key == "确定") return language == "EN" ? "OK" : "Bestätigen";
        // An unknown key comes back unchanged, so it is shown as it stands.
        return std::string(key);
    }
    std::string FormatNumber(double value, int, bool) const override {
        // The prefix shows which language formatted the number. The remaining arguments are
        // ignored and the fraction is cut off.
        return (language == "EN" ? "n=" : "z=") + std::to_string(int(value));
    }
};

TEST(UiText, EveryTextNodeIsResolvedAgainFromItsKeyWhenTheLanguageChanges) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Words words;
    engine.Ui().SetResolver(&words);
    auto& shown = Node(engine, canvas, "Shown", {0, 0}, {0, 0}, {300, 50}).AddComponent<ui::Text>();
    shown.SetKey("确定");
    Object& hiddenNode = Node(engine, canvas, "Hidden", {0, 0}, {0, 0}, {300, 50});
    auto& hidden = hiddenNode.AddComponent<ui::Text>();
    // Joins a key, plain text and a number. The pieces are kept as such, so that the key and the
    // number can both be resolved again for another language.
    hidden.SetValue(ui::TextValue::Key("确定").Then(" (").Then(ui::TextValue::Number(5)).Then(")"));
    hiddenNode.SetActive(false);
    auto& name = Node(engine, canvas, "Name", {0, 0}, {0, 0}, {300, 50}).AddComponent<ui::Text>();
    name.SetLiteral("OK");  // a player's own word that happens to read like a text
    Frames(engine);
    EXPECT_EQ(shown.Shown(), "OK");
    EXPECT_EQ(hidden.Shown(), "OK (n=5)");
    words.language = "DE";
    // The count takes in the inactive node, which must be right when it is shown later, and leaves
    // out the literal, which has no key to resolve.
    EXPECT_EQ(engine.Ui().Retranslate(), 2u);
    EXPECT_EQ(shown.Shown(), "Bestätigen");
    EXPECT_EQ(hidden.Shown(), "Bestätigen (z=5)");
    EXPECT_EQ(name.Shown(), "OK");
}

TEST(UiText, AnUnchangedTextIsDrawnFromItsTextureAndCharactersNoFaceHasAreCounted) {
    Engine engine;
    // The canvas scale is 2/3 here, so a texture made at canvas size would be stretched when
    // drawn; the width check below would catch that.
    Object& canvas = MakeCanvas(engine, {1280, 720});
    auto& text = Node(engine, canvas, "Label", {0, 0}, {10, 10}, {600, 60}).AddComponent<ui::Text>();
    text.SetLiteral("Zone <b>demand</b> <Color=#6BDA7C>+12</Color>");
    DrawList first = engine.BuildDrawList();
    ASSERT_EQ(first.items.size(), 1u);
    const Sprite* sprite = first.items[0].sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(first.items[0].destination.width, sprite->region.width) << "drawn one pixel to one";
    Frames(engine, 3);
    DrawList later = engine.BuildDrawList();
    // The same sprite address after more frames means that the text was not rendered again.
    EXPECT_EQ(later.items[0].sprite, sprite);
    EXPECT_EQ(text.MissingGlyphs(), 0);
    // A colour tag colours its part.
    bool green = false;
    for (const std::uint32_t pixel : sprite->image->pixels) {
        // Red is the lowest byte and alpha the highest. The tag's colour has red 0x6B and green
        // 0xDA, so it passes both bounds, while white fails on red. The alpha bound skips the soft
        // edges of the glyphs.
        if ((pixel >> 24) > 200 && (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) > 0xC0) green = true;
    }
    EXPECT_TRUE(green);
    text.SetLiteral("\xF0\x9F\x8F\x99");  // no face of the set has this
    // The new text is processed while the list is built, so the count is read after it. The four
    // bytes form one UTF-8 character and count once.
    engine.BuildDrawList();
    EXPECT_EQ(text.MissingGlyphs(), 1);
}

// A short label too wide for its button at full size is shrunk rather than broken inside a word,
// while a phrase that wraps at spaces keeps its size.
TEST(UiText, BestFitShrinksALabelRatherThanCutAWord) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    // At size 24 the 13 letters do not fit into 92 units and there is no space to break at, so the
    // size has to come down towards the minimum of 12.
    auto& word = Node(engine, canvas, "Word", {0, 0}, {10, 10}, {92, 56}).AddComponent<ui::Text>();
    word.SetFontSize(24);
    word.SetBestFit(12, 24);
    word.SetLiteral("Einstellungen");
    auto& phrase = Node(engine, canvas, "Phrase", {0, 0}, {10, 100}, {120, 64}).AddComponent<ui::Text>();
    phrase.SetFontSize(24);
    phrase.SetBestFit(12, 24);
    phrase.SetLiteral("Load Game");
    engine.BuildDrawList();
    EXPECT_LE(word.DrawnSize().x, 92.5f);
    // 40 lies between the height of one line and that of two at size 24, so it tells a label kept
    // whole from a wrapped one.
    EXPECT_LT(word.DrawnSize().y, 40) << "one line";
    EXPECT_GT(phrase.DrawnSize().y, 40) << "two lines at the full size";
}

}  // namespace
}  // namespace veltrane::engine
