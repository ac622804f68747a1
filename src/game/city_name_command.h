#pragma once

#include "game/command.h"
#include "game/game_context.h"
#include "game/hook_table.h"
#include "game/name_word.h"

#include <string>
#include <string_view>

// The name the player gives the city, a command so the journal plays a naming again as it went (a
// district's is the economy's `rename-district`, a save's the game's `save-title`).
namespace veltrane::game {

// What the interface does as the city is named, in the order the naming calls it.
#define VELTRANE_NAMING_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                           \
    /* The HUD rewritten with the new name. */                                          \
    UI_HOOK(RefreshUI, void())                                                          \
    /* The secretary's answer to the city's first name. */                              \
    UI_HOOK(SayFirstName, void(std::string_view name))                                  \
    /* After the first name, on the tutorial's map, the question whether to play it. */ \
    UI_HOOK(AskTutorial, void())                                                        \
    UI_HOOK(ShowCityName, void(std::string_view name))

struct NamingHooks {
    VELTRANE_HOOKS(NamingHooks, "NamingHooks", VELTRANE_NAMING_HOOKS)
};

// "city-name NAME": the city's name. The first naming of a new city has the secretary answer,
// marks the city named and, on the tutorial map, asks whether to play the tutorial.
class CityNameCommand final : public Command {
public:
    explicit CityNameCommand(std::string name) : name_(std::move(name)) {}
    std::string Describe() const override { return "city-name " + NameWord(name_); }
    CommandQuote Check(GameContext& context) const override;
    void Execute(GameContext& context) override;

private:
    std::string name_;
};

void RegisterNamingVerbs(CommandVerbs& verbs);

}  // namespace veltrane::game
