/*
 * Finishes or shows a tutorial step by name, as commands, and registers the two verbs for them.
 * Check has to pass before Execute, which uses the open city and the name without testing them
 * again. What a step does beyond the city's list runs through the hooks in TutorialStepHooks.
 */
#include "game/tutorial_step_commands.h"

#include "game/command_checks.h"
#include "game/game_manager.h"
#include "game/name_word.h"

#include <algorithm>
#include <memory>

namespace veltrane::game {
namespace {

// An unset hook answers false here instead of being called.
bool KnowsStep(GameContext& context, std::string_view name) {
    const auto& knows = context.Get<TutorialStepHooks>().KnowsStep;
    return knows && knows(name);
}

}  // namespace

std::string TutorialStepCommand::Describe() const { return "tutorial-step " + NameWord(name_); }

// A first finish is quoted at -100000, a negative price and so a gain of 100000.
CommandQuote TutorialStepCommand::Check(GameContext& context) const {
    // Tested first, because CityOf below needs an open city.
    if (auto closed = CheckCityOpen(context)) return closed;
    const state::GameData& city = CityOf(context);
    if (!city.OpenTutorial) return Refusal{"", "the tutorial is off"};
    if (!KnowsStep(context, name_)) return Refusal{"", "the tutorial has no step " + name_};
    // A name already in the list is refused, which keeps the reward from being paid twice.
    const auto& done = *city.FinishedTutorial;
    if (std::any_of(done.begin(), done.end(), [&](const state::Text& n) { return n.view() == name_; })) {
        return Refusal{"", "the step " + name_ + " is finished already"};
    }
    // The reward is a gain the runner pays, as it makes every change of the money a command quotes.
    return CommandQuote::Priced(std::nullopt, -TutorialRewardMoney);
}

void TutorialStepCommand::Execute(GameContext& context) {
    // No money is added here, since the quote carries it. The name is listed before the hook runs,
    // so a hook that reads the city finds the step finished.
    CityOf(context).FinishedTutorial->emplace_back(name_);
    if (const auto& finished = context.Get<TutorialStepHooks>().StepFinished) finished(name_);
}

std::string TutorialShowCommand::Describe() const { return "tutorial-show " + NameWord(name_); }

// The finished list is not consulted, so a finished step can be shown again.
CommandQuote TutorialShowCommand::Check(GameContext& context) const {
    if (auto closed = CheckCityOpen(context)) return closed;
    if (!CityOf(context).OpenTutorial) return Refusal{"", "the tutorial is off"};
    if (!KnowsStep(context, name_)) return Refusal{"", "the tutorial has no step " + name_};
    return std::nullopt;
}

void TutorialShowCommand::Execute(GameContext& context) {
    if (const auto& shown = context.Get<TutorialStepHooks>().StepShown) shown(name_);
}

void RegisterTutorialStepVerbs(CommandVerbs& verbs) {
    verbs.Add("tutorial-step", "NAME", [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("tutorial-step takes the step's name");
        return CommandOfName(args[0], [](std::string name) { return std::make_unique<TutorialStepCommand>(std::move(name)); });
    });
    verbs.Add("tutorial-show", "NAME", [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("tutorial-show takes the step's name");
        return CommandOfName(args[0], [](std::string name) { return std::make_unique<TutorialShowCommand>(std::move(name)); });
    });
}

}  // namespace veltrane::game
