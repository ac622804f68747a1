/*
 * Carries a city name from the command file's word into the open city. Execute stores the name
 * before it calls the hooks, and HaveNameCity keeps the greeting and the tutorial question to the
 * first naming.
 */
#include "game/city_name_command.h"

#include "game/command_checks.h"
#include "game/game_manager.h"

#include <memory>

namespace veltrane::game {

CommandQuote CityNameCommand::Check(GameContext& context) const {
    if (auto closed = CheckCityOpen(context)) return closed;
    return CheckName(name_);
}

void CityNameCommand::Execute(GameContext& context) {
    state::GameData& city = CityOf(context);
    // Fetched before the name is written, so a missing NamingHooks throws with the city unchanged.
    // Each hook is tested because a run without interface may leave it empty.
    const NamingHooks& hooks = context.Get<NamingHooks>();
    city.CityName = state::Text(name_);
    if (hooks.RefreshUI) hooks.RefreshUI();
    if (!city.HaveNameCity) {
        if (hooks.SayFirstName) hooks.SayFirstName(name_);
        city.HaveNameCity = true;
        if (hooks.AskTutorial) hooks.AskTutorial();
    }
    if (hooks.ShowCityName) hooks.ShowCityName(city.CityName.view());
}

void RegisterNamingVerbs(CommandVerbs& verbs) {
    verbs.Add("city-name", "NAME", [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("city-name takes one name (blanks as %20)");
        return CommandOfName(args[0], [](std::string name) { return std::make_unique<CityNameCommand>(std::move(name)); });
    });
}

}  // namespace veltrane::game
