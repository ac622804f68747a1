/*
 * Hires and fires the officer through OfficerCommand and follows the salary through the city's
 * Salary_Sent. A hire pays for what is left of the current month, less what Salary_Sent already
 * covers, so the order of hire, fire, rehire and month end decides each payment. The clock hooks
 * stand for the month end, and a save must carry Salary_Sent along.
 */
#include "economy/officer.h"

#include "economy/economy_commands.h"
#include "economy/economy_wiring.h"
#include "economy_fixture.h"
#include "simulation/clock_hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

TEST(Officer, HiringPaysTheRestOfTheMonth) {
    struct Case {
        float date;  // in year 0: day 1 of January is date 1
        float payment;
    };
    const Case cases[] = {
        {1, 200000.0f / 30 * 29}, {25, 200000.0f / 30 * 5}, {30, 200000.0f / 30}, {31, 200000.0f / 30},
        {32, 200000.0f / 30 * 29},
    };
    for (const Case& c : cases) {
        EconomyFixture f;
        f.city.NowCityLevel = 6;
        f.city.Date = c.date;
        // The days to pay are 30 minus the day of the month, but at least one: day 25 leaves 5
        // days, while days 30 and 31 both cost a single day. Date 32 is the first of February and
        // costs 29 days again.
        EXPECT_FLOAT_EQ(OfficerWindowClass::FirstPayment(f.city), c.payment) << c.date;
        OfficerCommand hire(true);
        EXPECT_FALSE(f.Run(hire));
        // The payment is negated before it is floored, so a fraction costs a whole unit: 33333.33
        // on day 25 takes 33334.
        EXPECT_EQ(f.city.Money, 2000000 + std::floor(-c.payment));
        EXPECT_TRUE(f.city.AutoUpgradeDensity);
    }
}

TEST(Officer, HiringFiringAndHiringAgainInOneMonthPaysOnceAndTheMonthEndPaysTheNext) {
    EconomyFixture f;
    f.city.NowCityLevel = 6;
    f.city.Date = 10;
    OfficerCommand hire(true);
    OfficerCommand fire(false);
    EXPECT_FALSE(f.Run(hire));
    EXPECT_FALSE(f.Run(fire));
    OfficerCommand rehire(true);
    EXPECT_FALSE(f.Run(rehire));
    // Only the two hires reach the ledger; firing neither refunds nor charges.
    EXPECT_EQ(f.ledger.size(), 2u);  // the second payment is 0
    EXPECT_EQ(f.ledger[1], 0);
    // The month end as the day clock runs it: the demand pass counted the salary into the costs,
    // and the payment of the balance counts as the salary of the coming month.
    InstallEconomy(f.context);
    simulation::ClockHooks& hooks = f.context.Get<simulation::ClockHooks>();
    EXPECT_EQ(hooks.OfficerWindowClass.Salary(), 200000);
    f.city.TotalOfficerCost = hooks.OfficerWindowClass.Salary();
    hooks.OfficerWindowClass.SetSalary_Sent(f.city.TotalOfficerCost);
    EXPECT_EQ(f.city.Salary_Sent, 200000);
    f.city.Date = 45;
    // Date 45 is February 14, when 16 days would cost about 106667. The 200000 already sent covers
    // that, and the result stops at 0 rather than turning negative.
    EXPECT_EQ(OfficerWindowClass::FirstPayment(f.city), 0);
}

TEST(Officer, RefusedBelowItsCityLevelAndSilentlyWithoutTheMoney) {
    EconomyFixture f;
    f.city.NowCityLevel = 5;
    OfficerCommand hire(true);
    EXPECT_EQ(f.Run(hire)->alertKey, "城市等级到达{CityLevel}解锁");
    f.city.NowCityLevel = 6;
    f.city.Money = 1000;
    f.city.Date = 1;
    // The level now passes, so the 1000 in hand against about 193333 due is what refuses. An empty
    // alert key marks a refusal that shows the player nothing.
    EXPECT_EQ(f.Run(hire)->alertKey, "");
    EXPECT_FALSE(f.city.AutoUpgradeDensity);
}

TEST(Officer, WhatWasPaidIsSavedWithTheCity) {
    EconomyFixture f;
    f.city.NowCityLevel = 6;
    f.city.Date = 10;
    OfficerCommand hire(true);
    EXPECT_FALSE(f.Run(hire));
    const state::ByteBuffer bytes = state::EncodeCity(f.city);
    state::Decoded<state::GameData> loaded = state::DecodeCity(std::span(bytes.data(), bytes.size()));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_FLOAT_EQ(loaded.record->Salary_Sent, 200000.0f / 30 * 20);
}

}  // namespace
}  // namespace veltrane::economy
