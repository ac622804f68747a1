#pragma once

#include "engine/input.h"
#include "engine/math.h"

#include <optional>

namespace veltrane::windows {

// The pointer of the map-picking tools (batch demolition, batch exchange): a release or a touch's
// end is a click unless the pointer moved more than the drag threshold since the press (the map
// pans) or is over the tool's own buttons; the right button takes back; two taps within the
// double-tap time take back too (where the tool has it); Ctrl held paints picks, Alt held (where
// the tool has it) paints them away.
class MapPickPointer {
public:
    static constexpr float dragThreshold = 10;
    static constexpr double doubleTapThreshold = 0.3;

    enum class Act { None, Pick, TakeBack, PaintCtrl, PaintAlt };
    struct Action {
        Act act = Act::None;
        // The screen point it acts at.
        engine::Vec2 at;
    };
    struct Options {
        bool doubleTap = false;
        bool altPaints = false;
    };

    explicit MapPickPointer(Options options) : options_(options) {}

    // Forgets a press under way (the tool shown anew).
    void Reset();
    // One frame of the pointer: `overButtons` says whether the point is over the tool's own
    // buttons, `now` is the time in seconds.
    Action Step(const engine::InputState& input, bool overButtons, double now);

private:
    Options options_;
    bool isDragging_ = false;
    engine::Vec2 touchStartPos_;
    engine::Vec2 mouseStartPos_;
    double lastTapTime_ = 0;
};

}  // namespace veltrane::windows
