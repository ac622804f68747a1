#pragma once

#include "map/tile_record_tool.h"
#include "simulation/growth_city.h"
#include "state/tile_data.h"

#include <cstdint>
#include <vector>

namespace veltrane::simulation {

// The education step's school capacities and confirmed pupils per level, and the full schools.
struct EduState {
    map::SupplyMap IDAllPrimarySupply;
    map::SupplyMap IDAllMiddleSupply;
    map::SupplyMap IDAllUniversitySupply;
    map::SupplyMap IDAlreadyPrimarySupply;
    map::SupplyMap IDAlreadyMiddleSupply;
    map::SupplyMap IDAlreadyUniversitySupply;
    std::vector<int32_t> FullStudentSchoolID;
    std::vector<int32_t> NotFullStudentSchoolID;
};

// Education: seats the pupils of every home in schools of their level, relieves full schools and
// moves each home's education level a step a month toward what its pupils' schooling supports.
class EduManager {
public:
    static constexpr int32_t PrimaryStartAge = 6;
    static constexpr int32_t PrimaryEndAge = 11;
    static constexpr int32_t MiddleStartAge = 12;
    static constexpr int32_t MiddleEndAge = 17;
    static constexpr int32_t UniversityStartAge = 18;
    static constexpr int32_t UniversityEndAge = 21;
    static constexpr int32_t RetireAge = 61;

    static constexpr float PrimarySchoolCapacity = 2000;
    static constexpr float BigPrimarySchoolCapacity = 8000;
    static constexpr float HugePrimarySchoolCapacity = 30000;
    static constexpr float MiddleSchoolCapacity = 4000;
    static constexpr float BigMiddleSchoolCapacity = 8000;
    static constexpr float HugeMiddleSchoolCapacity = 24000;
    static constexpr float UniversityCapacity = 12000;

    explicit EduManager(const GrowthCity& world) : world_(world), state_(world.State<EduState>()) {}

    void Update(bool OverMonth);
    void CalStudentAndUpdateEduLevel(bool OverMonth);
    void CalEnoughTiles();
    void CalNotEnoughTiles();
    // A closed school offers no seats.
    static void ClearEduRest(state::TileData& tile);

private:
    void ConfirmAttendance();
    void MarkFullSchools();
    void RelieveFullSchools();

    const GrowthCity& world_;
    EduState& state_;
};

}  // namespace veltrane::simulation
