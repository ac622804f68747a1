#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/input.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrane::engine {

struct WindowSettings {
    std::string title = "Veltrane";
    Vec2i size{1280, 720};
    bool fullScreen = false;
};

// The platform under the engine: a real SDL2 window and devices, or nothing at all (headless).
class Backend {
public:
    virtual ~Backend() = default;

    // Appends the device events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Shows a frame. The headless backend only remembers it for a later capture.
    virtual void Present(const DrawList& frame) = 0;
    // The last presented frame as an image; the headless backend rasterises it in software.
    virtual std::optional<Image> Capture() = 0;

    virtual Vec2i ScreenSize() const = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void SetCursor(const Image* cursor, Vec2i hotspot) = 0;
    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool HasWindow() const = 0;
    virtual bool HasAudio() const = 0;
};

}  // namespace veltrane::engine
