#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/command.h"
#include "game/game_context.h"
#include "windows/hud_figures.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace veltrane::windows {

// The HUD of the game scene: the top bar with population, money and GDP, the bottom line with
// the date, pause and speed, the city name and level, the ten demand bars, the mayor score and
// the buttons that open the main windows. It builds its objects under its own object when made
// (the scene's layout, by the names and paths the other parts find them by), rewrites its values
// through RefreshUI, and sends its controls as commands.
class UIClass final : public engine::Component {
public:
    explicit UIClass(game::GameContext& context) : context_(context) {}

    // Rewrites every changing value from the running city; nothing while no city is open.
    void RefreshUI();
    // Recolours the pause and speed buttons and writes the speed.
    void ChangeButtonColor();
    void PauseGame();
    void AddGameSpeed();
    void MinusGameSpeed();
    // Key B: the grid lines over the map shown or hidden.
    void SwitchGridBoard();
    // Key L: the camera glides to the city hall; nothing without one.
    void MoveToGovLoacation();
    // The city's name on the city-name button, as the game-scene build and the naming window
    // write it.
    void ShowCityName(std::string_view name);

    // The last values written, as the player reads them.
    const HudTexts& Shown() const { return shown_; }
    float BarHeight(std::size_t kind) const { return barHeights_.at(kind); }

    // The running city's own figures and hash, in the scene tree's dump.
    void Describe(nlohmann::json& node) const override;

    // Builds the HUD's objects, once: when it awakes, or before, for the widgets that the same
    // scene build places on them (a scene's components awake only after its build).
    void Build();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunControl(std::unique_ptr<game::Command> command);

    game::GameContext& context_;
    HudTexts shown_;
    std::array<float, AreaList.size()> barHeights_{};
    engine::Object* population_ = nullptr;
    engine::Object* money_ = nullptr;
    engine::Object* gdp_ = nullptr;
    engine::Object* date_ = nullptr;
    engine::Object* pause_ = nullptr;
    engine::Object* speed_ = nullptr;
    engine::Object* cityName_ = nullptr;
    engine::Object* cityLevel_ = nullptr;
    engine::Object* mayorScore_ = nullptr;
    engine::Object* pausedLabel_ = nullptr;
    std::array<engine::Object*, AreaList.size()> bars_{};
    bool built_ = false;
};

}  // namespace veltrane::windows
