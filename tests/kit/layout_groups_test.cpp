/*
 * Checks where layout groups put their children, first through a table of single rows and columns,
 * then with a row nested in a column, and last with the lines of a scroll view. Each test builds
 * its nodes under a canvas and runs one frame, since the rectangles are read only after layout.
 * The table gives positions relative to the group, and the test adds the group's own place on the
 * canvas.
 */
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::kit {
namespace {

// A child with `flexible` 0 keeps its own size along the group; a positive value is its weight
// when the room left over is shared out.
struct Child {
    Vec2 size;
    float flexible = 0;
    bool shown = true;
};

// `expected` has an entry for each child at the same index. A hidden child needs one too, though
// it is not read, or the later ones would be compared with the wrong rectangle.
struct Case {
    const char* name;
    bool column;
    Group group;
    Vec2 groupSize;
    std::vector<Child> children;
    std::vector<engine::Rect> expected;  // within the group, in canvas units
};

// In the first column the width is 300 - 5 - 7 = 288, and the second line starts at 6 + 40 + 10 =
// 56. In the centred column the lines take 100 of 200, so they start at 50, and each is centred by
// itself: (300 - 100) / 2 = 100. In the flexible row, 400 less two gaps of 10 and own widths of
// 100, 0 and 20 leaves 260, shared 1 to 3: the second child gets 65 and the third 20 + 195 = 215.
const Case kCases[] = {
    {"a column fills its width inside the padding, lines spacing apart",
     true, {.spacing = 10, .padding = {5, 6, 7, 8}}, {300, 400},
     {{{50, 40}}, {{80, 60}}},
     {{5, 6, 288, 40}, {5, 56, 288, 60}}},
    {"a row of own heights sits in the middle of its height",
     false, {.spacing = 4, .align = {0, 0.5f}, .fill = false}, {300, 100},
     {{{100, 40}}, {{50, 20}}},
     {{0, 30, 100, 40}, {104, 40, 50, 20}}},
    {"a centred column of own widths: the run and each line in the middle",
     true, {.spacing = 0, .align = {0.5f, 0.5f}, .fill = false}, {300, 200},
     {{{100, 40}}, {{200, 60}}},
     {{100, 50, 100, 40}, {50, 90, 200, 60}}},
    {"a row gives the room left to its flexible children by weight",
     false, {.spacing = 10}, {400, 50},
     {{{100, 50}}, {{0, 50}, 1}, {{20, 50}, 3}},
     {{0, 0, 100, 50}, {110, 0, 65, 50}, {185, 0, 215, 50}}},
    {"a hidden child takes no place in the column",
     true, {.spacing = 8}, {200, 300},
     {{{10, 30}}, {{10, 30}, 0, false}, {{10, 30}}},
     {{0, 0, 200, 30}, {}, {0, 38, 200, 30}}},
    {"lines longer than the group run on past its end",
     true, {.spacing = 10}, {100, 50},
     {{{10, 40}}, {{10, 40}}},
     {{0, 0, 100, 40}, {0, 50, 100, 40}}},
};

TEST(KitLayoutGroups, PlaceTheirChildrenWithoutHandSummedOffsets) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine.SetScreenSize({1920, 1080});
        Object& canvas = Canvas(engine);
        Object& group = c.column ? Column(engine, canvas, "Group", c.group) : Row(engine, canvas, "Group", c.group);
        // Placed away from the origin, so that positions within the group cannot pass for canvas
        // positions.
        Place(group, {0, 0}, {100, 200}, c.groupSize);
        std::vector<Object*> children;
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            const Child& child = c.children[i];
            Object& node = Sized(Node(engine, group, "Child" + std::to_string(i)), child.size);
            if (child.flexible > 0) Flexible(node, child.flexible);
            node.SetActive(child.shown);
            children.push_back(&node);
        }
        engine.RunFrame({}, 1.0 / 60);
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!c.children[i].shown) continue;
            const engine::Rect r = Rect(*children[i]).CanvasRect();
            const engine::Rect& e = c.expected[i];
            EXPECT_NEAR(r.x, 100 + e.x, 0.01f) << "child " << i;
            EXPECT_NEAR(r.y, 200 + e.y, 0.01f) << "child " << i;
            EXPECT_NEAR(r.width, e.width, 0.01f) << "child " << i;
            EXPECT_NEAR(r.height, e.height, 0.01f) << "child " << i;
        }
    }
}

TEST(KitLayoutGroups, NestedGroupsTakeTheSizeOfTheirLines) {
    engine::Engine engine;
    engine.SetScreenSize({1920, 1080});
    Object& canvas = Canvas(engine);
    Object& page = Place(Column(engine, canvas, "Page", {.spacing = 10, .padding = {20, 20, 20, 20}}), {0, 0}, {0, 0},
                         {600, 800});
    Sized(Fill(engine, page, "Title", Style::kHeader), {-1, 64});
    Object& buttons = Row(engine, page, "Buttons", {.spacing = 12});
    for (const char* name : {"Ok", "Cancel"}) {
        Sized(FlatButton(engine, buttons, name, TextValue::Key("确定"), {0, 0}, {0, 0}, {200, 60}), {200, 60});
    }
    engine.RunFrame({}, 1.0 / 60);
    const engine::Rect row = Rect(buttons).CanvasRect();
    // Padding 20, title 64 and gap 10. The row was given no size of its own: its height of 60
    // comes from its buttons, its width of 560 from the page less both paddings.
    EXPECT_NEAR(row.y, 20 + 64 + 10, 0.01f);
    EXPECT_NEAR(row.height, 60, 0.01f);
    EXPECT_NEAR(row.width, 560, 0.01f);
    const engine::Rect cancel = Rect(*buttons.Find("Cancel")).CanvasRect();
    EXPECT_NEAR(cancel.x, 20 + 200 + 12, 0.01f);
    EXPECT_NEAR(cancel.width, 200, 0.01f);
}

TEST(KitScrollView, ItsLinesStackInItsContentAndClearingEmptiesItAtTheFrameEnd) {
    engine::Engine engine;
    engine.SetScreenSize({1920, 1080});
    Object& canvas = Canvas(engine);
    Object& view = Place(ScrollView(engine, canvas, "Scroll View", {.framed = false, .spacing = 6, .padding = {}}),
                         {0, 0}, {0, 0}, {400, 300});
    Object& content = Content(view);
    EXPECT_EQ(&content, view.Find("Viewport/Content"));
    for (int i = 0; i < 3; ++i) ListLine(engine, content, "Line" + std::to_string(i), TextValue::Literal("x"), 50);
    engine.RunFrame({}, 1.0 / 60);
    // Two lines of 50, each followed by a gap of 6, put the third at 112. The content's height has
    // gaps only between lines: 150 + 12 = 162.
    EXPECT_NEAR(Rect(*content.Find("Line2")).CanvasRect().y, 2 * (50 + 6), 0.01f);
    EXPECT_NEAR(Rect(content).CanvasRect().height, 3 * 50 + 2 * 6, 0.01f);
    ClearChildren(engine, content);
    // The children are looked for only after another frame, by whose end the clearing has to be
    // complete.
    engine.RunFrame({}, 1.0 / 60);
    EXPECT_TRUE(content.Children().empty());
}

}  // namespace
}  // namespace veltrane::kit
