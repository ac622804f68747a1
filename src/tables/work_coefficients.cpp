#include "tables/work_coefficients.h"

#include <array>
#include <string>

namespace veltrane::tables {
namespace {

constexpr std::string_view kWealth[] = {"Low", "Mid", "High"};
constexpr std::string_view kZones[] = {"Com", "Ind", "Off"};
constexpr std::string_view kJobs[] = {"Low", "Mid", "High"};

using CoefficientGrid = std::array<std::array<std::array<std::array<float, 4>, 3>, 3>, 3>;

// The jobs pass asks for these per tile; the names are resolved once.
const CoefficientGrid& Grid() {
    static const CoefficientGrid grid = [] {
        CoefficientGrid built{};
        for (std::size_t w = 0; w < 3; ++w) {
            for (std::size_t k = 0; k < 3; ++k) {
                for (std::size_t j = 0; j < 3; ++j) {
                    for (std::size_t level = 0; level < 4; ++level) {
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

std::size_t WealthIndex(std::string_view wealth_level) {
    if (wealth_level == "Low") {
        return 0;
    }
    return wealth_level == "Mid" ? 1 : 2;
}

}  // namespace

float WorkCoefficients::JobCoefficient(std::string_view wealth_level, Zone zone, JobClass job,
                                       std::int32_t density_level) {
    if (density_level < 1 || density_level > 4) {
        return 0.0f;
    }
    return Grid()[WealthIndex(wealth_level)][static_cast<std::size_t>(zone)][static_cast<std::size_t>(job)]
                 [static_cast<std::size_t>(density_level - 1)];
}

JobCounts WorkCoefficients::ZoneBaseJobs(std::string_view wealth_level, std::int32_t density_level, float local_com,
                                         float local_good, float local_office) {
    auto jobs_of = [&](JobClass job) {
        return 0.92f * (local_com * JobCoefficient(wealth_level, Zone::Com, job, density_level) +
                        local_good * JobCoefficient(wealth_level, Zone::Ind, job, density_level) +
                        local_office * JobCoefficient(wealth_level, Zone::Off, job, density_level));
    };
    return {jobs_of(JobClass::Low), jobs_of(JobClass::Mid), jobs_of(JobClass::High)};
}

}  // namespace veltrane::tables
