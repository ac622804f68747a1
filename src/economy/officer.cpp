/*
 * Prices a mid-month hiring by the days left, less any salary already sent.
 */
#include "economy/officer.h"

#include "simulation/date_tool.h"

#include <algorithm>

namespace veltrane::economy {

float OfficerWindowClass::FirstPayment(const state::GameData& city) {
    const int32_t day = simulation::DateTool::returnYMDInt(city.Date)[2];
    // Day 10 pays 20 days; day 30 or 31 still pays one.
    const float daysLeft = static_cast<float>(std::max(30 - day, 1));
    return std::max(Salary / 30.0f * daysLeft - city.Salary_Sent, 0.0f);
}

}  // namespace veltrane::economy
