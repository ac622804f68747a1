/*
 * A backend without window, devices or browser. Present only keeps the frame, and Capture
 * rasterises the kept one when asked, so a frame that is never captured costs no drawing. Full
 * screen and clipboard are plain members that read back what was last set.
 */
#include "engine/backend.h"
#include "engine/log.h"
#include "engine/rasteriser.h"
#include "engine/recording_audio.h"
#include "engine/retained_frame.h"

namespace veltrane::engine {

namespace {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vec2i size) : size_(size) {}

    void PollEvents(std::vector<InputEvent>&) override {}
    void Present(const DrawList& frame) override { last_.Keep(frame); }

    std::optional<Image> Capture() override {
        // With no frame kept the caller gets nothing, not a blank image; Host::WriteScreenshot
        // turns that into an error message.
        if (last_.Empty()) return std::nullopt;
        return Rasterise(last_.Frame());
    }

    Vec2i ScreenSize() const override { return size_; }
    Vec2i DisplaySize() const override { return size_; }
    void SetScreenSize(Vec2i size) override {
        // A size with a zero or negative side is ignored and the previous one stays.
        if (size.x > 0 && size.y > 0) size_ = size;
    }
    void SetFullScreen(bool on) override { fullScreen_ = on; }
    bool IsFullScreen() const override { return fullScreen_; }
    void SetCursor(const Image*, Vec2i) override {}
    std::string Clipboard() const override { return clipboard_; }
    void SetClipboard(const std::string& text) override { clipboard_ = text; }
    bool OpenUrl(const std::string& url) override {
        Tell("no browser in a headless run: " + url);
        return false;
    }
    Audio& Sound() override { return audio_; }
    bool HasWindow() const override { return false; }

private:
    Vec2i size_;
    bool fullScreen_ = false;
    std::string clipboard_;
    RecordingAudio audio_;
    RetainedFrame last_;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(Vec2i size) { return std::make_unique<HeadlessBackend>(size); }

}  // namespace veltrane::engine
