/*
 * Turns the pause and speed controls, and the matching words of command files, into commands on
 * the open city's GameSpeed and GamePause. Execute counts on the city that Check looks for. A
 * relative step goes through NextSpeed, either inside Execute or earlier in HudSpeedCommand, which
 * turns the step into a fixed speed before the command is made.
 */
#include "startup/speed_commands.h"

#include "economy/achievements.h"
#include "economy/economy_services.h"
#include "game/city_switches.h"
#include "game/grid_switch.h"

#include <string>

namespace veltrane::startup {
namespace {

enum class SpeedAction { Pause, Up, Down, Set };

// The speed the up and down controls go to: a paused game only resumes at its speed; past the
// limit the speed comes round to 1, below 1 to the limit.
int32_t NextSpeed(game::GameContext& context, SpeedAction action) {
    const state::GameData& city = economy::CityOf(context);
    HudState& hud = context.Get<HudState>();
    // The game-scene build has settled the limit before any control is used.
    SettleMaxSpeed(hud, economy::SettingsOf(context), context.Get<startup::PlatformManager>());
    // The stored speed is a float and the cast drops any fraction, so 2.5 would count as 2.
    const int32_t speed = static_cast<int32_t>(city.GameSpeed);
    if (action == SpeedAction::Up) {
        // Returning the current speed is what makes Up only resume: Execute writes it back and
        // clears the pause.
        if (city.GamePause) return speed;
        return speed + 1 > hud.MaxSpeed ? 1 : speed + 1;
    }
    // Down ignores the pause. With a limit of 5, speed 3 gives 2, while 1 would give 0, below the
    // range, and so wraps to 5; Up at 5 would give 6 and wraps to 1.
    return speed - 1 < 1 ? static_cast<int32_t>(hud.MaxSpeed) : speed - 1;
}

class SpeedCommand final : public game::Command {
public:
    explicit SpeedCommand(SpeedAction action, int32_t speed = 0) : action_(action), speed_(speed) {}

    std::string Describe() const override {
        switch (action_) {
            case SpeedAction::Pause: return "pause";
            case SpeedAction::Up: return "speed up";
            case SpeedAction::Down: return "speed down";
            case SpeedAction::Set: return "speed " + std::to_string(speed_);
        }
        return {};
    }

    game::CommandQuote Check(game::GameContext& context) const override {
        const economy::EconomyCity* opened = context.Find<economy::EconomyCity>();
        if (!opened || !opened->city || !opened->settings) return game::Refusal{"", "no city is open"};
        return std::nullopt;
    }

    void Execute(game::GameContext& context) override {
        state::GameData& city = economy::CityOf(context);
        if (action_ == SpeedAction::Pause) {
            city.GamePause = !city.GamePause;
            return;
        }
        // NextSpeed has to read GamePause before it is cleared below, or Up on a paused game would
        // change the speed as well.
        city.GameSpeed = static_cast<float>(action_ == SpeedAction::Set ? speed_ : NextSpeed(context, action_));
        city.GamePause = false;
    }

private:
    SpeedAction action_;
    int32_t speed_;
};

}  // namespace

void SettleMaxSpeed(HudState& hud, const state::SystemData& settings, const startup::PlatformManager& platform) {
    // One of the three is enough. The limit is only raised here, never put back, so repeated calls
    // change nothing further.
    if (platform.IsTapTapPlatform || platform.IsDevMode || economy::AchieveManager::HaveComplete(settings, "EasyPassMap")) {
        hud.MaxSpeed = HudState::UnlockMaxSpeed;
    }
}

std::unique_ptr<game::Command> PauseCommand() { return std::make_unique<SpeedCommand>(SpeedAction::Pause); }
std::unique_ptr<game::Command> AddSpeedCommand() { return std::make_unique<SpeedCommand>(SpeedAction::Up); }
std::unique_ptr<game::Command> MinusSpeedCommand() { return std::make_unique<SpeedCommand>(SpeedAction::Down); }
std::unique_ptr<game::Command> SetSpeedCommand(int32_t speed) { return std::make_unique<SpeedCommand>(SpeedAction::Set, speed); }

std::unique_ptr<game::Command> HudSpeedCommand(game::GameContext& context, bool up) {
    // Without a city the relative command is refused as it would be.
    const economy::EconomyCity* opened = context.Find<economy::EconomyCity>();
    if (!opened || !opened->city || !opened->settings) return up ? AddSpeedCommand() : MinusSpeedCommand();
    // At speed 5 with a limit of 5, up becomes the command "speed 1"; on a game paused at 3 it
    // becomes "speed 3", which resumes it.
    return SetSpeedCommand(NextSpeed(context, up ? SpeedAction::Up : SpeedAction::Down));
}

void RegisterHudVerbs(game::CommandVerbs& verbs) {
    verbs.Add("pause", "", [](std::span<const std::string> args) -> game::CommandParse {
        if (!args.empty()) return std::string("pause takes no arguments");
        return PauseCommand();
    });
    verbs.Add("speed", "up|down|1-5", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() == 1 && args[0] == "up") return AddSpeedCommand();
        if (args.size() == 1 && args[0] == "down") return MinusSpeedCommand();
        const std::optional<int32_t> speed = args.size() == 1 ? game::ParseWholeNumber(args[0]) : std::nullopt;
        // The bound is the unlocked maximum, not the HUD's current limit, so a command file may
        // ask for speed 5 under a lower limit.
        if (speed && *speed >= 1 && *speed <= HudState::UnlockMaxSpeed) return SetSpeedCommand(*speed);
        return std::string("speed takes up, down or a speed from 1 to 5");
    });
    verbs.Add("grid", "", [](std::span<const std::string> args) -> game::CommandParse {
        if (!args.empty()) return std::string("grid takes no arguments");
        return game::SwitchGridCommand();
    });
    game::RegisterCitySwitchVerbs(verbs);
}

}  // namespace veltrane::startup
