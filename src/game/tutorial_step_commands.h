#pragma once

#include "game/command.h"
#include "game/game_context.h"
#include "game/hook_table.h"

#include <string>
#include <string_view>

// The tutorial's steps as the city keeps them: a step finished is paid for once and stays in the
// city's list of finished steps; a step put before the player opens what it holds.
namespace veltrane::game {

inline constexpr float TutorialRewardMoney = 100000;

// The tutorial's steps and what showing or finishing one does beyond the city's list are the
// windows' tutorial's.
#define VELTRANE_TUTORIAL_STEP_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                          \
    /* Whether the tutorial has a step of that name. */                                                       \
    OPTIONAL(KnowsStep, "without the windows' tutorial there is no step to know, and every step is refused", \
             bool(std::string_view name))                                                                     \
    /* The step's hint flags raised and its gates opened (the city hall's tile marked). */                    \
    UI_HOOK(StepShown, void(std::string_view name))                                                           \
    /* The step's marks on the map taken away. */                                                             \
    UI_HOOK(StepFinished, void(std::string_view name))

struct TutorialStepHooks {
    VELTRANE_HOOKS(TutorialStepHooks, "TutorialStepHooks", VELTRANE_TUTORIAL_STEP_HOOKS)
};

// "tutorial-step NAME": the step is finished and paid for, once.
class TutorialStepCommand final : public Command {
public:
    explicit TutorialStepCommand(std::string name) : name_(std::move(name)) {}
    std::string Describe() const override;
    CommandQuote Check(GameContext& context) const override;
    void Execute(GameContext& context) override;

private:
    std::string name_;
};

// "tutorial-show NAME": the step is put before the player, which raises its hint flags and opens
// the gates it holds (the city hall, the research lab), so that a journal opens them where the run did.
class TutorialShowCommand final : public Command {
public:
    explicit TutorialShowCommand(std::string name) : name_(std::move(name)) {}
    std::string Describe() const override;
    CommandQuote Check(GameContext& context) const override;
    void Execute(GameContext& context) override;

private:
    std::string name_;
};

void RegisterTutorialStepVerbs(CommandVerbs& verbs);

}  // namespace veltrane::game
