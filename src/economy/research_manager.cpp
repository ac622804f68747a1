/*
 * Rebuilds the city's project records from the static tables, advances the head of the research
 * queue one day per Update, and answers unlock, speed and cost questions. The name lookups go
 * through FindResearchData, which searches city.ResearchDataList; InitResearch replaces that list,
 * so a pointer found earlier must not be kept across it. The lab formulas depend only on their
 * arguments. Technologies on tiles take a separate path: UpdateTech withdraws the tile's effects,
 * edits its technologies, pushes the effects again and may then copy the result to tiles of the
 * same type.
 */
#include "economy/research_manager.h"

#include "economy/difficulty.h"
#include "economy/exchange_shop.h"
#include "localisation/text_context.h"
#include "localisation/text_markup.h"
#include "map/effect_tool_v2.h"
#include "tables/research_static_data.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace veltrane::economy {
namespace {

using localisation::ReplaceAll;

// Research that a city made before version 1.0.6 already counts as done.
bool FinishedBeforeVersion106(std::string_view name) {
    return name == "HighSpeedSubway" || name == "SubwayHub" || name == "ConnectionLine" || name == "ScienceTransport";
}

// Starts from a copy of the table item and overlays four progress fields from the first saved
// record with that name. Durations, effects and the building to upgrade therefore come from the
// tables, whatever the save held. A project with no saved record keeps the table's own values.
void AddProject(const state::ResearchData& table_item, const state::GameData& city,
                std::vector<state::Ref<state::ResearchData>>& made, ResearchState& research) {
    auto project = std::make_shared<state::ResearchData>(table_item);
    for (const auto& saved : *city.ResearchDataList) {
        if (!saved || saved->Name != table_item.Name) continue;
        project->IsResearching = saved->IsResearching;
        project->DaysGot = saved->DaysGot;
        project->IsResearchFinish = saved->IsResearchFinish;
        project->ResearchTimes = saved->ResearchTimes;
        break;
    }
    // The dictionary is not cleared by InitResearch, so the search keeps a repeated start from
    // listing a technology twice.
    if (project->UpgradeBuilding.HasValue()) {
        std::vector<std::string>& names = research.BlockTypeResearchDict[project->UpgradeBuilding.str()];
        if (std::find(names.begin(), names.end(), project->Name.str()) == names.end()) {
            names.push_back(project->Name.str());
        }
    }
    made.push_back(std::move(project));
}

// Whether the tile spreads effects is decided once, before the change, so a withdrawal is matched
// by a push even if the change alters that answer. The hook must run with false while the old
// technologies are still installed, and with true once the new ones are. Without a hook only the
// change runs.
void WithEffectsWithdrawn(state::TileData& tile, const EconomyServices& services, auto change) {
    const bool effective = map::EffectTool_V2::Spreads(tile) && services.hooks.tileEffects;
    if (effective) services.hooks.tileEffects(tile, false);
    change();
    if (effective) services.hooks.tileEffects(tile, true);
}

}  // namespace

void ResearchManager::InitResearch(state::GameData& city, ResearchState& research) {
    // Collected apart from the city's list because AddProject still reads the saved progress
    // there; the list is replaced only when both tables are done.
    std::vector<state::Ref<state::ResearchData>> made;
    for (const state::ResearchData& item : tables::ResearchStaticData::OneTimeData()) AddProject(item, city, made, research);
    for (const state::ResearchData& item : tables::ResearchStaticData::SuperProjectData()) {
        AddProject(item, city, made, research);
    }
    city.ResearchDataList = std::move(made);
    CheckFinishAllResearch(city);
}

// Empty entries are passed over, and a list with no projects counts as finished. The flag is only
// set here, not cleared when a project is still open.
bool ResearchManager::CheckFinishAllResearch(state::GameData& city) {
    for (const auto& project : *city.ResearchDataList) {
        if (project && !project->IsResearchFinish) return false;
    }
    city.FinishAllResearch = true;
    return true;
}

void ResearchManager::Update(state::GameData& city, const state::SystemData& settings, const EconomyServices& services) {
    // A paused or idle day adds no progress and gives no notice.
    if (city.PauseResearch || city.ResearchSequence->empty()) return;
    const std::string head = city.ResearchSequence->front().str();
    state::ResearchData* project = FindResearchData(city, head);
    if (!project) return;
    // Progress grows by whole days and returns to 0 on completion, so the start notice comes on
    // the first day of each run, including a repeated one.
    if (project->DaysGot == 0.0f) {
        city.AddListOneTimeEventData(ReplaceAll(services.T("开始研究{Name}"), "{Name}", services.T(head)));
    }
    project->DaysGot += 1.0f;
    // From lab level 1 up the speed is at least 1, so the real duration cannot exceed the base
    // days. Filling in the base days therefore lets the test below finish the project in this same
    // call.
    if (city.OpenTutorial && head == "ExChange") {
        project->DaysGot = project->DaysNeed;
        if (services.hooks.secretarySays) {
            services.hooks.secretarySays(
                services.T("正常来说，研究需要一段时间，但是在教程中，现在我们让交换技术马上完成。"));
        }
    }
    if (project->DaysGot < GetRealDaysNeed(project->DaysNeed, city, settings)) return;
    // Counts completed runs. With the days back at 0 a project queued again starts from the
    // beginning, while IsResearchFinish stays true from its first completion.
    project->ResearchTimes += 1;
    project->DaysGot = 0.0f;
    std::string notice = ReplaceAll(services.T("{Name}的研究完成了"), "{Name}", services.T(head));
    if (project->UpgradeBuilding.HasValue()) {
        notice += ReplaceAll(services.T("，可以在{Building}中启用新升级"), "{Building}",
                             services.T(project->UpgradeBuilding.view()));
    }
    city.AddListOneTimeEventData(notice);
    city.ResearchingName = "";
    project->IsResearchFinish = true;
    city.ResearchSequence->erase(city.ResearchSequence->begin());
    CheckFinishAllResearch(city);
    // Called last, so a listener finds the project finished, the queue moved on and
    // FinishAllResearch already updated.
    if (services.hooks.researchFinished) services.hooks.researchFinished();
}

// The result points at the record owned by the city's list and can be written through, although
// the city is const here. Null means that no record has the name.
state::ResearchData* ResearchManager::FindResearchData(const state::GameData& city, std::string_view Name) {
    for (const auto& project : *city.ResearchDataList) {
        if (project && project->Name == Name) return project.get();
    }
    return nullptr;
}

float ResearchManager::GetRealDaysNeed(float OriginDaysNeed, const state::GameData& city,
                                       const state::SystemData& settings) {
    // With a need of one day, the first day Update counts already completes the project.
    if (settings.QuickResearch_V2) return 1.0f;
    // Whole days, rounded down: 100 base days at lab level 3 run at speed 1.1, which gives 90.9
    // and so 90 days.
    return std::floor(OriginDaysNeed / ResearchSpeed(city.ResearchLabLevel));
}

float ResearchManager::ResearchSpeed(int32_t Level) {
    // Each level above the first adds 5 %, and level 10 brings 5 % more: level 2 gives 1.05, level
    // 10 gives 1.45 + 0.05 = 1.5.
    float speed = 1.0f + 0.05f * static_cast<float>(Level - 1);
    if (Level >= 10) speed += 0.05f;
    return speed;
}

bool ResearchManager::ResearchFinishCheck(std::string_view Name, const state::GameData& city,
                                          const state::SystemData& settings) {
    // The order matters: the skip setting passes every name, even one that is no project, and the
    // four older names pass before the city's record is looked at. After that an unknown name
    // counts as not finished.
    if (settings.SkipResearch_V3) return true;
    if (!city.Is1_0_6Version && FinishedBeforeVersion106(Name)) return true;
    const state::ResearchData* project = FindResearchData(city, Name);
    return project && project->IsResearchFinish;
}

int32_t ResearchManager::ResearchTimesCheck(std::string_view Name, const state::GameData& city) {
    const state::ResearchData* project = FindResearchData(city, Name);
    return project ? project->ResearchTimes : 0;
}

float ResearchManager::ResearchEffect(std::string_view Name, const state::GameData& city) {
    const state::ResearchData* project = FindResearchData(city, Name);
    return project ? project->Effect : 0.0f;
}

float ResearchManager::ResearchCostCheck(int32_t Level, int32_t GameDifficulty) {
    float sum = 1000.0f;
    // Level 1 skips the loop and costs the base 1000; level 3 costs 1000 + 10000 + 15000 = 26000,
    // before the difficulty rate.
    for (int32_t i = 2; i <= Level; ++i) sum += 5000.0f * static_cast<float>(i);
    return sum * Difficulty::MaintainCostRate(GameDifficulty);
}

// Level is the one being left, not the one being reached: going from 3 to 4 costs 300000.
float ResearchManager::ResearchLevelUpCost(int32_t Level) { return static_cast<float>(Level) * 100000.0f; }

int32_t ResearchManager::ShownLabLevel(const state::GameData& city) { return std::max(city.ResearchLabLevel, 1); }

float ResearchManager::ResearchLabPriceUp(int32_t Level) { return static_cast<float>(Level) * 30.0f; }

// Passes the stored level rather than ShownLabLevel, so a level never set is not treated as 1
// here, unlike in the upgrade text.
const std::array<int32_t, 3>* ResearchManager::ResearchLabJobs(const state::GameData& city) {
    return tables::ResearchStaticData::ResearchLabWorkerNum_ByLevel(city.ResearchLabLevel);
}

std::string ResearchManager::ResearchLabLevelUpText(const state::GameData& city, const EconomyServices& services) {
    const int32_t now = ShownLabLevel(city);
    if (now >= ResearchLabMaxLevel) return "";
    const int32_t next = now + 1;
    // Stands in for a level without a row in the job table, so that the text shows zeros instead
    // of reading through null.
    const std::array<int32_t, 3> none{0, 0, 0};
    const auto jobs = [&](int32_t level) {
        const std::array<int32_t, 3>* found = tables::ResearchStaticData::ResearchLabWorkerNum_ByLevel(level);
        return found ? *found : none;
    };
    const auto number = [](int32_t v) { return std::to_string(v); };
    // Rounds to the nearest whole percent, so a speed of 1.5 reads as 150%.
    const auto percent = [](float speed) { return std::to_string(static_cast<int64_t>(std::lround(speed * 100.0f))) + "%"; };
    std::string joined = services.T("确定要升级研究所吗？") + "*n" + services.T("等级") + " {NowLevel} → {NextLevel}*n" +
                         services.T("研究速度") + " {NowResearchLabSpeed} → {NextResearchLabSpeed}*n" +
                         services.T("每月维护费") + " {NowCost} → {NextCost}*n" + services.T("低财富工作") +
                         "  {NowLowWorkerNum} → {NextLowWorkerNum}*n" + services.T("中财富工作") +
                         "  {NowMiddleWorkerNum} → {NextMiddleWorkerNum}";
    // The joined text is no key of its own: only its line marks are converted.
    std::string text = localisation::ConvertLineBreaks(joined);
    // The figures go in after the line marks are converted, so only the translated sentences pass
    // through that conversion.
    text = ReplaceAll(std::move(text), "{NowLevel}", number(now));
    text = ReplaceAll(std::move(text), "{NextLevel}", number(next));
    text = ReplaceAll(std::move(text), "{NowResearchLabSpeed}", percent(ResearchSpeed(now)));
    text = ReplaceAll(std::move(text), "{NextResearchLabSpeed}", percent(ResearchSpeed(next)));
    text = ReplaceAll(std::move(text), "{NowLowWorkerNum}", number(jobs(now)[0]));
    text = ReplaceAll(std::move(text), "{NextLowWorkerNum}", number(jobs(next)[0]));
    text = ReplaceAll(std::move(text), "{NowMiddleWorkerNum}", number(jobs(now)[1]));
    text = ReplaceAll(std::move(text), "{NextMiddleWorkerNum}", number(jobs(next)[1]));
    text = ReplaceAll(std::move(text), "{NowCost}", services.ShortNum(ResearchCostCheck(now, city.GameDifficulty), 2));
    text = ReplaceAll(std::move(text), "{NextCost}", services.ShortNum(ResearchCostCheck(next, city.GameDifficulty), 2));
    if (jobs(now)[2] > 0) {
        text.append("\n").append(services.T("高财富工作")).append("  ").append(number(jobs(now)[2]));
        text.append(" → ").append(number(jobs(next)[2]));
    }
    std::string priceLine = std::string("\n").append(services.T("地价加成")).append(" {NowResearchLabLevel} → {NextResearchLabLevel}");
    // The bonus is 30 per level, so an upgrade from level 1 shows 30 → 60.
    priceLine = ReplaceAll(std::move(priceLine), "{NowResearchLabLevel}", services.ShortNum(ResearchLabPriceUp(now), 2));
    priceLine = ReplaceAll(std::move(priceLine), "{NextResearchLabLevel}", services.ShortNum(ResearchLabPriceUp(next), 2));
    text += priceLine;
    text.append("\n\n").append(services.T("花费")).append(" ").append(services.ShortNum(ResearchLevelUpCost(now), 2));
    return text;
}

void ResearchManager::UpdateTech(state::TileData& Tile, std::string_view TechName, bool IsAddTech,
                                 state::GameData& city, const EconomyServices& services) {
    // The whole edit, with the removal of an excluded technology, happens between withdrawal and
    // push, so the effects pushed again belong to the final set.
    WithEffectsWithdrawn(Tile, services, [&] {
        if (!IsAddTech) {
            Tile.RemoveTech(TechName);
            return;
        }
        Tile.AddTech(TechName);
        // A subway hub and a connection line exclude each other.
        if (TechName == "SubwayHub") Tile.RemoveTech("ConnectionLine");
        if (TechName == "ConnectionLine") Tile.RemoveTech("SubwayHub");
    });
    // Runs after the tile's own edit for removals as well as installs, so the other tiles receive
    // the finished set with its exclusions applied.
    if (city.GetSyncAllUpgradeDictValue(Tile.BlockType.view())) {
        services.Trace(Tile.BlockType.str() + "类型开启了同步所有地块升级");
        SyncAllTechBySameBlockType(Tile, city, services);
    }
}

// Tile has to be the map's own record: it is recognised by address, and a copy of it would not be
// skipped.
void ResearchManager::SyncAllTechBySameBlockType(const state::TileData& Tile, state::GameData& city,
                                                 const EconomyServices& services) {
    const std::vector<state::Text> source = *Tile.HaveTech;
    for (const auto& other : *city.mapData->TileDataList) {
        if (!other || other.get() == &Tile || other->BlockType != Tile.BlockType) continue;
        const size_t before = other->HaveTech->size();
        WithEffectsWithdrawn(*other, services, [&] {
            // The list is emptied and refilled in the source's order, so a technology that the
            // source tile lacks disappears from the other tile too.
            other->HaveTech = std::vector<state::Text>{};
            for (const state::Text& name : source) other->AddTech(name.view());
        });
        // Only a trace for a tile with no technologies before or after; by now its effects have
        // been through the same withdrawal and push as the others'.
        if (before == 0 && other->HaveTech->empty()) {
            services.Trace(std::to_string(other->ID) + "地块 没有技术，不计算");
        }
    }
}

// Both answers are read from the referenced city on each call, so they follow its changes; the
// city and settings must outlive this object.
bool CityUnlocks::ResearchFinishCheck(std::string_view name) const {
    return ResearchManager::ResearchFinishCheck(name, city_, settings_);
}

bool CityUnlocks::HaveExchange(std::string_view name) const { return ExchangeBuildingManager::HaveExchange(city_, name); }

}  // namespace veltrane::economy
