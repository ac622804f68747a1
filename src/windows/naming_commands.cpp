#include "windows/naming_commands.h"

#include "game/game_manager.h"
#include "localisation/language_data.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_hooks.h"
#include "state/player_name.h"
#include "state/save_slots.h"
#include "state/text_lists.h"
#include "ui/event_manager.h"
#include "ui/ui_hooks.h"
#include "windows/dialogue_lines.h"

#include <array>

namespace veltrane::windows {
namespace {

std::optional<game::Refusal> CheckOpenCity(game::GameContext& context, std::string_view name) {
    if (auto closed = CheckCityOpen(context)) return closed;
    if (name.empty()) return game::Refusal{std::string(kEmptyName), "the name is empty"};
    if (std::optional<std::string> problem = state::NameProblem(name)) return game::Refusal{"", *problem};
    return std::nullopt;
}

}  // namespace

std::optional<game::Refusal> CheckCityOpen(game::GameContext& context) {
    const game::GameManager* manager = context.Find<game::GameManager>();
    if (!manager || !manager->PlayerGameDataRef()) return game::Refusal{"", "no city is open"};
    return std::nullopt;
}

game::CommandQuote CityNameCommand::Check(game::GameContext& context) const {
    return CheckOpenCity(context, name_);
}

void CityNameCommand::Execute(game::GameContext& context) {
    state::GameData& city = game::CityOf(context);
    city.CityName = state::Text(name_);
    ui::CallHook(context.Get<simulation::ClockHooks>().UIClass.RefreshUI);
    const startup::GameSceneHooks& scene = context.Get<startup::GameSceneHooks>();
    if (!city.HaveNameCity) {
        const std::string answer = state::ReplaceAll(
            localisation::LanguageOf(context).trans("{CityName}吗？真是一个好记又富有寓意的名字！"), "{CityName}", name_);
        const std::array<std::string_view, 2> lines{answer, "那么......就从建造市政厅开始，迈出城市建设的第一步吧！"};
        SayLines(context, "Secretary", lines);
        city.HaveNameCity = true;
        if (ui::CallHook(scene.TutorialManager.ReturnIsTutorialMap)) ui::EventManager::AddTutorialConfirmWindow(context);
    }
    ui::CallHook(scene.UIClass.ShowCityName, city.CityName.view());
}

game::CommandQuote SaveTitleCommand::Check(game::GameContext& context) const { return CheckOpenCity(context, title_); }

void SaveTitleCommand::Execute(game::GameContext& context) { game::CityOf(context).DisplayName = state::Text(title_); }

game::CommandQuote RenameSaveCommand::Check(game::GameContext& context) const {
    if (title_.empty()) return game::Refusal{std::string(kEmptyName), "the name is empty"};
    if (std::optional<std::string> problem = state::NameProblem(title_)) return game::Refusal{"", *problem};
    game::GameManager* manager = context.Find<game::GameManager>();
    if (!manager || !manager->SysData().SaveDataDics->find(file_)) return game::Refusal{"", "no save is named " + file_};
    return std::nullopt;
}

void RenameSaveCommand::Execute(game::GameContext& context) {
    game::GameManager& manager = game::GameManagerOf(context);
    state::SaveIndexEntry* entry = manager.SysData().SaveDataDics->find(file_);
    (*entry)->insert_or_assign("DisplayName", state::SaveIndexValue(state::Text(title_)));
    if (!manager.RunningCitySlot().empty() && state::GetSaveBaseName(file_) == manager.RunningCitySlot()) {
        manager.PlayerGameData().DisplayName = state::Text(title_);
    }
    manager.saveSystemData();
}

void RegisterNamingVerbs(game::CommandVerbs& verbs) {
    verbs.Add("city-name", "NAME", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 1) return std::string("city-name takes one name (blanks as %20)");
        return game::CommandOfName(args[0], [](std::string name) { return std::make_unique<CityNameCommand>(std::move(name)); });
    });
    verbs.Add("save-title", "NAME", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 1) return std::string("save-title takes one name (blanks as %20)");
        return game::CommandOfName(args[0], [](std::string name) { return std::make_unique<SaveTitleCommand>(std::move(name)); });
    });
    verbs.Add("rename-save", "FILE NAME", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 2) return std::string("rename-save takes a save's file and a name (blanks as %20)");
        const std::optional<std::string> file = game::NameFromWord(args[0]);
        if (!file) return std::string("a '%' of the file is not followed by two hex digits");
        return game::CommandOfName(args[1], [&](std::string name) { return std::make_unique<RenameSaveCommand>(*file, std::move(name)); });
    });
}

}  // namespace veltrane::windows
