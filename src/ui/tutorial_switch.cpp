#include "ui/tutorial_switch.h"

#include "state/game_manager.h"

namespace veltrane::ui {
namespace {

class TutorialSwitch final : public state::Command {
public:
    explicit TutorialSwitch(bool on) : on_(on) {}
    std::string Describe() const override { return on_ ? "tutorial on" : "tutorial off"; }
    std::optional<state::Refusal> Check(state::GameContext& context) const override {
        const state::GameManager* manager = context.Find<state::GameManager>();
        if (!manager || !manager->PlayerGameDataRef()) return state::Refusal{"", "no city is open"};
        return std::nullopt;
    }
    void Execute(state::GameContext& context) override { state::CityOf(context).OpenTutorial = on_; }

private:
    bool on_;
};

}  // namespace

std::unique_ptr<state::Command> TutorialSwitchCommand(bool on) { return std::make_unique<TutorialSwitch>(on); }

void RegisterTutorialVerbs(state::CommandVerbs& verbs) {
    verbs.Add("tutorial", "on|off", [](std::span<const std::string> args) -> state::CommandParse {
        if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) return TutorialSwitchCommand(args[0] == "on");
        return std::string("tutorial takes on or off");
    });
}

}  // namespace veltrane::ui
