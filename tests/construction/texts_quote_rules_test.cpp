/*
 * Compares the rules quoted in the building descriptions with the tables the construction code
 * applies, entry by entry. A change to a limit, a district's name or a bonus on one side alone
 * makes the test fail.
 */
#include "construction/build_limits.h"
#include "construction/range_manager.h"
#include "localisation/composed_text_rules.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

// The building descriptions quote the build limits and the districts from copies of their own
// (the texts come before this library): they must say what these rules do.
TEST(TextsQuoteTheRules, BuildLimitsAndDistrictRecipesAreTheOnesApplied) {
    const localisation::ComposedTextRules& quoted = localisation::GameTextRules();
    // Must stop the test on a mismatch, because the loop indexes both tables by the same i. Order
    // counts too: equal entries in different positions fail.
    ASSERT_EQ(quoted.buildLimits.size(), BuildLimitManager::BuildLimits.size());
    for (std::size_t i = 0; i < quoted.buildLimits.size(); ++i) {
        EXPECT_EQ(quoted.buildLimits[i].building, BuildLimitManager::BuildLimits[i].type);
        EXPECT_EQ(quoted.buildLimits[i].zone, BuildLimitManager::BuildLimits[i].needBlockType);
        EXPECT_EQ(quoted.buildLimits[i].value, BuildLimitManager::BuildLimits[i].needValue);
    }
    ASSERT_EQ(quoted.districtKinds.size(), RangeManager::Kinds().size());
    for (std::size_t i = 0; i < quoted.districtKinds.size(); ++i) EXPECT_EQ(quoted.districtKinds[i], RangeManager::Kinds()[i].name);
    // Each district quoted for production must be known to RangeManager, as the result is used
    // directly; the income and jobs loops pass over names it does not find.
    for (const auto& bonus : quoted.districtProduction) EXPECT_EQ(RangeManager::FindKind(bonus.district)->produce, bonus.percent);
    for (const auto& bonus : quoted.districtIncome) {
        if (RangeManager::FindKind(bonus.district)) {
            EXPECT_EQ(RangeManager::IncomeOf(bonus.district), bonus.percent) << bonus.district;
        }
    }
    for (const auto& bonus : quoted.districtJobs) {
        if (const RangeManager::Kind* kind = RangeManager::FindKind(bonus.district)) {
            EXPECT_EQ(kind->work, bonus.percent) << bonus.district;
        }
    }
}

}  // namespace
}  // namespace veltrane::construction
