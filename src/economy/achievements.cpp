/*
 * Measures the player's progress towards each achievement and marks those reached. Init rebuilds
 * the list in the settings from the static table, keeping what was completed, and should run
 * before the checks. CheckComplete then walks that list, asks GetProgress for a number and
 * compares it with the entry's ValueNeed. Completion is kept in the settings, not in the city,
 * while AchieveDisplay holds back further checks during a display.
 */
#include "economy/achievements.h"

#include "economy/evaluation.h"
#include "economy/loans.h"
#include "tables/achieve_static_data.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace veltrane::economy {
namespace {

bool Holds(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// Yes-or-no conditions become 1 or 0, so they can be compared with ValueNeed like any amount.
float Flag(bool set) { return set ? 1.0f : 0.0f; }

// The best single CBD range counts, not all of them together: ranges whose tiles sum to 120 and
// 300 give 300. Ids without a tile are skipped, and a city with no CBD range gives 0.
float BestCbdLandPrice(const state::GameData& city) {
    float best = 0.0f;
    for (const auto& [kind, ids] : *city.GeneratedRangeList) {
        if (kind != "CBD") continue;
        float sum = 0.0f;
        for (const int32_t id : *ids) {
            if (const auto tile = city.mapData->ReturnTileByID(id)) sum += tile->LandPrice;
        }
        best = std::max(best, sum);
    }
    return best;
}

float FirstBuild(std::string_view name, const state::GameData& city) {
    // The city hall is read from the map's HaveGov flag; the other buildings are looked up in the
    // block-type records.
    if (Holds(name, "CityHall")) return Flag(city.mapData->HaveGov);
    static constexpr std::array<std::string_view, 7> kBuildings{
        "ResearchLab", "BusStop", "SubwayStation", "University", "QuillmoorBank", "FinancialCenter", "TechBuilding"};
    for (const std::string_view building : kBuildings) {
        if (Holds(name, building)) return Flag(city.GetBlockTypeRecordCount_All(building) > 0);
    }
    return 0.0f;
}

float PassedMaps(std::string_view name, const state::SystemData& settings) {
    if (Holds(name, "EasyPassMap")) return static_cast<float>(settings.EasyPassMapList->size());
    if (Holds(name, "NormalPassMap")) return static_cast<float>(settings.NormalPassMapList->size());
    if (Holds(name, "HardPassMap")) return static_cast<float>(settings.HardPassMapList->size());
    return 0.0f;
}

// Counts kinds, not buildings: two MonumentTower and one SpiralTower give 2, and the highest
// result is 6.
float Landmarks(const state::GameData& city) {
    static constexpr std::array<std::string_view, 6> kLandmarks{"HugePrimarySchool", "HugeMiddleSchool", "MonumentTower",
                                                                "FirmamentTower", "DiamondTower", "SpiralTower"};
    float count = 0.0f;
    for (const std::string_view landmark : kLandmarks) count += Flag(city.GetBlockTypeRecordCount_All(landmark) > 0);
    return count;
}

}  // namespace

void AchieveManager::Init(state::SystemData& settings, bool isMobilePlatform) {
    // Built apart from the saved list, which the loop still reads to carry IsComplete over by
    // name. All other values come from the table, and a saved entry whose name is not in the table
    // is dropped.
    std::vector<state::Ref<state::AchieveData>> made;
    for (const state::AchieveData& item : tables::AchieveStaticData::AllData()) {
        if (isMobilePlatform && item.Name == "GlobalStage") continue;
        // A copy, so that setting IsComplete does not touch the table's entry.
        auto achievement = std::make_shared<state::AchieveData>(item);
        for (const auto& saved : *settings.AchieveDataList) {
            if (saved && saved->Name == item.Name) achievement->IsComplete = saved->IsComplete;
        }
        made.push_back(std::move(achievement));
    }
    settings.AchieveDataList = std::move(made);
}

// Most keys need only occur somewhere in the name, so several achievements can share one measure
// and differ in ValueNeed. The first match wins, which makes the order of the tests part of the
// rule for a name holding two keys. An unknown name gives 0. The city must have its mapData.
float AchieveManager::GetProgress(std::string_view AchieveName, const state::GameData& city,
                                  const state::SystemData& settings) {
    const std::string_view n = AchieveName;
    if (Holds(n, "Population")) return city.mapData->Population;
    if (Holds(n, "MaxLandPrice")) return city.MaxLandPrice;
    if (Holds(n, "CBDLandPrice")) return BestCbdLandPrice(city);
    if (Holds(n, "RangeCount")) return static_cast<float>(city.GeneratedRangeList->size());
    if (Holds(n, "PassMap")) return PassedMaps(n, settings);
    if (Holds(n, "FirstBuild")) return FirstBuild(n, city);
    // A negative high score is reported as no progress.
    if (Holds(n, "Score")) return std::max(Evaluation::GetMapHighScore(settings, city.mapData->MapFileName.view()), 0.0f);
    if (Holds(n, "Bankruptcy")) return Flag(city.IsBankrupt);
    if (Holds(n, "RemovalLeader")) return Flag(city.HaveRemovalAll);
    if (Holds(n, "Trade")) return city.TotalTradeAmount;
    if (Holds(n, "Metropolitan")) return static_cast<float>(city.NowCityLevel);
    if (Holds(n, "GDP")) return city.TotalGDP;
    if (Holds(n, "Biohazard")) return Flag(city.HaveRadiation);
    if (Holds(n, "GlobalStage")) return Flag(city.HaveUploadRank);
    if (n == "GrandSlam") return Landmarks(city);
    if (n == "AllOrNothing") {
        // Running loans plus one for a negative balance: three loans at a balance of -50 give 4,
        // while a balance of exactly 0 adds nothing.
        return static_cast<float>(LoanWindowClass::RunningLoanCount(city)) + Flag(city.Balance < 0.0f);
    }
    return 0.0f;
}

void AchieveManager::CheckComplete(const state::GameData& city, state::SystemData& settings, AchieveDisplay& display,
                                   const EconomyServices& services) {
    // One achievement is shown at a time. The flag is set below but not cleared in this function,
    // so checks stay off until the display's owner resets it.
    if (display.IsDisplaying) return;
    for (const auto& achievement : *settings.AchieveDataList) {
        if (!achievement || achievement->IsComplete) continue;
        if (GetProgress(achievement->Name.view(), city, settings) < achievement->ValueNeed) continue;
        // Without the hook the flag stays unset, as nothing would be on display, yet the
        // achievement is still completed and saved.
        if (services.hooks.showAchievement) {
            display.IsDisplaying = true;
            display.Name = achievement->Name.str();
            services.hooks.showAchievement(*achievement);
        }
        if (achievement->Name == "EasyPassMap") services.Alert("游戏最高5倍速已解锁");
        // Set before the save, so the written settings already contain it.
        achievement->IsComplete = true;
        if (services.hooks.saveSettings) services.hooks.saveSettings();
        // At most one completion per call; others already reached wait for a later one.
        return;
    }
}

// The first entry with the name decides, and a name not in the list counts as not completed.
bool AchieveManager::HaveComplete(const state::SystemData& settings, std::string_view AchieveName) {
    for (const auto& achievement : *settings.AchieveDataList) {
        if (achievement && achievement->Name == AchieveName) return achievement->IsComplete;
    }
    return false;
}

int32_t AchieveManager::CountComplete(const state::SystemData& settings) {
    // Null entries are passed over, as in the loops above.
    return static_cast<int32_t>(std::count_if(settings.AchieveDataList->begin(), settings.AchieveDataList->end(),
                                              [](const auto& a) { return a && a->IsComplete; }));
}

}  // namespace veltrane::economy
