/*
 * Works out what the next city level asks, prices the step and carries it out. Check builds the
 * requirement lines and refuses at the first unmet one; Execute does not repeat those tests, so it
 * relies on Check having passed. Execute then speaks through the hooks, raises honour and level,
 * records the map as passed and asks for the snapshot. The order matters because the later steps
 * read the level from the city.
 */
#include "economy/city_level_up.h"

#include "economy/economy_city.h"
#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "game/trace.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "tables/city_level_static_data.h"

#include <algorithm>
#include <memory>
#include <span>

namespace veltrane::economy {
namespace {

using tables::CityLevelStaticData;

bool IsNoUpgrade(std::string_view key) {
    return std::find(CityLevelStaticData::NoUpgrade.begin(), CityLevelStaticData::NoUpgrade.end(), key) !=
           CityLevelStaticData::NoUpgrade.end();
}

// Both land price figures share one icon; any other key is its own icon name.
std::string_view IconOf(std::string_view key) {
    return key == "MaxLandPrice" || key == "TotalLandPrice" ? std::string_view("LandPrice") : key;
}

}  // namespace

std::vector<RequirementLine> NextLevelRequirements(game::GameContext& context) {
    const state::GameData& city = CityOf(context);
    std::vector<RequirementLine> lines;
    // An empty list here does not mean that the city may climb, so Check tests for the last level
    // itself before it reads the lines.
    if (city.NowCityLevel >= CityLevelStaticData::kLastLevel) return lines;
    const tables::CityProgress progress = tables::CityProgressOf(city);
    localisation::LanguageData& language = localisation::LanguageOf(context);
    for (const tables::LevelValue& value : CityLevelStaticData::ReturnLevelUpData_ByIndex(city.NowCityLevel + 1).Values()) {
        if (IsNoUpgrade(value.key)) continue;
        RequirementLine line;
        line.need = CityLevelStaticData::ReturnUpgradeNeedValue(value.key, true, progress);
        // Written as a negation so that a need that is not a number is dropped too, along with
        // zero and negative ones.
        if (!(line.need > 0)) continue;
        line.key = std::string(value.key);
        line.icon = std::string(IconOf(value.key));
        line.name = language.trans(value.key);
        line.progress = CityLevelStaticData::GetUpgradeProgress(value.key, progress);
        // A figure equal to its need counts as met.
        line.met = !(line.progress < line.need);
        line.figures = localisation::NumTool::ShortNum(line.progress, 1, false, context) + "/" +
                       localisation::NumTool::ShortNum(line.need, 1, false, context);
        line.mark = line.met ? "(✓)" : "(X)";
        line.markColour = line.met ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
        lines.push_back(std::move(line));
    }
    return lines;
}

bool RecordPassLevel(const state::GameData& city, state::SystemData& settings) {
    // The map's file name is the key of the lists, so a city without map data cannot be recorded.
    if (city.NowCityLevel <= 8 || !city.mapData) return false;
    const std::string key = city.mapData->MapFileName.str();
    bool added = false;
    const auto add = [&](state::Map<std::string, float>& list) {
        // Each list is tested on its own: a map passed at difficulty -1 and later at 1 keeps its
        // first two entries and still gains the normal and hard ones, with the later date.
        if (list->contains(key)) return;
        list->insert_or_assign(key, city.Date);
        added = true;
    };
    add(settings.PassMapList);
    // The lists nest: difficulty 1 enters all four, 0 leaves out the hard one, -1 enters only the
    // general and easy ones, and any other value only the general one.
    if (city.GameDifficulty >= -1 && city.GameDifficulty <= 1) add(settings.EasyPassMapList);
    if (city.GameDifficulty >= 0 && city.GameDifficulty <= 1) add(settings.NormalPassMapList);
    if (city.GameDifficulty == 1) add(settings.HardPassMapList);
    return added;
}

void RecordPassLevel(game::GameContext& context) {
    state::SystemData& settings = SettingsOf(context);
    if (RecordPassLevel(CityOf(context), settings)) {
        const EconomyHooks& hooks = context.Get<EconomyServices>().hooks;
        if (hooks.saveSettings) hooks.saveSettings();
    }
    // Traced even when nothing was added, one bracket per list in order, such as "[a,b,][a,][][]".
    std::string keys;
    for (const auto* list : {&settings.PassMapList, &settings.EasyPassMapList, &settings.NormalPassMapList,
                             &settings.HardPassMapList}) {
        keys += "[";
        for (const auto& [name, date] : **list) keys += name + ",";
        keys += "]";
    }
    game::Trace(context, "通关地图：" + keys);
}

game::CommandQuote LevelUpCommand::Check(game::GameContext& context) const {
    // Tested before NextLevelRequirements, which fetches the city without a test of its own.
    const EconomyCity* opened = context.Find<EconomyCity>();
    if (!opened || !opened->city || !opened->settings) return game::Refusal{"", "no city is open"};
    if (opened->city->NowCityLevel >= CityLevelStaticData::kLastLevel) {
        return game::Refusal{std::string(kLevelMax), "the city is at the last level"};
    }
    for (const RequirementLine& line : NextLevelRequirements(context)) {
        if (line.met) continue;
        const std::string need = localisation::NumTool::ShortNum(line.need, 1, false, context);
        return game::Refusal{std::string(kRequirementUnmet), line.key + " " + line.figures,
                              {{"{Requirement}", line.name}, {"{Need}", need}}};
    }
    // The next level's award is a gain the runner pays before the level-up runs, so the time
    // machine's snapshot of the new level holds it.
    const auto next = CityLevelStaticData::ReturnLevelUpData_ByIndex(opened->city->NowCityLevel + 1);
    // The quote is a price, so a gain goes in negated: an award of 5000 is quoted as -5000, and a
    // level without an award as zero.
    return game::CommandQuote::Priced(std::nullopt, -next.Find("MoneyAward").value_or(0.0f));
}

void LevelUpCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    const LevelUpHooks& hooks = context.Get<LevelUpHooks>();
    const bool talk = !SettingsOf(context).SkipCityLevelUpSay;
    // The local count runs ahead of the city. In a climb from 8, SaySubmission gets 8 and the next
    // two lines get 9, while the city itself still holds 8.
    int32_t level = city.NowCityLevel;
    if (talk && hooks.SaySubmission) hooks.SaySubmission(level);
    if (hooks.PlayAnimation) hooks.PlayAnimation();
    ++level;
    city.UpdateCitizenHonor(1);
    if (hooks.SayGrown) hooks.SayGrown(level);
    if (talk && hooks.SayNewLevel) hooks.SayNewLevel(level);
    // Must be stored before RecordPassLevel, which reads it from the city: in a climb from 8 to 9
    // it would otherwise see 8 and record nothing.
    city.NowCityLevel = level;
    RecordPassLevel(context);
    // Called without a null test, unlike the UI hooks, so it must be bound even in a run without a
    // screen. It follows the changes above so that the snapshot can hold them.
    hooks.RecordTimeMachine();
    if (const auto& refresh = context.Get<MoneyState>().hooks.refreshHud) refresh();
}

void RegisterCityLevelVerbs(game::CommandVerbs& verbs) {
    verbs.Add("level-up", "", [](std::span<const std::string> args) -> game::CommandParse {
        if (!args.empty()) return std::string("no arguments expected");
        return std::unique_ptr<game::Command>(std::make_unique<LevelUpCommand>());
    });
}

}  // namespace veltrane::economy
