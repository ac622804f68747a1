#pragma once

#include "tables/work_static_data.h"

#include <cstdint>
#include <string_view>

namespace veltrane::tables {

// Jobs of the three classes.
struct JobCounts {
    float low = 0.0f;
    float mid = 0.0f;
    float high = 0.0f;
};

// Reads the job coefficients of WorkStaticData by their parts.
struct WorkCoefficients {
    enum class Zone { Com, Ind, Off };
    enum class JobClass { Low, Mid, High };

    // W + K + J + "Work_Level" + L for a tile's wealth level ("Low", "Mid", anything else
    // counts as high) at density level 1 to 4; 0 for other levels and for coefficients the
    // spreadsheet leaves empty.
    static float JobCoefficient(std::string_view wealthLevel, Zone zone, JobClass job, std::int32_t densityLevel);

    // A zone tile's jobs before bonuses: 0.92 x (LocalCom x the Com coefficient + LocalGood
    // x the Ind coefficient + LocalOffice x the Off coefficient), per job class.
    static JobCounts ZoneBaseJobs(std::string_view wealthLevel, std::int32_t densityLevel, float localCom,
                                  float localGood, float localOffice);
};

}  // namespace veltrane::tables
