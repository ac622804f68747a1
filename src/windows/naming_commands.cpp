/*
 * Checks and applies a new city name, and registers the verb that builds the same command from
 * text. Check tests that the city is open before it looks at the name. Execute stores the name
 * before it calls any UI hook, so a refresh reads the new one. The first-naming branch sets
 * HaveNameCity and so is passed over in later namings, while ShowCityName is called for each.
 */
#include "windows/naming_commands.h"

#include "game/game_manager.h"
#include "game/command_checks.h"
#include "localisation/language_data.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_hooks.h"
#include "state/text_lists.h"
#include "ui/event_manager.h"
#include "ui/ui_hooks.h"
#include "windows/dialogue_lines.h"

#include <array>

namespace veltrane::windows {

game::CommandQuote CityNameCommand::Check(game::GameContext& context) const {
    if (auto closed = game::CheckCityOpen(context)) return closed;
    return game::CheckName(name_);
}

void CityNameCommand::Execute(game::GameContext& context) {
    state::GameData& city = game::CityOf(context);
    city.CityName = state::Text(name_);
    ui::CallHook(context.Get<simulation::ClockHooks>().UIClass.RefreshUI);
    const startup::GameSceneHooks& scene = context.Get<startup::GameSceneHooks>();
    if (!city.HaveNameCity) {
        // The sentence is translated with its placeholder still in place, since the lookup needs
        // the fixed text; the name goes in afterwards.
        const std::string answer = state::ReplaceAll(
            localisation::LanguageOf(context).trans("{CityName}吗？真是一个好记又富有寓意的名字！"), "{CityName}", name_);
        // The array holds views, so answer must stay alive until SayLines returns.
        const std::array<std::string_view, 2> lines{answer, "那么......就从建造市政厅开始，迈出城市建设的第一步吧！"};
        SayLines(context, "Secretary", lines);
        city.HaveNameCity = true;
        if (ui::CallHook(scene.TutorialManager.ReturnIsTutorialMap)) ui::EventManager::AddTutorialConfirmWindow(context);
    }
    ui::CallHook(scene.UIClass.ShowCityName, city.CityName.view());
}

void RegisterNamingVerbs(game::CommandVerbs& verbs) {
    verbs.Add("city-name", "NAME", [](std::span<const std::string> args) -> game::CommandParse {
        // No argument, or more than one, yields this usage text in place of a command.
        if (args.size() != 1) return std::string("city-name takes one name (blanks as %20)");
        return game::CommandOfName(args[0], [](std::string name) { return std::make_unique<CityNameCommand>(std::move(name)); });
    });
}

}  // namespace veltrane::windows
