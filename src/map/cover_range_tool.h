#pragma once

#include "game/block_type_registry.h"
#include "map/effect_range_id_data.h"
#include "state/game_data.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace veltrane::map {

// The city's service cover sets: the tiles within a fixed number of rings of at least one
// registered building of the service. Closed buildings stay registered and cover; planned ones
// are not registered and do not.
struct CoverRangeTool {
    static constexpr int32_t CommonServiceRangeValue_4 = 4;
    static constexpr int32_t CommonServiceRangeValue_5 = 5;

    static constexpr std::array<std::string_view, 2> PoliceBuildingName{"Police", "BigPolice"};
    static constexpr std::array<std::string_view, 2> FireStationBuildingName{"Xiaofangju", "BigXiaofangju"};
    static constexpr std::array<std::string_view, 2> HospitalBuildingName{"Hospital", "BigHospital"};
    static constexpr std::array<std::string_view, 4> ParkBuildingName{"StreetPark", "LeisurePark", "TechnologyPark",
                                                                      "MonumentTower"};
    static constexpr std::array<std::string_view, 2> TransportBuildingName{"BusStop", "SubwayStation"};
    static constexpr std::array<std::string_view, 3> PrimarySchoolBuildingName{"PrimarySchool", "BigPrimarySchool",
                                                                               "HugePrimarySchool"};
    static constexpr std::array<std::string_view, 3> MiddleSchoolBuildingName{"MiddleSchool", "BigMiddleSchool",
                                                                              "HugeMiddleSchool"};
    static constexpr std::array<std::string_view, 1> UniversityBuildingName{"University"};

    // Every set, in the order police, fire, hospital, park, transport, schools.
    static void InitCoverRange(state::GameData& city, const EffectRangeIDData& ranges);
    static void CalPoliceCoverRange(state::GameData& city, const EffectRangeIDData& ranges);
    static void CalFireStationCoverRange(state::GameData& city, const EffectRangeIDData& ranges);
    static void CalHospitalCoverRange(state::GameData& city, const EffectRangeIDData& ranges);
    static void CalParkCoverRange(state::GameData& city, const EffectRangeIDData& ranges);
    static void CalTransportCoverRange(state::GameData& city, const EffectRangeIDData& ranges);
    // The primary and middle school sets (4 rings for the small schools, 5 for the others) and
    // the tiles in both.
    static void CalSchoolAffectRange(state::GameData& city, const EffectRangeIDData& ranges);
    // The one set a block type feeds, as the block-type registry asks once the game scene is
    // ready (see game::ChangeBlockTypeRecordDict).
    static void Recalculate(state::GameData& city, state::CoverKind kind, const EffectRangeIDData& ranges);
};

// The cover recalculation that the game installs in its context, over the range tables of the
// map that is shown.
class CoverRangeRecalculation final : public game::CoverRecalculation {
public:
    explicit CoverRangeRecalculation(const EffectRangeIDData& ranges) : ranges_(ranges) {}
    void Recalculate(state::GameData& city, state::CoverKind kind) override {
        CoverRangeTool::Recalculate(city, kind, ranges_);
    }

private:
    const EffectRangeIDData& ranges_;
};

}  // namespace veltrane::map
