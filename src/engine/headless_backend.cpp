#include "engine/backend.h"
#include "engine/log.h"
#include "engine/sdl_canvas.h"
#include "engine/sdl_surface.h"

namespace veltrane::engine {

namespace {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vec2i size) : size_(size) {}
    ~HeadlessBackend() override {
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
    }

    void PollEvents(std::vector<InputEvent>&) override {}
    void Present(const DrawList& frame) override { last_.Keep(frame); }

    std::optional<Image> Capture() override {
        if (last_.Empty()) return std::nullopt;
        if (!PrepareSurface()) return std::nullopt;
        canvas_->Draw(last_.Frame());
        return canvas_->ReadPixels();
    }

    Vec2i ScreenSize() const override { return size_; }
    Vec2i DisplaySize() const override { return size_; }
    void SetScreenSize(Vec2i size) override {
        if (size.x > 0 && size.y > 0) size_ = size;
    }
    void SetFullScreen(bool on) override { fullScreen_ = on; }
    bool IsFullScreen() const override { return fullScreen_; }
    void SetCursor(const Image*, Vec2i) override {}
    std::string Clipboard() const override { return clipboard_; }
    void SetClipboard(const std::string& text) override { clipboard_ = text; }
    bool OpenUrl(const std::string& url) override {
        LogLine("no browser in a headless run: " + url);
        return false;
    }
    Audio& Sound() override { return audio_; }
    bool HasWindow() const override { return false; }

private:
    // The software renderer draws into a surface of the frame's size, made again when that changes.
    bool PrepareSurface() {
        Vec2i wanted = last_.Frame().screenSize;
        if (renderer_ && surface_ && surface_->w == wanted.x && surface_->h == wanted.y) return true;
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, wanted.x, wanted.y, 32, kImagePixelFormat));
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
        if (!renderer_) {
            LogLine(std::string("cannot draw a headless frame: ") + SDL_GetError());
            return false;
        }
        canvas_ = std::make_unique<SdlCanvas>(renderer_);
        return true;
    }

    Vec2i size_;
    bool fullScreen_ = false;
    std::string clipboard_;
    SilentAudio audio_;
    RetainedFrame last_;
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(Vec2i size) { return std::make_unique<HeadlessBackend>(size); }

}  // namespace veltrane::engine
