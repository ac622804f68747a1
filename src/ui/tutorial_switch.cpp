/*
 * Switches the open city's tutorial flag through the command system: the "tutorial" verb parses
 * its argument into a TutorialSwitch, whose Check refuses without an open city and whose Execute
 * writes the flag.
 */
#include "ui/tutorial_switch.h"

#include "game/game_manager.h"

namespace veltrane::ui {
namespace {

class TutorialSwitch final : public game::Command {
public:
    explicit TutorialSwitch(bool on) : on_(on) {}
    std::string Describe() const override { return on_ ? "tutorial on" : "tutorial off"; }
    std::optional<game::Refusal> Check(game::GameContext& context) const override {
        const game::GameManager* manager = context.Find<game::GameManager>();
        if (!manager || !manager->PlayerGameDataRef()) return game::Refusal{"", "no city is open"};
        return std::nullopt;
    }
    // Fetches the city without a test of its own and so relies on Check having passed.
    void Execute(game::GameContext& context) override { game::CityOf(context).OpenTutorial = on_; }

private:
    bool on_;
};

}  // namespace

std::unique_ptr<game::Command> TutorialSwitchCommand(bool on) { return std::make_unique<TutorialSwitch>(on); }

void RegisterTutorialVerbs(game::CommandVerbs& verbs) {
    verbs.Add("tutorial", "on|off", [](std::span<const std::string> args) -> game::CommandParse {
        // Takes exactly one argument, in lower case. A returned string is the error message, a
        // returned command the success.
        if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) return TutorialSwitchCommand(args[0] == "on");
        return std::string("tutorial takes on or off");
    });
}

}  // namespace veltrane::ui
