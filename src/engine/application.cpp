/*
 * Ties the engine to its backend and owns preferences, resources and pause listeners. Construction
 * registers it with the engine and gives the backend the log; destruction saves pending
 * preferences and undoes both links.
 */
#include "engine/application.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace veltrane::engine {

Application::Application(Backend& backend, Engine& engine, std::filesystem::path dataFolder,
                         std::filesystem::path assetsFolder)
    : backend_(backend),
      engine_(engine),
      dataFolder_(std::move(dataFolder)),
      locale_(SystemLocaleFromEnvironment()),
      preferences_(dataFolder_ / kPreferencesFileName, &engine.Log()),
      resources_(std::move(assetsFolder), &engine.Log()) {
    engine_.SetApplication(this);
    backend_.TellTo(&engine_.Log());
}

Application::~Application() {
    if (preferences_.Unsaved()) {
        if (auto error = preferences_.Save()) engine_.Log().Line(*error);
    }
    // Another application may have registered since, and its link must stay.
    if (engine_.App() == this) engine_.SetApplication(nullptr);
    backend_.TellTo(nullptr);
}

void Application::SetResolution(Vec2i size, bool fullScreen) {
    backend_.SetFullScreen(fullScreen);
    // In full screen the requested size is ignored.
    if (!fullScreen) backend_.SetScreenSize(size);
}

bool Application::OpenUrl(const std::string& url) {
    // A store page or a help page; never a local file or program.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine_.Log().Line("not a web address, not opened: " + url);
        return false;
    }
    return backend_.OpenUrl(url);
}

void Application::Quit() { engine_.RequestQuit(); }

int Application::AddPauseListener(PauseListener listener) {
    int id = nextListener_++;
    pauseListeners_.emplace(id, std::move(listener));
    return id;
}

void Application::RemovePauseListener(int id) { pauseListeners_.erase(id); }

void Application::OnFocusChanged(bool focused) {
    // Repeated reports of the same focus state are dropped, so listeners hear changes only.
    if (paused_ == !focused) return;
    paused_ = !focused;
    // A copy, so a listener may remove itself.
    auto listeners = pauseListeners_;
    // A listener removed by another during this round is still called once.
    for (auto& [id, listener] : listeners) listener(paused_);
}

}  // namespace veltrane::engine
