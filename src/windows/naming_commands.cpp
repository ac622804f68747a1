#include "windows/naming_commands.h"

#include "game/game_manager.h"
#include "localisation/language_data.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_hooks.h"
#include "state/text_lists.h"
#include "ui/event_manager.h"
#include "ui/ui_hooks.h"
#include "windows/dialogue_lines.h"

#include <array>

namespace veltrane::windows {
namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<game::Refusal> CheckOpenCity(game::GameContext& context, std::string_view name) {
    if (auto closed = CheckCityOpen(context)) return closed;
    if (name.empty()) return game::Refusal{std::string(kEmptyName), "the name is empty"};
    return std::nullopt;
}

}  // namespace

std::optional<game::Refusal> CheckCityOpen(game::GameContext& context) {
    const game::GameManager* manager = context.Find<game::GameManager>();
    if (!manager || !manager->PlayerGameDataRef()) return game::Refusal{"", "no city is open"};
    return std::nullopt;
}

std::string NameWord(std::string_view name) {
    if (name.empty()) return "%";
    std::string word;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '%' || c == '#') {
            word += '%';
            word += kHex[byte >> 4];
            word += kHex[byte & 15];
        } else {
            word += c;
        }
    }
    return word;
}

std::optional<std::string> NameFromWord(std::string_view word) {
    if (word == "%") return std::string();
    std::string name;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            name += word[i];
            continue;
        }
        if (i + 2 >= word.size()) return std::nullopt;
        const int high = HexDigit(word[i + 1]);
        const int low = HexDigit(word[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return name;
}

std::optional<game::Refusal> CityNameCommand::Check(game::GameContext& context) const {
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

std::string RangeNameCommand::Describe() const {
    return "district-name " + kind_ + " " + std::to_string(index_) + " " + NameWord(name_);
}

std::optional<game::Refusal> RangeNameCommand::Check(game::GameContext& context) const {
    if (auto refused = CheckOpenCity(context, name_)) return refused;
    const auto* names = game::CityOf(context).RangeNameDict->find(kind_);
    if (!names || index_ < 0 || static_cast<std::size_t>(index_) >= (**names).size()) {
        return game::Refusal{"", "the city has no district " + kind_ + " " + std::to_string(index_)};
    }
    return std::nullopt;
}

void RangeNameCommand::Execute(game::GameContext& context) {
    auto* names = game::CityOf(context).RangeNameDict->find(kind_);
    (**names)[static_cast<std::size_t>(index_)] = state::Text(name_);
}

void RegisterNamingVerbs(game::CommandVerbs& verbs) {
    verbs.Add("city-name", "NAME", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 1) return std::string("city-name takes one name (blanks as %20)");
        return CommandOfName(args[0], [](std::string name) { return std::make_unique<CityNameCommand>(std::move(name)); });
    });
    verbs.Add("district-name", "KIND INDEX NAME", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 3) return std::string("district-name takes the kind, the index and one name");
        const std::optional<int32_t> index = game::ParseWholeNumber(args[1]);
        if (!index) return std::string("the index is not a whole number");
        return CommandOfName(args[2], [&](std::string name) {
            return std::make_unique<RangeNameCommand>(args[0], *index, std::move(name));
        });
    });
}

}  // namespace veltrane::windows
