/*
 * Translates SDL key codes into the engine's Key values, by offset for letters, digits and
 * function keys and by a switch for the rest.
 */
#include "engine/sdl/keys.h"

namespace veltrane::engine {

Key KeyFromSdl(SDL_Keycode code) {
    // Key codes follow the keyboard layout, so "A" is the key that types an a.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    // Relies on Key listing its digits in a row: SDLK_7 is 7 past SDLK_0, so it becomes the value
    // 7 past Key::Digit0. The letters and function keys need the same unbroken order.
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    // SDL numbers F1 to F12 consecutively, so SDLK_F5 gives an offset of 4 from Key::F1.
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_PLUS: return Key::Plus;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        // Keypad keys keep values of their own, so a binding for the main-row plus, Enter or digit
        // has to name the keypad one as well.
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_KP_1: return Key::Keypad1;
        case SDLK_KP_2: return Key::Keypad2;
        case SDLK_KP_3: return Key::Keypad3;
        case SDLK_KP_4: return Key::Keypad4;
        case SDLK_KP_5: return Key::Keypad5;
        case SDLK_KP_6: return Key::Keypad6;
        case SDLK_KP_7: return Key::Keypad7;
        case SDLK_KP_8: return Key::Keypad8;
        case SDLK_KP_9: return Key::Keypad9;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        // The window backend drops key events that come back as Unknown, so a new key needs a case
        // here before it can reach the game.
        default: return Key::Unknown;
    }
}

}  // namespace veltrane::engine
