/*
 * Checks the helpers that count, find and remove texts in a list whose elements may be null, and
 * the placeholder replacement used on plain strings.
 */
#include "state/text_lists.h"

#include <gtest/gtest.h>

namespace veltrane::state {
namespace {

TEST(TextLists, CountHoldAndRemoveCompareWholeTextsAndSkipNulls) {
    // The two equal texts show counting and first-only removal, while "BonusX" would expose a
    // comparison by prefix.
    List<Text> list{Text("Bonus"), Text::Null(), Text("Bonus"), Text(""), Text("BonusX")};
    EXPECT_EQ(HaveStringCount(list, "Bonus"), 2u);
    EXPECT_EQ(HaveStringCount(list, "Bon"), 0u);
    EXPECT_EQ(HaveStringCount(list, ""), 1u) << "a null text is not the empty text";
    EXPECT_TRUE(ListHolds(list, "BonusX"));
    EXPECT_FALSE(ListHolds(List<Text>::Null(), "Bonus"));
    // Only the first "Bonus" goes, and the rest keep their order, the null included.
    EXPECT_TRUE(RemoveFirstText(list, "Bonus"));
    EXPECT_EQ(list.Get(), (std::vector<Text>{Text::Null(), Text("Bonus"), Text(""), Text("BonusX")}));
    EXPECT_FALSE(RemoveFirstText(list, "Absent"));
    EXPECT_EQ(list->size(), 4u);
}

TEST(TextLists, ReplaceAllFillsEveryPlaceholderOnce) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // Matching runs left to right and resumes behind each match: in "aaa" the first two letters
    // become "b" and the single "a" left over stays, giving "ba". Scanning the inserted text again
    // would never finish for "{Time}", whose replacement contains the pattern.
    const Case cases[] = {
        {"{days}d {days}d", "{days}", "3", "3d 3d"},
        {"{Time}", "{Time}", "{Time}{Time}", "{Time}{Time}"},  // a replacement is not replaced again
        {"aaa", "aa", "b", "ba"},
        {"no placeholder", "{x}", "1", "no placeholder"},
        {"unchanged", "", "x", "unchanged"},  // an empty pattern would match everywhere
        {"", "{x}", "1", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.result) << c.text << " " << c.from;
}

}  // namespace
}  // namespace veltrane::state
