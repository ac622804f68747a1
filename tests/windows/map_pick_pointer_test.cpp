/*
 * Checks how MapPickPointer turns mouse, keyboard and touch input into one act per frame: pick,
 * take back, paint or nothing. The cases are written as lists of frames, and Play feeds them to a
 * single pointer so that presses, drags and earlier taps carry over from frame to frame.
 */
#include "windows/map_pick_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltrane::windows {
namespace {

using Act = MapPickPointer::Act;

// One frame of input: its events, whether the pointer is over the tool's buttons, the time.
struct Frame {
    // The events are applied in this order before the frame's single step.
    std::vector<engine::InputEvent> events;
    bool overButtons = false;
    double now = 0;
};

std::vector<Act> Play(MapPickPointer::Options options, const std::vector<Frame>& frames) {
    // The pointer and the input state live through all frames, since a click or a double tap is
    // known only from what came before. One act is returned for each frame, with None for a quiet
    // one.
    MapPickPointer pointer(options);
    engine::InputState input;
    std::vector<Act> acts;
    for (const Frame& frame : frames) {
        input.BeginFrame();
        for (const engine::InputEvent& event : frame.events) input.Apply(event);
        acts.push_back(pointer.Step(input, frame.overButtons, frame.now).act);
    }
    return acts;
}

engine::InputEvent Left(bool down, engine::Vec2 at) { return engine::MouseButtonEvent{engine::MouseButton::Left, down, at}; }
engine::InputEvent Right(bool down, engine::Vec2 at) { return engine::MouseButtonEvent{engine::MouseButton::Right, down, at}; }
engine::InputEvent Move(engine::Vec2 at) { return engine::MouseMoveEvent{at}; }

TEST(MapPickPointer, AReleaseIsAClickUnlessDraggedOrOverTheButtons) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        Act last;
    };
    // Only the act of the last frame, the release, is compared. The limit for a drag lies between
    // 10 units, which still pick, and 11, which do not.
    const std::vector<Case> cases = {
        {"a click", {{{Move({100, 100}), Left(true, {100, 100})}}, {{Left(false, {100, 100})}}}, Act::Pick},
        {"ten units is no drag", {{{Move({100, 100}), Left(true, {100, 100})}}, {{Move({110, 100})}}, {{Left(false, {110, 100})}}}, Act::Pick},
        {"a drag pans", {{{Move({100, 100}), Left(true, {100, 100})}}, {{Move({111, 100})}}, {{Left(false, {111, 100})}}}, Act::None},
        {"over the buttons", {{{Move({100, 100}), Left(true, {100, 100})}}, {{Left(false, {100, 100})}, true}}, Act::None},
        {"the right button takes back", {{{Move({100, 100}), Right(true, {100, 100})}}, {{Right(false, {100, 100})}}}, Act::TakeBack},
    };
    for (const Case& c : cases) EXPECT_EQ(Play({}, c.frames).back(), c.last) << c.name;
}

TEST(MapPickPointer, CtrlPaintsAndAltPaintsAwayWhereTheToolHasIt) {
    // The second frame has no events: the key is still held, so painting goes on until it is
    // released.
    const std::vector<Frame> ctrl = {{{engine::KeyEvent{engine::Key::LeftControl, true}}}, {{}}};
    EXPECT_EQ(Play({}, ctrl), (std::vector<Act>{Act::PaintCtrl, Act::PaintCtrl}));
    const std::vector<Frame> alt = {{{engine::KeyEvent{engine::Key::LeftAlt, true}}}};
    EXPECT_EQ(Play({}, alt), std::vector<Act>{Act::None});
    // Alt paints only when the option asks for it; with the default options the same key gives
    // None.
    EXPECT_EQ(Play({.doubleTap = false, .altPaints = true}, alt), std::vector<Act>{Act::PaintAlt});
}

TEST(MapPickPointer, TwoTapsWithinTheDoubleTapTimeTakeBack) {
    const auto tap = [](double began, double ended) {
        return std::vector<Frame>{{{engine::TouchEvent{1, engine::TouchPhase::Began, {50, 50}}}, false, began},
                                  {{engine::TouchEvent{1, engine::TouchPhase::Ended, {50, 50}}}, false, ended}};
    };
    // The second tap begins 0.05 after the first has ended. The first has already picked on its
    // release by then, and the second release takes back instead of picking again.
    std::vector<Frame> two = tap(1.0, 1.05);
    for (const Frame& frame : tap(1.1, 1.2)) two.push_back(frame);
    EXPECT_EQ(Play({.doubleTap = true}, two), (std::vector<Act>{Act::None, Act::Pick, Act::None, Act::TakeBack}));
    // Here 0.95 passes between the taps, so each is a pick of its own.
    std::vector<Frame> apart = tap(1.0, 1.05);
    for (const Frame& frame : tap(2.0, 2.1)) apart.push_back(frame);
    EXPECT_EQ(Play({.doubleTap = true}, apart), (std::vector<Act>{Act::None, Act::Pick, Act::None, Act::Pick}));
    EXPECT_EQ(Play({}, two).back(), Act::Pick) << "no double tap in the exchange";
}

}  // namespace
}  // namespace veltrane::windows
