#pragma once

#include "state/game_data.h"

#include <cstdint>

namespace veltrane::economy {

// The city-hall officer who raises zone densities by himself for a monthly salary.
struct OfficerWindowClass {
    static constexpr float Salary = 200000.0f;
    static constexpr int32_t OfficeUnlockCityLevel = 6;

    // What hiring costs now: the rest of the month's salary not yet paid.
    static float FirstPayment(const state::GameData& city);
    // The salary counted into the month's costs: the whole salary while employed.
    static float MonthlySalary(const state::GameData& city) { return city.AutoUpgradeDensity ? Salary : 0.0f; }
    // At each month end, after the balance is paid: the month-end payment counts as the
    // salary of the coming month.
    static void MonthEnd(state::GameData& city) { city.Salary_Sent = city.TotalOfficerCost; }
};

}  // namespace veltrane::economy
