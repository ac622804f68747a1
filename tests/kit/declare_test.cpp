/*
 * Builds a small dialog from a declaration and checks the resulting tree. Dialog() only describes
 * the nodes; Build makes them under a canvas, and a frame has to run before the rectangles are
 * read. Nodes are then reached by their path of names, both for layout checks and for binding
 * click handlers.
 */
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/declare.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace veltrane::kit {
namespace {

// A small dialog as the coming windows declare theirs: a title, a scrolled list of facts and a row
// of buttons whose handlers are bound by name.
Declared Dialog() {
    return decl::Fill("Bg", Style::kPage, {
        decl::Column("Page", {.spacing = 10, .padding = {20, 20, 20, 20}}, {
            decl::Label("Title", TextValue::Literal("Title"), {.size = 32}).Size({-1, 60}),
            decl::ScrollView("Scroll View", {}, {
                decl::Label("Line", TextValue::Literal("a fact")).Size({-1, 40}),
            }).Size({-1, 200}),
            decl::Row("Buttons", {.spacing = 20}, {
                decl::FlatButton("Ok", TextValue::Literal("Ok")).Size({200, 60}),
                decl::Node("Gap").Flex(),
                decl::FlatButton("Cancel", TextValue::Literal("Cancel"), Style::kButtonLight, kDarkButtonText)
                    .Size({200, 60}),
            }).Size({-1, 60}),
            decl::Label("Hint", TextValue::Literal("hidden")).Hidden(),
        }),
    }).At({0.5f, 0.5f}, {0, 0}, {600, 420});
}

TEST(KitDeclarations, BuildTheNamedTreeLaidOutByItsGroups) {
    engine::Engine engine;
    engine.SetScreenSize({1920, 1080});
    Object& canvas = Canvas(engine);
    Object& bg = Build(engine, canvas, Dialog());
    engine.RunFrame({}, 1.0 / 60);
    const engine::Rect page = Rect(bg).CanvasRect();
    // The 600 x 420 dialog is centred on the screen: (1920 - 600) / 2 = 660 and (1080 - 420) / 2 =
    // 330.
    EXPECT_NEAR(page.x, 660, 0.01f);
    EXPECT_NEAR(page.y, 330, 0.01f);
    // The scroll view puts Viewport and Content between itself and the declared lines, so paths to
    // a line must name them.
    EXPECT_NE(bg.Find("Page/Scroll View/Viewport/Content/Line"), nullptr);
    EXPECT_NE(bg.Find("Page/Buttons/Ok/Text"), nullptr);
    const engine::Rect buttons = Rect(Widget(bg, "Page/Buttons")).CanvasRect();
    // Top padding 20, title 60, gap 10, list 200, gap 10: the row starts 300 below the page's top.
    EXPECT_NEAR(buttons.y - page.y, 20 + 60 + 10 + 200 + 10, 0.01f);
    // The flexible gap pushes Cancel to the row's right end.
    const engine::Rect cancel = Rect(Widget(bg, "Page/Buttons/Cancel")).CanvasRect();
    // The row ends at the right padding, 580 from the page's left edge, so its declared width of
    // -1 was stretched by the column.
    EXPECT_NEAR(cancel.x + cancel.width, page.x + 600 - 20, 0.01f);
    EXPECT_FALSE(Widget(bg, "Page/Hint").ActiveSelf());
}

TEST(KitDeclarations, HandlersAreBoundByNameAndAMissingNameStops) {
    engine::Engine engine;
    engine.SetScreenSize({1920, 1080});
    Object& canvas = Canvas(engine);
    Object& bg = Build(engine, canvas, Dialog());
    int clicks = 0;
    OnClick(bg, "Page/Buttons/Ok", [&clicks] { ++clicks; });
    // Bound again: one press runs the one action now shown.
    OnClick(bg, "Page/Buttons/Ok", [&clicks] { clicks += 10; });
    Widget(bg, "Page/Buttons/Ok").GetComponent<engine::ui::Button>()->onClick().Invoke();
    // 10 and not 11: the second binding replaced the first instead of joining it.
    EXPECT_EQ(clicks, 10);
    EXPECT_THROW(OnClick(bg, "Page/Buttons/Okay", [] {}), std::logic_error);
}

}  // namespace
}  // namespace veltrane::kit
