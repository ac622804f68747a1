/*
 * Folds a frame's events into state the game can poll. BeginFrame has to run before the frame's
 * first Apply, or it would wipe the edges just recorded. Held buttons, mouse position and focus
 * last until an event changes them, and a quit request is never taken back.
 */
#include "engine/input.h"

#include <algorithm>

namespace veltrane::engine {

void InputState::BeginFrame() {
    if (buttonsPressed_) {
        for (auto& e : mouse_) e.down = e.up = false;
        for (auto& e : keys_) e.down = e.up = false;
        buttonsPressed_ = false;
    }
    wheel_ = {};
    typedText_.clear();
    // An ended touch stays listed for the rest of its frame and goes here, at the start of the
    // next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
    }
}

// A repeated down while held makes no new edge. Down and up within one frame leave both edges set
// and held false, so a quick tap still shows.
void InputState::Press(Edge& e, bool down) {
    if (down) {
        if (!e.held) e.down = true;
        e.held = true;
    } else {
        if (e.held) e.up = true;
        e.held = false;
    }
}

void InputState::Apply(const InputEvent& event) {
    // WindowResizeEvent matches no branch and changes nothing here; Host passes the size to the
    // engine.
    std::visit(
        [this](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, MouseMoveEvent>) {
                mousePosition_ = e.position;
            } else if constexpr (std::is_same_v<T, MouseButtonEvent>) {
                mousePosition_ = e.position;
                Press(mouse_[Index(e.button)], e.down);
                buttonsPressed_ = true;
            } else if constexpr (std::is_same_v<T, WheelEvent>) {
                // Several wheel events in one frame add up.
                wheel_ = wheel_ + e.delta;
            } else if constexpr (std::is_same_v<T, KeyEvent>) {
                Press(keys_[Index(e.key)], e.down);
                buttonsPressed_ = true;
            } else if constexpr (std::is_same_v<T, TextEvent>) {
                typedText_ += e.text;
            } else if constexpr (std::is_same_v<T, TouchEvent>) {
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.id == e.id; });
                if (it == touches_.end()) {
                    touches_.push_back({e.id, e.phase, e.position});
                } else {
                    it->phase = e.phase;
                    it->position = e.position;
                }
            } else if constexpr (std::is_same_v<T, QuitEvent>) {
                quitRequested_ = true;
            } else if constexpr (std::is_same_v<T, FocusEvent>) {
                focused_ = e.focused;
            }
        },
        event);
}

}  // namespace veltrane::engine
