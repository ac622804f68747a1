#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/image.h"

// What the game manager asks of the parts of the game above it: the event queue, the notice
// ticker, the scenes and the screen. Each is one narrow interface that those parts implement.
namespace veltrane::game {

class GameNotices {
public:
    virtual ~GameNotices() = default;
    // Queues an alert: the text of `key` and, when not empty, the reason in plain words.
    virtual void Alert(std::string_view key, std::string_view reason) = 0;
    // Queues a one-line notice, already translated.
    virtual void OneTimeNotice(std::string text) = 0;
    // The automatic save that the event queue dispatched has ended; the queue may go on.
    virtual void AutoSaveEventEnded() = 0;
    // Shows or hides the notice that asks the player not to quit while a save is written.
    virtual void ShowNoQuitNotice(bool shown) = 0;
};

class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual void LoadScene(std::string_view name) = 0;
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The last frame shown, or nothing before the first one.
    virtual std::optional<engine::Image> Capture() = 0;
};

}  // namespace veltrane::game
