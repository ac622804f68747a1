/*
 * Changes the city's pause flag and speed through commands, and ties these to typed verbs along
 * with the grid and city switches. One SpeedCommand class serves pause, up and down, with the
 * action chosen when it is made. Check has to pass before Execute, which uses the city and
 * settings without testing them. The speed runs from 1 to the HUD's MaxSpeed and wraps round at
 * both ends.
 */
#include "windows/speed_commands.h"

#include "economy/achievements.h"
#include "economy/economy_services.h"
#include "windows/city_switches.h"
#include "windows/grid_switch.h"

#include <string>

namespace veltrane::windows {
namespace {

enum class SpeedAction { Pause, Up, Down };

class SpeedCommand final : public game::Command {
public:
    explicit SpeedCommand(SpeedAction action) : action_(action) {}

    std::string Describe() const override {
        switch (action_) {
            case SpeedAction::Pause: return "pause";
            case SpeedAction::Up: return "speed up";
            case SpeedAction::Down: return "speed down";
        }
        return {};
    }

    // The service, its city and its settings are tested in that order, so no pointer is read
    // before it is known to be set.
    std::optional<game::Refusal> Check(game::GameContext& context) const override {
        const economy::EconomyCity* opened = context.Find<economy::EconomyCity>();
        if (!opened || !opened->city || !opened->settings) return game::Refusal{"", "no city is open"};
        return std::nullopt;
    }

    void Execute(game::GameContext& context) override {
        state::GameData& city = economy::CityOf(context);
        HudState& hud = context.Get<HudState>();
        // The game-scene build has settled the limit before any control is used.
        SettleMaxSpeed(hud, economy::SettingsOf(context), context.Get<startup::PlatformManager>());
        switch (action_) {
            case SpeedAction::Pause:
                city.GamePause = !city.GamePause;
                break;
            case SpeedAction::Up:
                // While paused, the first press only resumes at the speed kept: paused at 2 it
                // runs at 2, and the next press gives 3 if the limit allows.
                if (city.GamePause) {
                    city.GamePause = false;
                    break;
                }
                city.GameSpeed += 1;
                if (city.GameSpeed > hud.MaxSpeed) city.GameSpeed = 1;
                break;
            case SpeedAction::Down:
                // Unlike speed up, this resumes and slows in one press: paused at 2, the city runs
                // at 1. From 1 the speed wraps to MaxSpeed.
                city.GamePause = false;
                city.GameSpeed -= 1;
                if (city.GameSpeed < 1) city.GameSpeed = hud.MaxSpeed;
                break;
        }
    }

private:
    SpeedAction action_;
};

}  // namespace

// Any one of the three conditions is enough, and the limit is never lowered here. Execute calls
// this before each action, so an achievement completed during play counts from the next use of a
// speed control.
void SettleMaxSpeed(HudState& hud, const state::SystemData& settings, const startup::PlatformManager& platform) {
    if (platform.IsTapTapPlatform || platform.IsDevMode || economy::AchieveManager::HaveComplete(settings, "EasyPassMap")) {
        hud.MaxSpeed = HudState::UnlockMaxSpeed;
    }
}

std::unique_ptr<game::Command> PauseCommand() { return std::make_unique<SpeedCommand>(SpeedAction::Pause); }
std::unique_ptr<game::Command> AddSpeedCommand() { return std::make_unique<SpeedCommand>(SpeedAction::Up); }
std::unique_ptr<game::Command> MinusSpeedCommand() { return std::make_unique<SpeedCommand>(SpeedAction::Down); }

// Each parser returns either a command or a message saying what the verb takes.
void RegisterHudVerbs(game::CommandVerbs& verbs) {
    verbs.Add("pause", "", [](std::span<const std::string> args) -> game::CommandParse {
        if (!args.empty()) return std::string("pause takes no arguments");
        return PauseCommand();
    });
    verbs.Add("speed", "up|down", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() == 1 && args[0] == "up") return AddSpeedCommand();
        if (args.size() == 1 && args[0] == "down") return MinusSpeedCommand();
        return std::string("speed takes up or down");
    });
    verbs.Add("grid", "", [](std::span<const std::string> args) -> game::CommandParse {
        if (!args.empty()) return std::string("grid takes no arguments");
        return SwitchGridCommand();
    });
    RegisterCitySwitchVerbs(verbs);
}

}  // namespace veltrane::windows
