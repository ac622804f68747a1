#pragma once

#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrane::engine {

inline constexpr Vec2i kDefaultScreenSize{1280, 720};

// The platform under the engine: a window and devices (engine/sdl/window_backend.h), or nothing at
// all (headless).
class Backend {
public:
    virtual ~Backend() = default;

    // Appends the device events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Shows a frame. The headless backend only remembers it for a later capture.
    virtual void Present(const DrawList& frame) = 0;
    // The last presented frame as an opaque image of the screen's size; the headless backend
    // rasterises it in software (engine/rasteriser.h) only now. Nothing before the first frame.
    virtual std::optional<Image> Capture() = 0;

    // The drawable area in pixels (the window's inside, or the headless surface).
    virtual Vec2i ScreenSize() const = 0;
    // The display's own resolution; the screen size when there is no display.
    virtual Vec2i DisplaySize() const = 0;
    // Asks for a window of this size; the resize arrives later as an event.
    virtual void SetScreenSize(Vec2i size) = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual bool IsFullScreen() const = 0;
    // Null restores the system's arrow.
    virtual void SetCursor(const Image* cursor, Vec2i hotspot) = 0;
    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    // Hands the address to the system's browser; false when nothing could be opened.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual Audio& Sound() = 0;
    virtual bool HasWindow() const = 0;
    bool HasAudio() { return Sound().HasDevice(); }
    // Where the backend tells what went wrong: the log of the engine an application runs it for,
    // the console until then.
    virtual void TellTo(const EngineLog* log) { log_ = log; }

protected:
    void Tell(std::string_view line) const { LineTo(log_, line); }

private:
    const EngineLog* log_ = nullptr;
};

// No window, no audio device and no video driver: for tests, scripted runs and servers. Its
// audio is a RecordingAudio (engine/recording_audio.h).
std::unique_ptr<Backend> CreateHeadlessBackend(Vec2i size = kDefaultScreenSize);

}  // namespace veltrane::engine
