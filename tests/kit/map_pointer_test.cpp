/*
 * Checks how much of the pointer the interface leaves to the map: the click, the movement and the
 * scrolling, each decided separately. The first test hands lists of hit objects straight to
 * MapPointerUnder. The second sends mouse events through the engine and asks MapPointerAt, which
 * also has to remember a release on something that has since vanished.
 */
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "kit/kit.h"
#include "kit/map_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::kit {
namespace {

bool operator==(MapPointer a, MapPointer b) { return a.click == b.click && a.move == b.move && a.scroll == b.scroll; }

TEST(MapPointer, WhatTheInterfaceUnderThePointerLeavesToTheMap) {
    engine::Engine engine;
    Object& canvas = Canvas(engine);
    Object& window = Node(engine, canvas, "SomeWindow");
    window.SetTag(std::string(kWindowTag));
    // Neither this node nor its parent has a tag, so the window has to be found by going up
    // through the ancestors.
    Object& deep = Node(engine, Node(engine, window, "Bg"), "Line");
    Object& hud = Node(engine, canvas, "Bar");
    hud.SetTag(std::string(kNoClickTag));
    Object& shade = Node(engine, canvas, "Shade");
    shade.SetTag(std::string(kNoMoveAndNoClickTag));
    // The list has no tag either; it differs from the plain "Notice" by its name.
    Object& list = Node(engine, canvas, "Scroll View");
    Object& plain = Node(engine, canvas, "Notice");
    struct Case {
        const char* what;
        std::vector<Object*> hits;
        MapPointer through;
    };
    // Hits are read from first to last. A plain or null hit is passed over, so a shade behind it
    // still counts.
    const std::vector<Case> cases = {
        {"nothing", {}, {true, true, true}},
        {"a plain element", {&plain}, {true, true, true}},
        {"a window", {&window}, {false, true, true}},
        {"any part of a window", {&deep}, {false, true, true}},
        {"the HUD", {&hud}, {false, true, true}},
        {"a list", {&list}, {false, true, false}},
        {"a shade", {&plain, &shade}, {false, false, false}},
        {"a shade stops the scan", {&shade, &list}, {false, false, false}},
        {"a gone hit", {nullptr, &plain}, {true, true, true}},
    };
    for (const Case& c : cases) EXPECT_TRUE(MapPointerUnder(c.hits) == c.through) << c.what;
}

// A button that hides its window on the release leaves the point bare; the release was still the
// window's.
TEST(MapPointer, AReleaseOnAWindowThatItsButtonHidIsStillTheWindows) {
    engine::Engine engine;
    engine.SetScreenSize({1920, 1080});
    Object& canvas = Canvas(engine);
    Object& window = Node(engine, canvas, "SomeWindow");
    window.SetTag(std::string(kWindowTag));
    Object& close = FlatButton(engine, window, "Close", TextValue::Literal("X"), {0, 0}, {100, 100}, {200, 80});
    OnClick(&close, [&window] { window.SetActive(false); });
    // The middle of the button, which covers 100 to 300 across and 100 to 180 down.
    const engine::Vec2 at{200, 140};
    engine.RunFrame(std::vector<engine::InputEvent>{engine::MouseMoveEvent{at}}, 1.0 / 60);
    EXPECT_FALSE(MapPointerAt(engine, at).click);
    // Press and release go in separate frames; the handler hides the window during the second.
    engine.RunFrame(std::vector<engine::InputEvent>{engine::MouseButtonEvent{engine::MouseButton::Left, true, at}}, 1.0 / 60);
    engine.RunFrame(std::vector<engine::InputEvent>{engine::MouseButtonEvent{engine::MouseButton::Left, false, at}}, 1.0 / 60);
    // If the window were still there, the next check would prove nothing about remembering the
    // release.
    ASSERT_FALSE(window.ActiveSelf());
    EXPECT_FALSE(MapPointerAt(engine, at).click) << "the release this frame";
    EXPECT_TRUE(MapPointerAt(engine, {at.x + 400, at.y}).click) << "another point is bare";
    engine.RunFrame({}, 1.0 / 60);
    EXPECT_TRUE(MapPointerAt(engine, at).click) << "the frame after";
}

}  // namespace
}  // namespace veltrane::kit
