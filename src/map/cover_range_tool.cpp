/*
 * Rebuilds the city's service cover sets from the registered buildings and the map's range tables.
 * Each calculation clears its target and fills it again building by building, so nothing is
 * subtracted when a building goes away. The school calculation handles three sets at once, because
 * the third is derived from the other two. No calculation reads the set of another service, so
 * each can run alone.
 */
#include "map/cover_range_tool.h"

#include <span>

namespace veltrane::map {
namespace {

// Adds the tiles within `rings` of every registered tile of the building. An id that the rings
// do not hold (a registry damaged in a save) covers nothing.
void Cover(state::OrderedSet<int32_t>& set, const state::GameData& city, std::string_view building, int32_t rings,
           const EffectRangeIDData& ranges) {
    for (const int32_t id : city.GetBlockTypeRecordList(building)) {
        // Asked first because ReturnGivenIDRangeID throws for an id or ring count that the table
        // does not hold, and one damaged entry would then stop the whole recalculation.
        if (!ranges.Table() || !ranges.Table()->Holds(id, rings)) continue;
        // Overlapping buildings insert the same tile more than once; the set keeps it once, so
        // cover says whether a tile is served, not by how many buildings.
        for (const int32_t covered : ranges.ReturnGivenIDRangeID(id, rings)) set.insert(covered);
    }
}

void CoverService(state::Set<int32_t>& cover, std::span<const std::string_view> buildings, const state::GameData& city,
                  const EffectRangeIDData& ranges) {
    state::OrderedSet<int32_t>& set = *cover;
    // Without this, tiles covered only by a building no longer registered would stay covered.
    set.clear();
    for (const std::string_view building : buildings) Cover(set, city, building, CoverRangeTool::CommonServiceRangeValue_5, ranges);
}

}  // namespace

// Suits a full rebuild, where no earlier content of the sets can be relied on.
void CoverRangeTool::InitCoverRange(state::GameData& city, const EffectRangeIDData& ranges) {
    CalPoliceCoverRange(city, ranges);
    CalFireStationCoverRange(city, ranges);
    CalHospitalCoverRange(city, ranges);
    CalParkCoverRange(city, ranges);
    CalTransportCoverRange(city, ranges);
    CalSchoolAffectRange(city, ranges);
}

void CoverRangeTool::CalPoliceCoverRange(state::GameData& city, const EffectRangeIDData& ranges) {
    CoverService(city.PoliceCoverRange, PoliceBuildingName, city, ranges);
}

void CoverRangeTool::CalFireStationCoverRange(state::GameData& city, const EffectRangeIDData& ranges) {
    CoverService(city.FireStationCoverRange, FireStationBuildingName, city, ranges);
}

void CoverRangeTool::CalHospitalCoverRange(state::GameData& city, const EffectRangeIDData& ranges) {
    CoverService(city.HospitalCoverRange, HospitalBuildingName, city, ranges);
}

void CoverRangeTool::CalParkCoverRange(state::GameData& city, const EffectRangeIDData& ranges) {
    CoverService(city.ParkCoverRange, ParkBuildingName, city, ranges);
}

void CoverRangeTool::CalTransportCoverRange(state::GameData& city, const EffectRangeIDData& ranges) {
    CoverService(city.TransportCoverRange, TransportBuildingName, city, ranges);
}

void CoverRangeTool::CalSchoolAffectRange(state::GameData& city, const EffectRangeIDData& ranges) {
    state::OrderedSet<int32_t>& primary = *city.PrimaryCoverTileID;
    state::OrderedSet<int32_t>& middle = *city.MiddleCoverTileID;
    state::OrderedSet<int32_t>& both = *city.PrimaryMiddleCoverTileID;
    primary.clear();
    middle.clear();
    // The shared set is cleared along with its sources, or a tile that lost one of its schools
    // would remain in it.
    both.clear();
    for (const std::string_view school : PrimarySchoolBuildingName) {
        // The school's name picks the radius: "PrimarySchool" reaches 4 rings, "BigPrimarySchool"
        // and "HugePrimarySchool" reach 5.
        Cover(primary, city, school, school == "PrimarySchool" ? CommonServiceRangeValue_4 : CommonServiceRangeValue_5, ranges);
    }
    for (const std::string_view school : MiddleSchoolBuildingName) {
        Cover(middle, city, school, school == "MiddleSchool" ? CommonServiceRangeValue_4 : CommonServiceRangeValue_5, ranges);
    }
    // Runs after both sets are complete. With primary 3, 4, 5 and middle 4, 5, 6 the shared set
    // becomes 4, 5.
    for (const int32_t id : primary) {
        if (middle.contains(id)) both.insert(id);
    }
}

void CoverRangeTool::Recalculate(state::GameData& city, state::CoverKind kind, const EffectRangeIDData& ranges) {
    switch (kind) {
        case state::CoverKind::Transport: CalTransportCoverRange(city, ranges); break;
        // A change to either kind of school rebuilds all three school sets, which keeps the shared
        // one in step.
        case state::CoverKind::School: CalSchoolAffectRange(city, ranges); break;
        case state::CoverKind::Police: CalPoliceCoverRange(city, ranges); break;
        case state::CoverKind::FireStation: CalFireStationCoverRange(city, ranges); break;
        case state::CoverKind::Hospital: CalHospitalCoverRange(city, ranges); break;
        case state::CoverKind::Park: CalParkCoverRange(city, ranges); break;
    }
}

}  // namespace veltrane::map
