#pragma once

#include "state/game_data.h"

#include <cstdint>

namespace veltrane::economy {

// The city-hall officer who raises zone densities by himself for a monthly salary.
struct OfficerWindowClass {
    static constexpr float Salary = 200000.0f;
    static constexpr int32_t OfficeUnlockCityLevel = 6;

    // What hiring costs now: the rest of the month's salary not yet paid. The demand pass counts
    // the whole salary into the month's costs while the officer is employed, and at each month
    // end the day clock counts that payment as the salary of the coming month (Salary_Sent).
    static float FirstPayment(const state::GameData& city);
};

}  // namespace veltrane::economy
