/*
 * Scores how well a tile's needs are met and turns the score into its mayor score and happiness
 * change. Update sets the service needs from the tile's size and level, divides what the tile gets
 * by what it needs for each kind that applies, and keeps the lowest percentage.
 * UpdateBuildIngUnlockState has to run before tiles are scored: its flags start as false, and a
 * kind whose flag is false counts as no need. Update also keeps a shared list of low-scoring
 * tiles, which carries over from pass to pass.
 */
#include "simulation/satisfaction_manager.h"

#include "tables/block_static_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace veltrane::simulation {
namespace {

using tables::BlockStaticData;

// Research as the unlock test reads it.
class HookedResearch : public tables::ResearchProgress {
public:
    explicit HookedResearch(const GrowthHooks& hooks) : hooks_(hooks) {}
    bool ResearchFinishCheck(std::string_view name) const override { return hooks_.Finished(name); }

private:
    // Borrowed, so the hooks have to outlive this adapter; UpdateBuildIngUnlockState keeps it for
    // one call.
    const GrowthHooks& hooks_;
};

// The satisfaction kinds as small ids: a tile's pass names each kind once, and every question
// about it after that is a switch, not a chain of name comparisons.
enum class Need : std::uint8_t {
    Safe, Xiaofang, Jiankang, Park, Traffic, Job, Employment, Com, ComGood, Primary, Middle, University,
    NuclearSafe, Cultural, Other
};

// A name without a row here becomes Other, whose need is 0, so it is never scored. A new kind
// therefore needs an id, a row, and a case in both NeedValue and NowValue.
constexpr Need NeedOf(std::string_view kind) {
    constexpr std::array<std::pair<std::string_view, Need>, 14> kNames{{
        {"Safe", Need::Safe}, {"Xiaofang", Need::Xiaofang}, {"Jiankang", Need::Jiankang}, {"Park", Need::Park},
        {"Traffic", Need::Traffic}, {"Job", Need::Job}, {"Employment", Need::Employment}, {"Com", Need::Com},
        {"ComGood", Need::ComGood}, {"Primary", Need::Primary}, {"Middle", Need::Middle},
        {"University", Need::University}, {"NuclearSafe", Need::NuclearSafe}, {"Cultural", Need::Cultural},
    }};
    for (const auto& [name, need] : kNames) {
        if (name == kind) return need;
    }
    return Need::Other;
}

// The kind each entry of the unlock table makes wait for its building.
constexpr std::array<Need, SatisfactionManager::UnlockNeedOptionDict.size()> kUnlockedKinds = [] {
    std::array<Need, SatisfactionManager::UnlockNeedOptionDict.size()> kinds{};
    // Keeps the order of the unlock table, because NeedValue uses the same index for this array
    // and for unlockedByEntry.
    for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = NeedOf(SatisfactionManager::UnlockNeedOptionDict[i].kind);
    return kinds;
}();

// Does not check that the tile is a home. NeedValue asks this for homes only, while
// ShouldSkipSatisfaction passes on whatever tile it is given.
bool Skipped(const state::TileData& tile, Need need) {
    if (tile.WealthLevel == "Low") return need == Need::University || need == Need::Middle || need == Need::Cultural;
    if (tile.WealthLevel == "Mid") return need == Need::University || need == Need::Cultural;
    // Reached by tiles that are neither Low nor Mid; the park is left out for them at level 1
    // only.
    return need == Need::Park && tile.NowLevel == 1;
}

// What the tile needs of a kind, where 0 means that the kind does not apply; Update leaves out
// needs below 1.
float NeedValue(const state::TileData& tile, Need need, const SatisfactionState& state) {
    const bool home = tile.BlockType == "Res";
    if (home && Skipped(tile, need)) return 0;
    // Kinds without an entry in the unlock table, such as Job or Com, match nothing here and are
    // never locked.
    for (std::size_t i = 0; i < kUnlockedKinds.size(); ++i) {
        if (kUnlockedKinds[i] == need && !state.unlockedByEntry[i]) return 0;
    }
    switch (need) {
        case Need::Safe: return tile.SafetyNeed;
        case Need::Xiaofang: return tile.FireControlNeed;
        case Need::Jiankang: return tile.MedicalNeed;
        case Need::Park: return tile.ParkNeed;
        case Need::Traffic: return tile.TrafficNeed;
        case Need::Job: return tile.WorkAgePopulation;
        case Need::Employment: return home ? 0.0f : tile.TotalWork;
        case Need::Com: return tile.LocalComDemand;
        case Need::ComGood: return tile.LocalGoodDemand;
        case Need::Primary: return tile.PrimaryPopulation;
        case Need::Middle: return tile.MiddlePopulation;
        case Need::University: return tile.UniversityPopulation;
        // A need of 1 against the 1 or 0 from NowValue makes this kind all or nothing: 100 or 0
        // percent.
        case Need::NuclearSafe: return 1;
        case Need::Cultural:
        case Need::Other: return 0;
    }
    return 0;
}

float NowValue(const state::TileData& tile, Need need, state::GameData& city) {
    switch (need) {
        case Need::Safe: return tile.Safety;
        case Need::Xiaofang: return tile.FireControl;
        case Need::Jiankang: return tile.Medical;
        case Need::Park: return tile.ParkLevel;
        case Need::Traffic: return tile.Traffic;
        case Need::Job: return tile.OutForWork;
        case Need::Employment: return tile.TotalWorker;
        case Need::Com: return tile.OutForCom;
        case Need::ComGood: return tile.GoodDemand_MeetByLocal;
        case Need::Primary: return tile.OutForPrimarySchool;
        case Need::Middle: return tile.OutForMiddleSchool;
        case Need::University: return tile.OutForUniversity;
        case Need::NuclearSafe:
            if (!state::ListHolds(tile.GuihuaSpecialEffectList, "NuclearPowSta")) return 1;
            // Scoring a home is enough to set this, since Update reads the value through here.
            // This code only sets the flag and does not clear it.
            if (tile.BlockType == "Res") city.HaveRadiation = true;
            return 0;
        case Need::Cultural:
        case Need::Other: return 0;
    }
    return 0;
}

// A list of kinds with their ids, found once at compile time.
template <std::size_t N>
struct Kinds {
    // A reference, so a compile-time object of this type needs a list with static storage, as the
    // class's own arrays have.
    const std::array<std::string_view, N>& names;
    std::array<Need, N> ids;
    constexpr explicit Kinds(const std::array<std::string_view, N>& list) : names(list), ids{} {
        for (std::size_t i = 0; i < N; ++i) ids[i] = NeedOf(list[i]);
    }
};
constexpr Kinds kGeneralKinds(SatisfactionManager::GeneralSatisfactionTypeList);
constexpr Kinds kResKinds(SatisfactionManager::ResSatisfactionTypeList);
constexpr Kinds kComKinds(SatisfactionManager::ComSatisfactionTypeList);
constexpr Kinds kManKinds(SatisfactionManager::ManSatisfactionTypeList);
constexpr Kinds kOfficeKinds(SatisfactionManager::OfficeSatisfactionTypeList);

// The kinds of a block type beyond the general ones, with their ids.
template <class Visit>
void ForOwnKinds(std::string_view BlockType, Visit&& visit) {
    // Generic because each list has its own length and so its own type. A block type that matches
    // none of the names below visits nothing.
    const auto each = [&](const auto& kinds) {
        for (std::size_t i = 0; i < kinds.ids.size(); ++i) visit(kinds.names[i], kinds.ids[i]);
    };
    if (BlockType == "Res") each(kResKinds);
    if (BlockType == "Com") each(kComKinds);
    if (BlockType == "Man") each(kManKinds);
    if (BlockType == "Office") each(kOfficeKinds);
}

}  // namespace

bool SatisfactionManager::IsValidTile(state::TileData& tile) {
    const std::string_view type = tile.BlockType.view();
    if (BlockStaticData::IsFuncArea(type) || BlockStaticData::IsUniqueBuilding(type)) return true;
    // Without the reset, a tile that stops being scored would keep the needs of its former
    // building.
    tile.SafetyNeed = tile.FireControlNeed = tile.MedicalNeed = tile.ParkNeed = tile.TrafficNeed = 0;
    return false;
}

void SatisfactionManager::UpdateBuildIngUnlockState() {
    const HookedResearch research(world_.hooks);
    for (std::size_t i = 0; i < UnlockNeedOptionDict.size(); ++i) {
        const UnlockNeed& need = UnlockNeedOptionDict[i];
        state_.UnlockStateDict.try_emplace(need.building, false);
        const bool unlocked = BlockStaticData::IsUnLock(need.building, world_.city, world_.hooks.AllUnlocked(), research);
        state_.UnlockStateDict.insert_or_assign(need.building, unlocked);
        // The same answer is stored twice: by name in the dictionary and by table position for
        // NeedValue, so both have to be written together.
        state_.unlockedByEntry[i] = unlocked;
    }
}

std::vector<std::string_view> SatisfactionManager::GetSatisfactionListByBlockType(std::string_view BlockType) {
    std::vector<std::string_view> kinds(GeneralSatisfactionTypeList.begin(), GeneralSatisfactionTypeList.end());
    // Update visits the kinds in this same order, which decides the kind it names when two are
    // equally low.
    ForOwnKinds(BlockType, [&kinds](std::string_view kind, Need) { kinds.push_back(kind); });
    return kinds;
}

bool SatisfactionManager::ShouldSkipSatisfaction(const state::TileData& tile, std::string_view kind) {
    return Skipped(tile, NeedOf(kind));
}

float SatisfactionManager::ReturnNeedValue(const state::TileData& tile, std::string_view kind) const {
    return NeedValue(tile, NeedOf(kind), state_);
}

float SatisfactionManager::ReturnNowValue(const state::TileData& tile, std::string_view kind) const {
    return NowValue(tile, NeedOf(kind), world_.city);
}

void SatisfactionManager::SetNeeds(state::TileData& tile) const {
    tile.ParkNeed = 0;
    const int32_t level = tile.NowLevel;
    // Nothing below level 3, then 5 for each level from there: level 3 gives 5 and level 5 gives
    // 15.
    const float levelTerm = level >= 3 ? static_cast<float>(level - 2) * 5 : 0.0f;
    const std::string_view type = tile.BlockType.view();
    if (type == "Res") {
        const float people = tile.PopulationStatic;
        // Rounded down, so small homes need nothing. At level 3, 1300 residents need 2 of safety,
        // 2 of fire control and 5 + 4 = 9 of medical care.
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
        // Other buildings go by level alone, whatever their size: level 2 needs 15 of each.
        tile.SafetyNeed = tile.FireControlNeed = static_cast<float>(level) * 5 + 5;
    }
    // Has to come after the branches, because it overrides them: a level 1 tile needs none of the
    // three, and these kinds then drop out of its score.
    if (level == 1) tile.SafetyNeed = tile.FireControlNeed = tile.MedicalNeed = 0;
}

void SatisfactionManager::Update(state::TileData& tile) {
    if (tile.BlockType == "none") return;
    SetNeeds(tile);

    // The result for a tile with no kind to score, or with each one fully met: 100, with Safe
    // named as the lowest.
    float lowest = 100;
    std::string_view lowestKind = "Safe";
    const auto rate = [&](std::string_view kind, Need id) {
        const float need = NeedValue(tile, id, state_);
        // Written as a negation so that a need that is not a number is left out too, as well as
        // needs below 1.
        if (!(need >= 1)) return;
        // Dividing by an infinite need would give 0 percent, so such a need counts as met instead.
        const float ratio = std::isinf(need) ? 1.0f : NowValue(tile, id, world_.city) / need;
        // Capped at 100, so a surplus of one kind does not show: 3 of 4 gives 75, and 8 of 4 gives
        // 100.
        const float satisfaction = std::min(ratio, 1.0f) * 100;
        // Strictly lower, so the first kind visited keeps its place in a tie.
        if (satisfaction < lowest) {
            lowest = satisfaction;
            lowestKind = kind;
        }
        (*tile.SatisfactionDic)[kind] = satisfaction;
    };
    // The general kinds, then the block type's own, as GetSatisfactionListByBlockType lists them.
    for (std::size_t i = 0; i < kGeneralKinds.ids.size(); ++i) rate(kGeneralKinds.names[i], kGeneralKinds.ids[i]);
    ForOwnKinds(tile.BlockType.view(), rate);
    tile.MinSatisfaction = lowestKind;
    tile.MinSatisfactionRate = lowest;
    const float score = std::floor(lowest);
    tile.MayorScore = score;
    const float floor = GovManager::MinSatisfactionProtect(world_.city);
    // Lifts only the mayor score; the happiness change and the low list below go by the
    // unprotected score. At city level 5 a tile with score 20 in the city hall's range gets 35.
    if (score < floor && state::ListHolds(tile.GuihuaSpecialEffectList, "Gov")) tile.MayorScore = floor;

    // A larger divisor makes happiness react less to the score: score 80 gives 30 / 10 + 1 = 4 at
    // level 1 but 30 / 30 + 1 = 2 at level 3.
    const float divisor = tile.NowLevel == 2 ? 20.0f : tile.NowLevel == 3 ? 30.0f : 10.0f;
    const float average = world_.city.AverageMayorScore;
    float base = 0;
    float bonus = 0;
    std::vector<int32_t>& low = state_.MayorScore_LowTileList;
    if (score >= 50) {
        base = (score - 50) / divisor + 1;
        // From an average of 60 the bonus at least doubles the gain. With base 4 and average 70 it
        // is 4 * 125 / 100 = 5, for a change of 9.
        if (average >= MayorScore_Bonus) bonus = base * ((average - MayorScore_Bonus) * 2.5f + 100) / 100;
        // A score of exactly 50 neither adds the tile to the list nor takes it off.
        if (score > 50) std::erase(low, tile.ID);
    } else {
        base = -((50 - score) / divisor + 1);
        // The extra loss shrinks as the average falls: base -4 gives -4 at average 40, -3 at
        // average 30 and 0 at average 0.
        if (average <= MayorScore_Deduction) bonus = base * (100 - 2.5f * (MayorScore_Deduction - average)) / 100;
        // The search keeps each tile in the list once, however many passes find it low.
        if (std::ranges::find(low, tile.ID) == low.end()) low.push_back(tile.ID);
    }
    tile.HappinessBaseChange = base;
    tile.HappinessBonus = bonus;
    tile.HappinessChangePerMonth = base + bonus;
}

int32_t GovManager::TextureLevel(const state::GameData& city, int32_t index) {
    const int32_t level = index == -1 ? city.NowCityLevel : index;
    // Levels 1 to 10 map to images 0 to 9, so level 5 gives 4; levels outside that range take the
    // nearest end.
    if (level <= 1) return 0;
    return level <= 10 ? level - 1 : 9;
}

}  // namespace veltrane::simulation
