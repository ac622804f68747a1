/*
 * Sets the open city's tutorial flag through a command and parses the verb for it, registering the
 * step verbs alongside.
 */
#include "game/tutorial_switch.h"

#include "game/game_manager.h"
#include "game/tutorial_step_commands.h"

namespace veltrane::game {
namespace {

class TutorialSwitch final : public Command {
public:
    explicit TutorialSwitch(bool on) : on_(on) {}
    std::string Describe() const override { return on_ ? "tutorial on" : "tutorial off"; }
    CommandQuote Check(GameContext& context) const override {
        // Both a context without a GameManager and a manager without game data are refused, so
        // that Execute can go through CityOf with no test of its own.
        const GameManager* manager = context.Find<GameManager>();
        if (!manager || !manager->PlayerGameDataRef()) return Refusal{"", "no city is open"};
        return std::nullopt;
    }
    void Execute(GameContext& context) override { CityOf(context).OpenTutorial = on_; }

private:
    bool on_;
};

}  // namespace

std::unique_ptr<Command> TutorialSwitchCommand(bool on) { return std::make_unique<TutorialSwitch>(on); }

void RegisterTutorialVerbs(CommandVerbs& verbs) {
    verbs.Add("tutorial", "on|off", [](std::span<const std::string> args) -> CommandParse {
        // Any other word or number of words yields the usage text instead of a command.
        if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) return TutorialSwitchCommand(args[0] == "on");
        return std::string("tutorial takes on or off");
    });
    RegisterTutorialStepVerbs(verbs);
}

}  // namespace veltrane::game
