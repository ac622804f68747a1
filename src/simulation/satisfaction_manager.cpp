#include "simulation/satisfaction_manager.h"

#include "tables/block_static_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrane::simulation {
namespace {

using tables::BlockStaticData;

// Research as the unlock test reads it.
class HookedResearch : public tables::ResearchProgress {
public:
    explicit HookedResearch(const GrowthHooks& hooks) : hooks_(hooks) {}
    bool ResearchFinishCheck(std::string_view name) const override { return hooks_.Finished(name); }

private:
    const GrowthHooks& hooks_;
};

}  // namespace

bool SatisfactionManager::IsValidTile(state::TileData& tile) {
    const std::string_view type = tile.BlockType.view();
    if (BlockStaticData::IsFuncArea(type) || BlockStaticData::IsUniqueBuilding(type)) return true;
    tile.SafetyNeed = tile.FireControlNeed = tile.MedicalNeed = tile.ParkNeed = tile.TrafficNeed = 0;
    return false;
}

void SatisfactionManager::UpdateBuildIngUnlockState() {
    const HookedResearch research(world_.hooks);
    for (const UnlockNeed& need : UnlockNeedOptionDict) {
        state_.UnlockStateDict.try_emplace(need.building, false);
        state_.UnlockStateDict.insert_or_assign(
            need.building, BlockStaticData::IsUnLock(need.building, world_.city, world_.hooks.AllUnlocked(), research));
    }
}

std::vector<std::string_view> SatisfactionManager::GetSatisfactionListByBlockType(std::string_view BlockType) {
    std::vector<std::string_view> kinds(GeneralSatisfactionTypeList.begin(), GeneralSatisfactionTypeList.end());
    std::span<const std::string_view> own;
    if (BlockType == "Res") own = ResSatisfactionTypeList;
    if (BlockType == "Com") own = ComSatisfactionTypeList;
    if (BlockType == "Man") own = ManSatisfactionTypeList;
    if (BlockType == "Office") own = OfficeSatisfactionTypeList;
    kinds.insert(kinds.end(), own.begin(), own.end());
    return kinds;
}

bool SatisfactionManager::ShouldSkipSatisfaction(const state::TileData& tile, std::string_view kind) {
    if (tile.WealthLevel == "Low") return kind == "University" || kind == "Middle" || kind == "Cultural";
    if (tile.WealthLevel == "Mid") return kind == "University" || kind == "Cultural";
    return kind == "Park" && tile.NowLevel == 1;
}

float SatisfactionManager::ReturnNeedValue(const state::TileData& tile, std::string_view kind) const {
    const bool home = tile.BlockType == "Res";
    if (home && ShouldSkipSatisfaction(tile, kind)) return 0;
    for (const UnlockNeed& need : UnlockNeedOptionDict) {
        if (need.kind == kind && !state_.UnlockStateDict.value_or(need.building, false)) return 0;
    }
    if (kind == "Safe") return tile.SafetyNeed;
    if (kind == "Xiaofang") return tile.FireControlNeed;
    if (kind == "Jiankang") return tile.MedicalNeed;
    if (kind == "Park") return tile.ParkNeed;
    if (kind == "Traffic") return tile.TrafficNeed;
    if (kind == "Job") return tile.WorkAgePopulation;
    if (kind == "Employment") return home ? 0.0f : tile.TotalWork;
    if (kind == "Com") return tile.LocalComDemand;
    if (kind == "ComGood") return tile.LocalGoodDemand;
    if (kind == "Primary") return tile.PrimaryPopulation;
    if (kind == "Middle") return tile.MiddlePopulation;
    if (kind == "University") return tile.UniversityPopulation;
    if (kind == "NuclearSafe") return 1;
    return 0;
}

float SatisfactionManager::ReturnNowValue(const state::TileData& tile, std::string_view kind) const {
    if (kind == "Safe") return tile.Safety;
    if (kind == "Xiaofang") return tile.FireControl;
    if (kind == "Jiankang") return tile.Medical;
    if (kind == "Park") return tile.ParkLevel;
    if (kind == "Traffic") return tile.Traffic;
    if (kind == "Job") return tile.OutForWork;
    if (kind == "Employment") return tile.TotalWorker;
    if (kind == "Com") return tile.OutForCom;
    if (kind == "ComGood") return tile.GoodDemand_MeetByLocal;
    if (kind == "Primary") return tile.OutForPrimarySchool;
    if (kind == "Middle") return tile.OutForMiddleSchool;
    if (kind == "University") return tile.OutForUniversity;
    if (kind == "NuclearSafe") {
        if (!state::ListHolds(tile.GuihuaSpecialEffectList, "NuclearPowSta")) return 1;
        if (tile.BlockType == "Res") world_.city.HaveRadiation = true;
        return 0;
    }
    return 0;
}

void SatisfactionManager::SetNeeds(state::TileData& tile) const {
    tile.ParkNeed = 0;
    const int32_t level = tile.NowLevel;
    const float levelTerm = level >= 3 ? static_cast<float>(level - 2) * 5 : 0.0f;
    const std::string_view type = tile.BlockType.view();
    if (type == "Res") {
        const float people = tile.PopulationStatic;
        tile.SafetyNeed = std::floor(people / 600);
        tile.FireControlNeed = std::floor(people / 600);
        tile.MedicalNeed = levelTerm + std::floor(people / 300);
        if (level >= 2) {
            if (tile.WealthLevel == "Low") tile.ParkNeed = 1;
            if (tile.WealthLevel == "Mid") tile.ParkNeed = 2;
            if (tile.WealthLevel == "High") tile.ParkNeed = 3;
        }
    } else if (type == "Com" || type == "Office") {
        const float size = type == "Com" ? tile.LocalCom : tile.LocalOffice;
        tile.SafetyNeed = levelTerm + std::floor(size / 300);
        tile.FireControlNeed = std::floor(size / 600);
    } else if (type == "Man") {
        tile.SafetyNeed = std::floor(tile.LocalGood / 600);
        tile.FireControlNeed = levelTerm + std::floor(tile.LocalGood / 300);
    } else {
        tile.SafetyNeed = tile.FireControlNeed = static_cast<float>(level) * 5 + 5;
    }
    if (level == 1) tile.SafetyNeed = tile.FireControlNeed = tile.MedicalNeed = 0;
}

void SatisfactionManager::Update(state::TileData& tile) {
    if (tile.BlockType == "none") return;
    SetNeeds(tile);

    float lowest = 100;
    std::string_view lowestKind = "Safe";
    for (const std::string_view kind : GetSatisfactionListByBlockType(tile.BlockType.view())) {
        const float need = ReturnNeedValue(tile, kind);
        if (!(need >= 1)) continue;
        const float ratio = std::isinf(need) ? 1.0f : ReturnNowValue(tile, kind) / need;
        const float satisfaction = std::min(ratio, 1.0f) * 100;
        if (satisfaction < lowest) {
            lowest = satisfaction;
            lowestKind = kind;
        }
        (*tile.SatisfactionDic)[kind] = satisfaction;
    }
    tile.MinSatisfaction = lowestKind;
    tile.MinSatisfactionRate = lowest;
    const float score = std::floor(lowest);
    tile.MayorScore = score;
    const float floor = GovManager::MinSatisfactionProtect(world_.city);
    if (score < floor && state::ListHolds(tile.GuihuaSpecialEffectList, "Gov")) tile.MayorScore = floor;

    const float divisor = tile.NowLevel == 2 ? 20.0f : tile.NowLevel == 3 ? 30.0f : 10.0f;
    const float average = world_.city.AverageMayorScore;
    float base = 0;
    float bonus = 0;
    std::vector<int32_t>& low = state_.MayorScore_LowTileList;
    if (score >= 50) {
        base = (score - 50) / divisor + 1;
        if (average >= MayorScore_Bonus) bonus = base * ((average - MayorScore_Bonus) * 2.5f + 100) / 100;
        if (score > 50) std::erase(low, tile.ID);
    } else {
        base = -((50 - score) / divisor + 1);
        if (average <= MayorScore_Deduction) bonus = base * (100 - 2.5f * (MayorScore_Deduction - average)) / 100;
        if (std::ranges::find(low, tile.ID) == low.end()) low.push_back(tile.ID);
    }
    tile.HappinessBaseChange = base;
    tile.HappinessBonus = bonus;
    tile.HappinessChangePerMonth = base + bonus;
}

int32_t GovManager::TextureLevel(const state::GameData& city, int32_t index) {
    const int32_t level = index == -1 ? city.NowCityLevel : index;
    if (level <= 1) return 0;
    return level <= 10 ? level - 1 : 9;
}

}  // namespace veltrane::simulation
