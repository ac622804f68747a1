#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "tables/city_level_static_data.h"

namespace veltrane::windows {

// The HUD city-level button's exclamation mark "Gantanhao" (shown when every requirement of the
// next level is met) and its progress towards the next level, refreshed by the day clock's passes.
// What it shows is kept in HudWidgetsState for the city-hall window's copy of the mark.
class CityLevelMark final : public engine::Component, public tables::CityLevelButtonView {
public:
    explicit CityLevelMark(game::GameContext& context) : context_(context) {}

    engine::Object* Gantanhao = nullptr;
    engine::Object* Progress = nullptr;

    void UpgradeCheck();
    void SetProgressFill(float fill) override;
    void SetMarkShown(bool shown) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    game::GameContext& context_;
};

}  // namespace veltrane::windows
