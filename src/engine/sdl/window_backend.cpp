/*
 * Runs the game in an SDL window: it turns SDL events into the engine's input events, presents
 * draw lists, and handles the cursor, clipboard, full screen and links. The factory at the end
 * starts SDL, makes the window, the renderer and the sound in that order, and undoes the earlier
 * steps when a later one fails. Once the backend is built it owns them all, and the order of its
 * members decides the order in which they are closed. Each presented frame is also kept, so that a
 * capture can draw it again.
 */
#include "engine/sdl/window_backend.h"

#include "engine/log.h"
#include "engine/retained_frame.h"
#include "engine/sdl/canvas.h"
#include "engine/sdl/keys.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/surface.h"

#include <cstdlib>
#include <string_view>

namespace veltrane::engine {

namespace {

// Buttons other than these three give no value, and Translate then emits no event for them.
std::optional<MouseButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

class WindowBackend final : public Backend {
public:
    // Takes ownership of the raw window and renderer, so the caller must not destroy them
    // afterwards.
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<Audio> audio)
        : window_(window), renderer_(renderer), canvas_(renderer), audio_(std::move(audio)) {}

    ~WindowBackend() override {
        // Sound and cursor are released while SDL is still running. The cursor is a raw pointer,
        // so no member destructor would free it.
        audio_.reset();
        if (cursor_) SDL_FreeCursor(cursor_);
    }

    // Empties SDL's queue and appends to `out` without clearing it; one SDL event adds at most one
    // input event.
    void PollEvents(std::vector<InputEvent>& out) override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Translate(event, out);
    }

    void Present(const DrawList& frame) override {
        // Kept for Capture, which has no draw list of its own to work from.
        last_.Keep(frame);
        canvas_.Draw(frame);
        SDL_RenderPresent(renderer_.get());
    }

    // What a presented back buffer holds is undefined, so the kept frame is drawn again.
    std::optional<Image> Capture() override {
        // Nothing has been presented yet, so there is nothing to capture.
        if (last_.Empty()) return std::nullopt;
        canvas_.Draw(last_.Frame());
        // Read before any present, while the back buffer still holds what was just drawn.
        return canvas_.ReadPixels();
    }

    Vec2i ScreenSize() const override {
        Vec2i size;
        // Asks the renderer rather than the window, so the size is in output pixels even where the
        // window is measured in other units.
        SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
        return size;
    }

    Vec2i DisplaySize() const override {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_.get());
        // When the display or its mode cannot be found, the window's own output size stands in.
        if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return ScreenSize();
        return {mode.w, mode.h};
    }

    void SetScreenSize(Vec2i size) override {
        // Sizes of zero or less are ignored and the window stays as it is.
        if (size.x > 0 && size.y > 0) SDL_SetWindowSize(window_.get(), size.x, size.y);
    }

    void SetFullScreen(bool on) override {
        // The desktop variant covers the screen at the desktop's resolution instead of switching
        // the display mode; 0 returns to a window.
        if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Tell(std::string("cannot switch full screen: ") + SDL_GetError());
        }
    }

    bool IsFullScreen() const override {
        return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    }

    // A null or empty image brings back the system's default cursor, and so does one that SDL
    // cannot make a cursor from.
    void SetCursor(const Image* image, Vec2i hotspot) override {
        SDL_Cursor* cursor = nullptr;
        if (image && !image->Empty()) {
            // The surface borrows the image's pixels just for this block; SDL makes its own cursor
            // from them, so the image need not outlive the call.
            SurfacePtr surface = WrapImage(*image);
            cursor = surface ? SDL_CreateColorCursor(surface.get(), hotspot.x, hotspot.y) : nullptr;
            if (!cursor) Tell(std::string("cannot make a cursor: ") + SDL_GetError());
        }
        // The new cursor is put in place before the old one is freed, so the cursor being freed is
        // no longer the one in use.
        SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = cursor;
    }

    std::string Clipboard() const override {
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        // SDL hands over a string that the caller must free with SDL_free, hence the copy into
        // `result` first.
        SDL_free(text);
        return result;
    }

    void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

    bool OpenUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Tell("cannot open " + url + ": " + SDL_GetError());
        return false;
    }

    Audio& Sound() override { return *audio_; }
    bool HasWindow() const override { return true; }
    void TellTo(const EngineLog* log) override {
        // The canvas reports its own failures, so it needs the log as well as the base class.
        Backend::TellTo(log);
        canvas_.TellTo(log);
    }

private:
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
        switch (event.type) {
            case SDL_QUIT: out.push_back(QuitEvent{}); break;
            case SDL_MOUSEMOTION:
                out.push_back(MouseMoveEvent{{float(event.motion.x), float(event.motion.y)}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (auto button = ButtonFromSdl(event.button.button)) {
                    out.push_back(MouseButtonEvent{*button, event.type == SDL_MOUSEBUTTONDOWN,
                                                   {float(event.button.x), float(event.button.y)}});
                }
                break;
            case SDL_MOUSEWHEEL: {
                // With flipped ("natural") scrolling SDL reports the opposite sign; multiplying by
                // -1 undoes it, so a preciseY of -1 is passed on as 1.
                float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                out.push_back(WheelEvent{{event.wheel.preciseX * flip, event.wheel.preciseY * flip}});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is not a new press; typed text repeats through SDL_TEXTINPUT.
                if (event.key.repeat) break;
                // Keys without a binding produce no event at all.
                if (Key key = KeyFromSdl(event.key.keysym.sym); key != Key::Unknown) {
                    out.push_back(KeyEvent{key, event.type == SDL_KEYDOWN});
                }
                break;
            case SDL_TEXTINPUT: out.push_back(TextEvent{event.text.text}); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers come in 0..1 of the window; the game works in pixels.
                Vec2i size = ScreenSize();
                TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                   : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                // A finger at 0.5, 0.25 in a 1280 by 720 output is reported at 640, 180. The
                // finger id lets the game tell simultaneous touches apart.
                out.push_back(TouchEvent{static_cast<std::int64_t>(event.tfinger.fingerId), phase,
                                         {event.tfinger.x * float(size.x), event.tfinger.y * float(size.y)}});
                break;
            }
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    // SDL sends this both when the player resizes the window and when the program
                    // does, so SetScreenSize and full-screen switches are reported too. The size
                    // is asked for anew, to be in the same pixels as ScreenSize.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: out.push_back(WindowResizeEvent{ScreenSize()}); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(FocusEvent{true}); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(FocusEvent{false}); break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    // Closes SDL once everything made with it is gone: it is declared first, so it goes last.
    struct SdlSession {
        ~SdlSession() { SDL_Quit(); }
    } session_;
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    // Members are destroyed in reverse order: the canvas and its textures before the renderer, the
    // renderer before the window. Reordering these declarations would change that.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    SdlCanvas canvas_;
    std::unique_ptr<Audio> audio_;
    RetainedFrame last_;
    SDL_Cursor* cursor_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const WindowSettings& settings, std::string& error) {
    constexpr std::string_view kNoDisplay = "found no display to open the window on";
    // Without a display SDL falls back to drivers that show nothing, and a window there would run
    // unseen for ever; its Wayland probe would also write its own line first.
    const auto set = [](const char* name) { const char* value = std::getenv(name); return value && *value; };
    // An empty variable counts as unset. SDL_VIDEODRIVER alone is enough to go on, since it names
    // a driver explicitly.
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = kNoDisplay;
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // A driver that shows nothing may still have been picked, for instance through
    // SDL_VIDEODRIVER=dummy, so the one in use is checked after the start. The name may be null,
    // and a string_view cannot be made from that.
    if (const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        driver == "offscreen" || driver == "dummy") {
        error = std::string(kNoDisplay) + " (video driver " + std::string(driver) + ")";
        // Until the backend exists nothing closes SDL by itself, so each failure from here on has
        // to call SDL_Quit before returning.
        SDL_Quit();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.size.x, settings.size.y, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    std::string drawnWith;
    SDL_Renderer* renderer = CreateWindowRenderer(window, drawnWith);
    if (renderer) LogLine("drawing with the " + drawnWith + " renderer");
    if (!renderer) {
        // The message is taken before the window is destroyed, as later SDL calls may replace the
        // error text.
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<Audio> audio = MixerAudio::Open();
    if (!audio) audio = std::make_unique<SilentAudio>();
    // From here the backend's session_ member closes SDL, so no SDL_Quit is needed on this path.
    return std::make_unique<WindowBackend>(window, renderer, std::move(audio));
}

}  // namespace veltrane::engine
