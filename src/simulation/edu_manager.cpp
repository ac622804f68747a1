/*
 * Runs one education step over the city's tiles. Update empties the per-level maps, on a month
 * change adjusts the homes' education levels, then rebuilds school capacities, confirms the homes'
 * seats, eases full schools and starts the trips. The levels share one code path because kLevels
 * holds member pointers that select the tile fields and EduState maps of a level. The order
 * matters: confirmation works against the capacities the school scan has just stored, and marking
 * full schools reads the confirmed pupils collected per school.
 */
#include "simulation/edu_manager.h"

#include "game/trace.h"
#include "simulation/cal_in_out.h"
#include "simulation/trace_number.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::simulation {
namespace {

using tables::BlockStaticData;

// The values index kLevels and the per-level sums, so their order must match the rows of that
// table.
enum Level : size_t { kPrimary, kMiddle, kUniversity };

// The fields, records and maps of one school level.
struct LevelFields {
    std::string_view name;        // the level's school name in traces
    std::string_view recordKind;  // the level's trip kind
    map::FlowKind flow;
    TripKind trip;
    // The first two are read on home tiles, the other three are kept on school tiles.
    float state::TileData::*pupils;
    float state::TileData::*seated;
    float state::TileData::*capacity;
    float state::TileData::*rest;
    float state::TileData::*count;
    // Both maps are keyed by school tile ID: this one holds capacity, the next one confirmed
    // pupils.
    map::SupplyMap EduState::*all;
    map::SupplyMap EduState::*already;
    std::array<std::string_view, 3> schools;  // the effect names that cover a home for the level
};

using T = state::TileData;
const std::array<LevelFields, 3> kLevels{{
    {"PrimarySchool", "Primary", map::FlowKind::Primary, TripKind::Primary, &T::PrimaryPopulation, &T::OutForPrimarySchool,
     &T::PrimarySchoolCapacity,
     &T::PrimarySchoolRest, &T::ComeForPrimarySchool, &EduState::IDAllPrimarySupply, &EduState::IDAlreadyPrimarySupply,
     {"PrimarySchool", "BigPrimarySchool", "HugePrimarySchool"}},
    {"MiddleSchool", "Middle", map::FlowKind::Middle, TripKind::Middle, &T::MiddlePopulation, &T::OutForMiddleSchool,
     &T::MiddleSchoolCapacity,
     &T::MiddleSchoolRest, &T::ComeForMiddleSchool, &EduState::IDAllMiddleSupply, &EduState::IDAlreadyMiddleSupply,
     {"MiddleSchool", "BigMiddleSchool", "HugeMiddleSchool"}},
    {"University", "University", map::FlowKind::University, TripKind::University, &T::UniversityPopulation,
     &T::OutForUniversity, &T::UniversityCapacity,
     &T::UniversityRest, &T::ComeForUniversity, &EduState::IDAllUniversitySupply, &EduState::IDAlreadyUniversitySupply,
     {}},
}};

// The school kinds: level, base capacity and the research that enlarges them.
struct SchoolKind {
    std::string_view type;
    Level level;
    float capacity;
    std::string_view research;
};
// Types are compared whole, so "BigPrimarySchool" does not match the "PrimarySchool" row and gets
// 8000 seats, not 2000.
constexpr std::array<SchoolKind, 7> kSchools{{
    {"PrimarySchool", kPrimary, EduManager::PrimarySchoolCapacity, "SchoolExpand"},
    {"BigPrimarySchool", kPrimary, EduManager::BigPrimarySchoolCapacity, "BigSchoolExpand"},
    {"HugePrimarySchool", kPrimary, EduManager::HugePrimarySchoolCapacity, "HugePrimarySchoolExpand"},
    {"MiddleSchool", kMiddle, EduManager::MiddleSchoolCapacity, "MiddleSchoolExpand"},
    {"BigMiddleSchool", kMiddle, EduManager::BigMiddleSchoolCapacity, "BigMiddleSchoolExpand"},
    {"HugeMiddleSchool", kMiddle, EduManager::HugeMiddleSchoolCapacity, "HugeMiddleSchoolExpand"},
    {"University", kUniversity, EduManager::UniversityCapacity, "UniversityExpand"},
}};

// Returns null for a type without a row; CalEnoughTiles then leaves its capacity alone but still
// lists it as not full.
const SchoolKind* SchoolOf(const state::TileData& tile) {
    for (const SchoolKind& kind : kSchools) {
        if (tile.BlockType == kind.type) return &kind;
    }
    return nullptr;
}

// The level a school relieves by its name.
Level LevelByName(const state::TileData& school) {
    // A substring test catches the Big and Huge variants too; whatever matches neither name counts
    // as primary.
    if (school.BlockType.Contains("MiddleSchool")) return kMiddle;
    if (school.BlockType.Contains("University")) return kUniversity;
    return kPrimary;
}

bool SameFamily(const state::TileData& full, const state::TileData& other) {
    if (full.BlockType.Contains("PrimarySchool")) return other.BlockType.Contains("PrimarySchool");
    if (full.BlockType.Contains("MiddleSchool")) return other.BlockType.Contains("MiddleSchool");
    return other.BlockType.Contains("University");
}

std::string ReachTrace(std::string_view when, const state::TileData& school) {
    return std::string(when) + "Tile.ID " + std::to_string(school.ID) + " Tile.BlockType " + school.BlockType.str() +
           " 加入了NotFullStudentSchoolID，CanReachTilesID的个数为 " + std::to_string(school.CanReachTilesID.Get().size());
}

}  // namespace

void EduManager::ClearEduRest(state::TileData& tile) { tile.PrimarySchoolRest = tile.MiddleSchoolRest = tile.UniversityRest = 0; }

void EduManager::Update(bool OverMonth) {
    // The school scan writes only the schools it accepts, so an entry left from an earlier step
    // would keep a skipped or removed school in the maps.
    for (const LevelFields& level : kLevels) {
        (state_.*level.all).clear();
        (state_.*level.already).clear();
    }
    // Must come before the attendance is rebuilt: the levels are judged by the seats the homes
    // held up to now, not by links that this step may end.
    if (OverMonth) CalStudentAndUpdateEduLevel(true);
    CalEnoughTiles();
    CalNotEnoughTiles();
    CalInOut trips(world_);
    // Trips start last, when counts, free seats and links already reflect confirmation and relief.
    for (const LevelFields& level : kLevels) trips.StartCal(level.trip);
}

void EduManager::CalEnoughTiles() {
    state_.FullStudentSchoolID.clear();
    state_.NotFullStudentSchoolID.clear();
    std::array<float, 3> sums{};
    const std::vector<std::string_view>& schools = world_.context.Get<tables::BlockRegistry>().EduBuildingList;
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& tile = world_.Tile(i);
        // A school skipped here enters neither the capacity map nor the not-full list, so it adds
        // nothing to the city's capacity and cannot take pupils from a full school in this step.
        if (!BlockStaticData::Contains(schools, tile.BlockType.view()) || tile.IsBuilding || tile.SkipCheck()) {
            continue;
        }
        if (const SchoolKind* kind = SchoolOf(tile)) {
            const LevelFields& level = kLevels[kind->level];
            float capacity = kind->capacity;
            // Research adds seats on top of the base: a PrimarySchool that holds "SchoolExpand"
            // with an effect of 500 offers 2000 + 500 = 2500. An unset hook adds 0.
            if (state::ListHolds(tile.HaveTech, kind->research)) capacity += world_.hooks.Research(kind->research);
            tile.*level.capacity = capacity;
            // Every seat starts free; MarkFullSchools lowers this for schools with confirmed
            // pupils, and the others keep the full figure.
            tile.*level.rest = capacity;
            (state_.*level.all).insert_or_assign(tile.ID, capacity);
            sums[kind->level] += capacity;
        }
        // Supplier records are emptied for all three levels, whatever the school's own level.
        // RelieveFullSchools reads them again after the homes have been matched.
        for (const LevelFields& level : kLevels) world_.records.ClearRecord(tile, map::SupplierRecord(level.flow));
        // Listing is provisional: MarkFullSchools takes the ID out again if the school proves
        // full.
        if (std::ranges::find(state_.NotFullStudentSchoolID, tile.ID) == state_.NotFullStudentSchoolID.end()) {
            state_.NotFullStudentSchoolID.push_back(tile.ID);
        }
        // The range is computed only while the reach set is empty. Universities are exempt because
        // relief tests their reach from the home's side.
        if (tile.CanReachTilesID.Get().empty() && tile.BlockType != "University") {
            game::Trace(world_.context, ReachTrace("升级前", tile));
            world_.paths.CalEffectRange(tile);
            game::Trace(world_.context, ReachTrace("升级后", tile));
        }
    }
    world_.city.AllPrimaryCapacity = sums[kPrimary];
    world_.city.AllMiddleCapacity = sums[kMiddle];
    world_.city.AllUniversityCapacity = sums[kUniversity];
}

void EduManager::CalNotEnoughTiles() {
    ConfirmAttendance();
    MarkFullSchools();
    // The flag was set afresh by MarkFullSchools just before, so an earlier step's warning cannot
    // trigger relief.
    if (world_.city.HaveFullStudentSchool) RelieveFullSchools();
}

void EduManager::ConfirmAttendance() {
    std::array<float, 3> pupils{};
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& home = world_.Tile(i);
        if (home.BlockType != "Res") continue;
        for (size_t l = 0; l < kLevels.size(); ++l) {
            const LevelFields& level = kLevels[l];
            const size_t out = map::ConsumerRecord(level.flow);
            // Pupils who left, or a home no school's range covers any more, end the attendance;
            // both sides of each link go at once.
            bool ends = home.*level.pupils < home.*level.seated;
            // Universities skip the coverage test. Their name list is empty, and none_of is true
            // for an empty range, so without this check every university link would end in each
            // step.
            if (l != kUniversity && std::ranges::none_of(level.schools, [&](std::string_view name) {
                    return state::ListHolds(home.GuihuaSpecialEffectList, name);
                })) {
                ends = true;
            }
            // A home's own flows are rewritten only by its own turn, so the schools' sides can wait.
            if (ends) world_.records.UnlinkRecordLater(home, out);
            world_.records.MatchOutForRecord(home, level.flow, state_.*level.already, state_.*level.all);
            // Counts the pupils living in the homes, whether or not they have a seat.
            pupils[l] += home.*level.pupils;
        }
    }
    // Completes the postponed school sides in one go. It has to run before RelieveFullSchools,
    // which takes its homes from the schools' records.
    world_.records.SettleUnlinks();
    world_.city.AllPrimaryStudent = pupils[kPrimary];
    world_.city.AllMiddleStudent = pupils[kMiddle];
    world_.city.AllUniversityStudent = pupils[kUniversity];
}

void EduManager::MarkFullSchools() {
    // A school that no home names today has no pupils and a rate of 0.
    for (const LevelFields& level : kLevels) {
        for (const auto& [id, capacity] : state_.*level.all) {
            if (state::TileData* school = world_.TileById(id)) {
                school->*level.count = 0;
                school->StudentRate = 0;
            }
        }
    }
    world_.city.HaveFullStudentSchool = false;
    for (const LevelFields& level : kLevels) {
        for (const auto& [id, confirmed] : state_.*level.already) {
            state::TileData* school = world_.TileById(id);
            if (!school) continue;
            school->*level.count = confirmed;
            const float capacity = school->*level.capacity;
            // Clamped at zero: 2100 confirmed pupils in 2000 seats leave 0 free, not -100, while
            // the rate below still shows 1.05.
            school->*level.rest = std::max(capacity - confirmed, 0.0f);
            // Avoids dividing by zero; such a school is not treated as full.
            if (!(capacity > 0)) {
                school->StudentRate = 0;
                continue;
            }
            school->StudentRate = confirmed / capacity;
            // A rate of exactly 1 already counts as full.
            if (school->StudentRate < 1) continue;
            world_.city.HaveFullStudentSchool = true;
            if (std::ranges::find(state_.FullStudentSchoolID, id) == state_.FullStudentSchoolID.end()) {
                state_.FullStudentSchoolID.push_back(id);
            }
            // Keeps the two lists disjoint, so a full school is never picked as the target of a
            // move.
            std::erase(state_.NotFullStudentSchoolID, id);
        }
    }
}

void EduManager::RelieveFullSchools() {
    for (const int32_t fullId : state_.FullStudentSchoolID) {
        state::TileData* full = world_.TileById(fullId);
        if (!full) continue;
        const Level l = LevelByName(*full);
        const LevelFields& level = kLevels[l];
        const size_t come = map::SupplierRecord(level.flow);
        std::vector<int32_t> homes;
        // The IDs are copied out so that no iterator into the record is held while ChangeFlow
        // rewrites it.
        for (const auto& [homeId, amount] : full->GetAllRecordList()[come]->Get()) homes.push_back(homeId);
        bool moved = false;
        for (const int32_t homeId : homes) {
            state::TileData* home = world_.TileById(homeId);
            if (!home) continue;
            for (const int32_t otherId : state_.NotFullStudentSchoolID) {
                state::TileData* other = world_.TileById(otherId);
                if (!other || !SameFamily(*full, *other)) continue;
                // For universities the home's reach set must hold the school; for the other levels
                // the school's set must hold the home.
                const bool reaches = l == kUniversity ? world_.Reaches(*home, otherId) : world_.Reaches(*other, homeId);
                if (!reaches || !(other->*level.rest > 2)) continue;
                const float amount = full->GetAllRecordList()[come]->Get().value_or(homeId, 0.0f);
                // One seat stays free in the receiving school. With 50 free and 120 pupils from
                // this home, 49 move; with 30 pupils, all 30 move and 20 seats remain.
                const float batch = std::min(other->*level.rest - 1, amount);
                game::Trace(world_.context, "满员" + std::string(level.name) + "学校 " + std::to_string(fullId) + " 向未满员学校 " +
                             std::to_string(otherId) + " 转移 " + TraceNumber(batch) + " 个学生(来自地块" +
                             std::to_string(homeId) + ")");
                world_.hooks.Trip(level.recordKind, *other, *full);
                other->*level.count += batch;
                other->*level.rest -= batch;
                full->*level.count -= batch;
                full->*level.rest += batch;
                // The paired changes shift the batch from one school to the other and leave the
                // home's total as it was.
                world_.records.ChangeFlow(level.flow, *home, *other, batch);
                world_.records.ChangeFlow(level.flow, *home, *full, -batch);
                for (state::TileData* school : {full, other}) {
                    const float capacity = school->*level.capacity;
                    school->StudentRate = capacity > 0 ? school->*level.count / capacity : 0.0f;
                }
                // One batch per full school is the limit for a step: the two breaks leave first
                // the search for a school, then the list of homes.
                moved = true;
                break;
            }
            if (moved) break;
        }
        game::Trace(world_.context, "已减轻满员学校负担，跳出循环");
    }
    // The warning stays while a school is still full after its batch moved.
    world_.city.HaveFullStudentSchool = std::ranges::any_of(state_.FullStudentSchoolID, [&](int32_t id) {
        // Uses the rates recomputed after the moves: 2000 pupils in 2000 seats less a batch of 49
        // gives about 0.98, which no longer counts as full.
        const state::TileData* school = world_.TileById(id);
        return school && school->StudentRate >= 1;
    });
}

void EduManager::CalStudentAndUpdateEduLevel(bool OverMonth) {
    if (!OverMonth) return;
    state::GameData& city = world_.city;
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& home = world_.Tile(i);
        if (home.BlockType != "Res") continue;
        // A home without pupils of a level gets a rate of 0 instead of a division by zero.
        const auto rate = [](float seated, float pupils) { return pupils > 0 ? seated / pupils : 0.0f; };
        const float primary = rate(home.OutForPrimarySchool, home.PrimaryPopulation);
        const float middle = rate(home.OutForMiddleSchool, home.MiddlePopulation);
        const float university = rate(home.OutForUniversity, home.UniversityPopulation);
        // Full primary attendance is worth 11 - 6 + 1 = 6 years. Later levels count only if the
        // one before has seated pupils: with middle at 0.5 and no university, the sum is 6 + 3 =
        // 9.
        float years = primary * static_cast<float>(PrimaryEndAge - PrimaryStartAge + 1);
        if (primary > 0) {
            years += middle * static_cast<float>(MiddleEndAge - MiddleStartAge + 1);
            if (middle > 0) years += university * static_cast<float>(UniversityEndAge - MiddleEndAge + 1);
        }
        // Until its refresh date has passed, or while it has no static population, a home keeps
        // its level.
        if (!(city.Date > home.NoEduRefreshDate && home.PopulationStatic > 0)) continue;
        const float old = home.EduLevel;
        // The target is rounded up and approached by one: for 9 years, level 4 becomes 5 and level
        // 12 becomes 11. With 3.2 years, level 4 stays.
        float level = std::min(std::ceil(std::max(years, 0.0f)), old + 1);
        if (level < old) level = old - 1;
        home.EduLevel = level;
        if (level > old) {
            world_.view.AddAniUpIcon(home, "EduLevel", -1);
            city.HaveLookIQAnimation = true;
        } else if (level < old) {
            world_.view.AddAniDownIcon(home, "EduLevel", 1);
        }
    }
}

}  // namespace veltrane::simulation
