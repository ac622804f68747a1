#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "windows/city_level.h"

#include <string>

// The city-level window, the award window and the level-up animation overlay, over the rules of
// windows/city_level.h.
namespace veltrane::windows {

// The award window's form, kept between its openings: true shows the next level's preview, false
// the rewards of the level just reached, while which the back action is refused.
struct CityLevelAwardState {
    bool IsNextLevel = true;
};

// The level-up overlay's state the clock, the camera and the input loop wait on.
struct CityLevelUpAniState {
    bool IsInCityLevelUpAni = false;
    std::string ImageType = "LevelUp";
};

// The requirements of the next level, redrawn every half second while shown.
class CityLevelWindow final : public engine::Component {
public:
    void Refresh();
    // The upgrade button: the level-up command, then the window shown afresh.
    void OpenUpgradeWindow();
    // The preview button: the next level's award window.
    void OpenCityLevelAwardWindow();
    const CityLevelView& Shown() const { return shown_; }

protected:
    void OnEnable() override;

private:

    CityLevelWindowState state_;
    CityLevelView shown_;
};

class CityLevelAwardWindowClass final : public engine::Component {
public:
    void Fill();
    // Back to the window beneath; the preview form from then on.
    void ClickConfirm();
    const AwardListView& Shown() const { return shown_; }

protected:
    void OnEnable() override { Fill(); }
    void OnDisable() override;

private:
    AwardListView shown_;
};

// The full-screen animation of a level-up or a finished task, shown by the event queue: the
// picture of its kind for a while, then the queue goes on; after a level-up the rewards open.
class CityLevelUpAniClass final : public engine::Component {
public:
    static constexpr double kShownSeconds = 2.0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Play();
};

// The three windows under the window root, and the hooks of the event queue, the back action, the
// clock, the camera and the input loop on the overlay and the award window.
void BuildCityLevelWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
