#pragma once

#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/system_info.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace veltrane::engine {

class Engine;

// The services the game asks of the platform it runs on. The game makes one per run for its engine;
// components reach it through their engine (Host().App()), which it leaves when it goes.
class Application {
public:
    // `dataFolder` must already be prepared (PrepareDataFolder).
    Application(Backend& backend, Engine& engine, std::filesystem::path dataFolder,
                std::filesystem::path assetsFolder);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    std::string_view Version() const { return VersionString(); }
    bool IsMobile() const { return kIsMobilePlatform; }
    std::string_view Platform() const { return PlatformName(); }
    const SystemLocale& Locale() const { return locale_; }
    std::uint64_t MemoryMegabytes() const { return SystemMemoryMegabytes(); }
    bool HasGraphicsDevice() const { return backend_.HasWindow(); }

    Vec2i ScreenSize() const { return backend_.ScreenSize(); }
    // The last frame shown, as an image of the screen's size (a headless run draws it in
    // software now); nothing before the first frame.
    std::optional<Image> CaptureScreen() { return backend_.Capture(); }
    Vec2i DisplaySize() const { return backend_.DisplaySize(); }
    void SetResolution(Vec2i size, bool fullScreen);
    void SetFullScreen(bool on) { backend_.SetFullScreen(on); }
    bool IsFullScreen() const { return backend_.IsFullScreen(); }
    void SetCursor(const Image* cursor, Vec2i hotspot) { backend_.SetCursor(cursor, hotspot); }
    std::string Clipboard() const { return backend_.Clipboard(); }
    void SetClipboard(const std::string& text) { backend_.SetClipboard(text); }
    // Opens web addresses only (http and https); anything else is refused and logged.
    bool OpenUrl(const std::string& url);
    // Ends the run after the current frame.
    void Quit();

    // Called with true when the game loses the focus and with false when it gets it back.
    using PauseListener = std::function<void(bool paused)>;
    int AddPauseListener(PauseListener listener);
    void RemovePauseListener(int id);
    bool Paused() const { return paused_; }
    // The host reports focus changes here.
    void OnFocusChanged(bool focused);

    Preferences& Prefs() { return preferences_; }
    const Resources& Assets() const { return resources_; }
    Audio& Sound() { return backend_.Sound(); }

private:
    Backend& backend_;
    Engine& engine_;
    std::filesystem::path dataFolder_;
    SystemLocale locale_;
    Preferences preferences_;
    Resources resources_;
    std::map<int, PauseListener> pauseListeners_;
    int nextListener_ = 1;
    bool paused_ = false;
};

}  // namespace veltrane::engine
