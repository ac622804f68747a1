/*
 * Connects the naming, level-up and tutorial parts of the city's story to the interface by filling
 * their hooks. Constructing StoryReactions does all the work and the struct keeps no data; the
 * naming hooks hold a reference to the context, which must outlive them.
 */
#include "windows/story_reactions.h"

#include "game/city_name_command.h"
#include "localisation/language_data.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_hooks.h"
#include "state/text_lists.h"
#include "ui/event_manager.h"
#include "ui/ui_hooks.h"
#include "windows/city_level.h"
#include "windows/dialogue_lines.h"
#include "windows/tutorial.h"

#include <array>
#include <string>
#include <string_view>

namespace veltrane::windows {
namespace {

// The interface hooks are looked up when a lambda runs, not here, so they may be filled after this
// call.
void FillNamingHooks(game::GameContext& context) {
    game::NamingHooks& hooks = context.Get<game::NamingHooks>();
    hooks.RefreshUI = [&context] { ui::CallHook(context.Get<simulation::ClockHooks>().UIClass.RefreshUI); };
    hooks.SayFirstName = [&context](std::string_view name) {
        // The name goes in after translation, because the text is looked up by its key with the
        // placeholder still in it.
        const std::string answer = state::ReplaceAll(
            localisation::LanguageOf(context).trans("{CityName}吗？真是一个好记又富有寓意的名字！"), "{CityName}", name);
        const std::array<std::string_view, 2> lines{answer, "那么......就从建造市政厅开始，迈出城市建设的第一步吧！"};
        SayLines(context, "Secretary", lines);
    };
    hooks.AskTutorial = [&context] {
        if (ui::CallHook(context.Get<startup::GameSceneHooks>().TutorialManager.ReturnIsTutorialMap)) {
            ui::EventManager::AddTutorialConfirmWindow(context);
        }
    };
    hooks.ShowCityName = [&context](std::string_view name) {
        ui::CallHook(context.Get<startup::GameSceneHooks>().UIClass.ShowCityName, name);
    };
}

}  // namespace

StoryReactions::StoryReactions(game::GameContext& context) {
    FillNamingHooks(context);
    FillLevelUpHooks(context);
    FillTutorialStepHooks(context);
}

}  // namespace veltrane::windows
