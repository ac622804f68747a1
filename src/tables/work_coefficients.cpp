/*
 * Computes jobs per class from named coefficients. The first request builds a four-dimensional
 * grid by composing each coefficient's name and searching kWorkStaticDataMembers for it. Later
 * requests only index the grid. ZoneBaseJobs combines three such reads for each job class.
 */
#include "tables/work_coefficients.h"

#include <array>
#include <string>

namespace veltrane::tables {
namespace {

constexpr std::string_view kWealth[] = {"Low", "Mid", "High"};
// The order must match the Zone enum, and kJobs must match JobClass, because JobCoefficient casts
// the enum values to grid indices.
constexpr std::string_view kZones[] = {"Com", "Ind", "Off"};
constexpr std::string_view kJobs[] = {"Low", "Mid", "High"};

using CoefficientGrid = std::array<std::array<std::array<std::array<float, 4>, 3>, 3>, 3>;

// The jobs pass asks for these per tile; the names are resolved once.
const CoefficientGrid& Grid() {
    static const CoefficientGrid grid = [] {
        // Starts with every cell at 0, which is what a name without a matching member keeps.
        CoefficientGrid built{};
        for (std::size_t w = 0; w < 3; ++w) {
            for (std::size_t k = 0; k < 3; ++k) {
                for (std::size_t j = 0; j < 3; ++j) {
                    for (std::size_t level = 0; level < 4; ++level) {
                        // For w 0, k 0, j 2 and level 2 this gives "LowComHighWork_Level3".
                        const std::string name = std::string(kWealth[w]) + std::string(kZones[k]) +
                                                 std::string(kJobs[j]) + "Work_Level" + std::to_string(level + 1);
                        for (const WorkStaticDataMember& member : kWorkStaticDataMembers) {
                            if (member.name == name) {
                                built[w][k][j][level] = member.value;
                            }
                        }
                    }
                }
            }
        }
        return built;
    }();
    return grid;
}

// The indices follow the order of kWealth.
std::size_t WealthIndex(std::string_view wealthLevel) {
    if (wealthLevel == "Low") {
        return 0;
    }
    return wealthLevel == "Mid" ? 1 : 2;
}

}  // namespace

float WorkCoefficients::JobCoefficient(std::string_view wealthLevel, Zone zone, JobClass job,
                                       std::int32_t densityLevel) {
    // Must come before the cast below, since level 0 would wrap to a huge index.
    if (densityLevel < 1 || densityLevel > 4) {
        return 0.0f;
    }
    return Grid()[WealthIndex(wealthLevel)][static_cast<std::size_t>(zone)][static_cast<std::size_t>(job)]
                 [static_cast<std::size_t>(densityLevel - 1)];
}

JobCounts WorkCoefficients::ZoneBaseJobs(std::string_view wealthLevel, std::int32_t densityLevel, float localCom,
                                         float localGood, float localOffice) {
    // With localCom 100, a Com coefficient of 0.5 and the other amounts 0, a class gets 0.92 x 50
    // = 46 jobs. Fractions are kept, and a density level outside 1 to 4 makes each coefficient 0.
    auto jobsOf = [&](JobClass job) {
        return 0.92f * (localCom * JobCoefficient(wealthLevel, Zone::Com, job, densityLevel) +
                        localGood * JobCoefficient(wealthLevel, Zone::Ind, job, densityLevel) +
                        localOffice * JobCoefficient(wealthLevel, Zone::Off, job, densityLevel));
    };
    return {jobsOf(JobClass::Low), jobsOf(JobClass::Mid), jobsOf(JobClass::High)};
}

}  // namespace veltrane::tables
