/*
 * Checks where the layout puts UI nodes by building small trees under a canvas, running frames so
 * that the layout settles, and comparing the resulting rectangles with numbers worked out by hand.
 * Positions count from the top-left corner with y growing downwards. `CanvasRect` answers in
 * canvas units and `ScreenRect` in screen pixels; the two differ by the canvas's scale factor. The
 * later tests add groups and fitters, where sizes also travel upwards: children or wrapped text
 * decide the height of the node that holds them.
 */
#include "ui_test_support.h"

#include "engine/ui/layout.h"

#include <gtest/gtest.h>

namespace veltrane::engine {
namespace {

using namespace testing;

// The 0.01 leaves room for float rounding in the anchor and scale arithmetic while still catching
// an error of a whole unit.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

TEST(UiLayout, AnchorsPivotAndSizePlaceANodeInItsParent) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    // Centred in 1920x1080, so its left edge is (1920 - 800) / 2 = 560 and its top (1080 - 600) /
    // 2 = 240; the other expected rectangles build on these two numbers.
    Object& window = Node(engine, canvas, "Window", {0.5f, 0.5f}, {0, 0}, {800, 600});
    Object& corner = Node(engine, window, "Corner", {1, 0}, {-10, 10}, {100, 50});
    Object& bar = engine.CreateObject("Bar", &window);
    // The arguments are insets from the left, top, right and bottom edges of the 800x600 window:
    // width 800 - 20 - 40 = 740 and height 600 - 30 - 500 = 70.
    bar.AddComponent<ui::RectTransform>().Stretch(20, 30, 40, 500);
    Object& half = engine.CreateObject("Half", &window);
    auto& halfRect = half.AddComponent<ui::RectTransform>();
    // With the anchors apart, the node spans the part of the parent between them. The size delta
    // is added to that span, so zero leaves exactly half the width and the full height, 400x600.
    halfRect.SetAnchors({0, 0}, {0.5f, 1});
    halfRect.SetPivot({0, 0});
    halfRect.SetSizeDelta({0, 0});
    Frames(engine);
    ExpectRect(window.GetComponent<ui::RectTransform>()->CanvasRect(), 560, 240, 800, 600);
    // Anchored at the top-right corner with its own top-right as pivot.
    ExpectRect(corner.GetComponent<ui::RectTransform>()->CanvasRect(), 560 + 800 - 10 - 100, 240 + 10, 100, 50);
    ExpectRect(bar.GetComponent<ui::RectTransform>()->CanvasRect(), 580, 270, 740, 70);
    ExpectRect(halfRect.CanvasRect(), 560, 240, 400, 600);
}

TEST(UiLayout, TheScaleShrinksANodeAndItsChildrenAboutItsPivot) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& window = Node(engine, canvas, "Window", {0, 0}, {100, 100}, {200, 100});
    window.GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0.5f});
    // The pivot is now the centre, so the position has to name the centre too. Unscaled the window
    // covers 100 to 300 by 100 to 200; halved about (200, 150) it starts at (150, 125).
    window.GetComponent<ui::RectTransform>()->SetAnchoredPosition({200, 150});
    window.GetComponent<ui::RectTransform>()->SetScale(0.5f);
    Object& child = Node(engine, window, "Child", {0, 0}, {0, 0}, {100, 50});
    Frames(engine);
    ExpectRect(window.GetComponent<ui::RectTransform>()->CanvasRect(), 150, 125, 100, 50);
    ExpectRect(child.GetComponent<ui::RectTransform>()->CanvasRect(), 150, 125, 50, 25);
    // The node's own width stays unscaled; the scale shows in the canvas rectangle alone, where
    // the same child is 50 wide.
    EXPECT_FLOAT_EQ(child.GetComponent<ui::RectTransform>()->Width(), 100);
}

TEST(UiLayout, TheCanvasScalesWithTheScreen) {
    struct Case {
        Vec2i screen;
        float match;
        float scale;
        Vec2 size;
    };
    // A match of 1 takes the scale from the height over 1080, a match of 0 from the width over
    // 1920. The size is the screen divided by that scale: 1280x720 gives 720 / 1080 = 2/3, and
    // 1280 / (2/3) = 1920.
    const Case cases[] = {
        {{1920, 1080}, 1, 1, {1920, 1080}},
        {{1280, 720}, 1, 2.0f / 3, {1920, 1080}},
        {{2560, 1440}, 1, 4.0f / 3, {1920, 1080}},
        {{1920, 1200}, 0, 1, {1920, 1200}},  // 16:10 matches the width
        {{2560, 1080}, 1, 1, {2560, 1080}},  // wider keeps the height
    };
    for (const Case& c : cases) {
        Engine engine;
        Object& root = MakeCanvas(engine, c.screen);
        auto& canvas = *root.GetComponent<ui::Canvas>();
        canvas.SetMatchWidthOrHeight(c.match);
        // Read before a frame has run, so the canvas has to answer from the screen size and the
        // match without waiting for a layout.
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.Size().x, c.size.x, 0.05f);
        EXPECT_NEAR(canvas.Size().y, c.size.y, 0.05f);
        Object& node = Node(engine, root, "Node", {0, 0}, {100, 100}, {10, 10});
        Frames(engine);
        ExpectRect(node.GetComponent<ui::RectTransform>()->ScreenRect(), 100 * c.scale, 100 * c.scale, 10 * c.scale,
                   10 * c.scale);
    }
}

TEST(UiLayout, AVerticalGroupStacksItsActiveChildrenAndAFitterGrowsWithThem) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& content = Node(engine, canvas, "Content", {0, 0}, {50, 60}, {300, 0});
    auto& group = content.AddComponent<ui::LayoutGroup>();
    // 10 at the left and right, 5 at the top and bottom. The children are therefore 300 - 10 - 10
    // = 280 wide, and the first starts at (50 + 10, 60 + 5).
    group.SetPadding({10, 5, 10, 5});
    group.SetSpacing(4);
    content.AddComponent<ui::ContentSizeFitter>();
    Object& a = Node(engine, content, "A", {0, 0}, {0, 0}, {100, 30});
    Object& hidden = Node(engine, content, "Hidden", {0, 0}, {0, 0}, {100, 500});
    // An inactive child must take neither its height nor a gap: B starts at 65 + 30 + 4 = 99,
    // directly after A.
    hidden.SetActive(false);
    Object& b = Node(engine, content, "B", {0, 0}, {0, 0}, {100, 40});
    Object& fixed = Node(engine, content, "Fixed", {0, 0}, {7, 7}, {20, 20});
    // Keeps the node where it was placed, at (50 + 7, 60 + 7), and out of the height the fitter
    // adds up.
    fixed.AddComponent<ui::LayoutElement>().ignoreLayout = true;
    Frames(engine);
    ExpectRect(a.GetComponent<ui::RectTransform>()->CanvasRect(), 60, 65, 280, 30);
    ExpectRect(b.GetComponent<ui::RectTransform>()->CanvasRect(), 60, 99, 280, 40);
    ExpectRect(content.GetComponent<ui::RectTransform>()->CanvasRect(), 50, 60, 300, 5 + 30 + 4 + 40 + 5);
    ExpectRect(fixed.GetComponent<ui::RectTransform>()->CanvasRect(), 57, 67, 20, 20);
    // Showing a child makes room for it at once.
    hidden.SetActive(true);
    // No frame runs in between, so the height must already be up to date when asked for: 588
    // instead of 84.
    EXPECT_NEAR(content.GetComponent<ui::RectTransform>()->Height(), 5 + 30 + 4 + 500 + 4 + 40 + 5, 0.01f);
}

TEST(UiLayout, AHorizontalGroupPlacesChildrenAcross) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& row = Node(engine, canvas, "Row", {0, 0}, {0, 0}, {500, 40});
    auto& group = row.AddComponent<ui::LayoutGroup>();
    group.SetAxis(ui::LayoutGroup::Axis::Horizontal);
    group.SetSpacing(10);
    // Children keep their own heights of 20 and 40 instead of filling the row. The alignment's 0.5
    // then centres them across it, which puts A at (40 - 20) / 2 = 10.
    group.SetControlsCrossSize(false);
    group.SetChildAlignment({0, 0.5f});
    Object& a = Node(engine, row, "A", {0, 0}, {0, 0}, {100, 20});
    Object& b = Node(engine, row, "B", {0, 0}, {0, 0}, {50, 40});
    Frames(engine);
    ExpectRect(a.GetComponent<ui::RectTransform>()->CanvasRect(), 0, 10, 100, 20);
    ExpectRect(b.GetComponent<ui::RectTransform>()->CanvasRect(), 110, 0, 50, 40);
}

TEST(UiLayout, AWrappedTextGivesTheGroupItsHeight) {
    Engine engine;
    Object& canvas = MakeCanvas(engine);
    Object& content = Node(engine, canvas, "Content", {0, 0}, {0, 0}, {200, 0});
    content.AddComponent<ui::LayoutGroup>();
    content.AddComponent<ui::ContentSizeFitter>();
    // Starts with no size at all, so the width must come from the group and the height from the
    // text wrapped at that width.
    Object& label = Node(engine, content, "Label", {0, 0}, {0, 0}, {0, 0});
    auto& text = label.AddComponent<ui::Text>();
    text.SetFontSize(20);
    text.SetLiteral("one two three four five six seven eight nine ten");
    Frames(engine);
    // A negative width asks for the text unwrapped, which gives the height of one line and, below,
    // proof that the line is wider than the 200 units it gets.
    const float oneLine = text.PreferredSize(-1).y;
    EXPECT_GT(oneLine, 18);
    EXPECT_GT(text.PreferredSize(-1).x, 200);
    const float height = content.GetComponent<ui::RectTransform>()->Height();
    EXPECT_GE(height, 2.5f * oneLine) << "the text wraps to three lines or more at 200 units";
    EXPECT_NEAR(label.GetComponent<ui::RectTransform>()->Height(), height, 0.01f);
}

}  // namespace
}  // namespace veltrane::engine
