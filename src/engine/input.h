#pragma once

#include "engine/math.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace veltrane::engine {

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// The keys the game binds. Backends map their own key codes onto these.
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Backspace, Return, Space, Tab, Delete,
    Plus, Minus, Equals, KeypadPlus, KeypadMinus, KeypadEnter,
    Left, Right, Up, Down,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Count
};

// Raw device events, from a backend or from an input script; both go through InputState::Apply.
// Positions are screen pixels, origin top-left, y down.
struct MouseMoveEvent { Vec2 position; };
struct MouseButtonEvent { MouseButton button; bool down; Vec2 position; };
struct WheelEvent { Vec2 delta; };
struct KeyEvent { Key key; bool down; };
struct TextEvent { std::string text; };
struct TouchEvent { std::int64_t id; TouchPhase phase; Vec2 position; };
struct QuitEvent {};
struct WindowResizeEvent { Vec2i size; };
struct FocusEvent { bool focused; };

using InputEvent = std::variant<MouseMoveEvent, MouseButtonEvent, WheelEvent, KeyEvent, TextEvent,
                                TouchEvent, QuitEvent, WindowResizeEvent, FocusEvent>;

struct Touch {
    std::int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

// What the devices did in this frame and what they hold.
class InputState {
public:
    // Clears the per-frame edges (down/up, wheel, typed text, ended touches).
    void BeginFrame();
    void Apply(const InputEvent& event);

    bool GetMouseButtonDown(MouseButton b) const { return mouse_[Index(b)].down; }
    bool GetMouseButton(MouseButton b) const { return mouse_[Index(b)].held; }
    bool GetMouseButtonUp(MouseButton b) const { return mouse_[Index(b)].up; }
    Vec2 MousePosition() const { return mousePosition_; }
    Vec2 MouseScrollDelta() const { return wheel_; }

    bool GetKeyDown(Key k) const { return keys_[Index(k)].down; }
    bool GetKey(Key k) const { return keys_[Index(k)].held; }
    bool GetKeyUp(Key k) const { return keys_[Index(k)].up; }
    const std::string& TypedText() const { return typedText_; }

    const std::vector<Touch>& Touches() const { return touches_; }

    bool QuitRequested() const { return quitRequested_; }
    bool Focused() const { return focused_; }

private:
    struct Edge {
        bool down = false;
        bool held = false;
        bool up = false;
    };
    template <class E> static constexpr std::size_t Index(E e) { return static_cast<std::size_t>(e); }
    static void Press(Edge& e, bool down);

    std::array<Edge, static_cast<std::size_t>(MouseButton::Count)> mouse_{};
    std::array<Edge, static_cast<std::size_t>(Key::Count)> keys_{};
    // A button or key event came since the last frame began: only then are there edges to clear.
    bool buttonsPressed_ = false;
    Vec2 mousePosition_;
    Vec2 wheel_;
    std::string typedText_;
    std::vector<Touch> touches_;
    bool quitRequested_ = false;
    bool focused_ = true;
};

}  // namespace veltrane::engine
