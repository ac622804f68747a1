/*
 * Checks how typed lines become construction commands. Each test registers the verbs, passes split
 * words to Parse and looks at which of two results comes back: a command, whose Describe must give
 * the line again, or a text saying what is wrong. Two further tests cover a huge list of repeated
 * keys and running a parsed command in a context without a city.
 */
#include "construction/construction_verbs.h"
#include "construction_fixture.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <sstream>

namespace veltrane::construction {
namespace {

// Splits on whitespace, so runs of blanks give no empty words and an empty line gives no words at
// all.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Registers into a new set on every call, so no test depends on another's verbs.
game::CommandVerbs Verbs() {
    game::CommandVerbs verbs;
    RegisterConstructionVerbs(verbs);
    return verbs;
}

class GoodLines : public ::testing::TestWithParam<const char*> {};

TEST_P(GoodLines, ReadBackAsTheyAreWritten) {
    const game::CommandVerbs verbs = Verbs();
    game::CommandParse parsed = verbs.Parse(Words(GetParam()));
    // The error text is streamed only when the assertion fails. Reading it while the result holds
    // a command would throw std::bad_variant_access.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(parsed)->Describe(), GetParam());
}

// Each line is already in the form Describe writes. "demolish-all MidRes Man" shows that keys keep
// the order they were given in and are not sorted.
INSTANTIATE_TEST_SUITE_P(Verbs, GoodLines,
                         ::testing::Values("city-hall 927", "zone 12 LowRes", "zone 12 Man", "build 40 WaterTower",
                                           "add-facility 927 Jiaotongju", "remove-facility 40 2",
                                           "terrain-facility 5 Buoy build", "demolish 40", "batch-demolish 1 2 3",
                                           "exchange 1 2 3 4", "move 1 2", "raise-density 7", "tech 40 Patrols on",
                                           "tech 40 Patrols off", "demolish-all", "demolish-all MidRes Man", "limit 40 900",
                                           "honour 40", "style 40 1", "open-close 40", "build-blueprint 40",
                                           "select 40", "batch-build 12 LowRes", "batch-build 40 WaterTower",
                                           "select 40", "invest-density 7", "density-down 7", "reset-customers 7",
                                           "reset-buyers 7", "pick-style LowRes 1", "random-style MidRes on",
                                           "sync-tech 40 on", "auto-level 7 off", "give-up-task 7"));

struct BadLine {
    const char* line;
    const char* reason;
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, SayWhatIsWrong) {
    const game::CommandVerbs verbs = Verbs();
    game::CommandParse parsed = verbs.Parse(Words(GetParam().line));
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << GetParam().line;
    // Only the start of the message is compared, so a row can leave out what follows the reason,
    // such as the usage text.
    EXPECT_EQ(std::get<std::string>(parsed).substr(0, std::string(GetParam().reason).size()), GetParam().reason);
}

// Some words are known elsewhere but wrong in their place: WaterTower can be built but is no zone
// kind, and ResearchLab is a building type but no type key here. "9x" shows that the whole word
// has to be a number, not just its first digit, and "exchange 1 2 3" leaves the last tile without
// a partner.
INSTANTIATE_TEST_SUITE_P(Verbs, BadLines,
                         ::testing::Values(BadLine{"zone 12 Res", "unknown zone kind 'Res'"},
                                           BadLine{"zone 12 WaterTower", "unknown zone kind 'WaterTower'"},
                                           BadLine{"build x WaterTower", "'x' is not a tile number"},
                                           BadLine{"build 12 Castle", "unknown building 'Castle'"},
                                           BadLine{"build 12", "expected a tile and a building"},
                                           BadLine{"batch-build 12 Castle", "unknown building 'Castle'"},
                                           BadLine{"remove-facility 4 -1", "'-1' is not a facility index"},
                                           BadLine{"terrain-facility 4 Bridge build", "unknown terrain facility 'Bridge'"},
                                           BadLine{"exchange 1 2 3", "expected pairs of tiles"},
                                           BadLine{"tech 4 Patrols maybe", "expected on or off"},
                                           BadLine{"tech 4 ExChange on", "unknown technology 'ExChange'"},
                                           BadLine{"demolish-all ResearchLab", "unknown type key 'ResearchLab'"},
                                           BadLine{"city-hall 9x", "'9x' is not a tile number"}));

// A key said again adds nothing: two million of them read as the one, in the order first given.
TEST(ConstructionVerbs, DemolishAllTakesEachKeyOnce) {
    std::vector<std::string> words{"demolish-all", "Man", "MidRes"};
    // resize appends MidRes until there are 2,000,003 words, and the last Man makes 2,000,004: the
    // verb and 2,000,003 keys, of which two differ.
    words.resize(2'000'003, "MidRes");
    words.push_back("Man");
    const game::CommandVerbs verbs = Verbs();
    game::CommandParse parsed = verbs.Parse(words);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(parsed)->Describe(), "demolish-all Man MidRes");
    words.push_back(std::string(10'000, 'K'));
    parsed = verbs.Parse(words);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    // The message quotes the first 80 characters of an unknown key and then "...", so a word of
    // 10,000 letters is not echoed whole. rfind with position 0 returns 0 only when the message
    // starts with the given text.
    EXPECT_EQ(std::get<std::string>(parsed).rfind("unknown type key '" + std::string(80, 'K') + "...' (usage", 0), 0u);
}

TEST(ConstructionVerbs, RefusedWhileNoCityRuns) {
    const game::CommandVerbs verbs = Verbs();
    // No city is put into this context. Parsing does not need one, so the line still gives a
    // command, and the refusal comes when that command runs.
    game::GameContext empty{veltrane::testing::PartsUnderTest()};
    game::CommandParse parsed = verbs.Parse(Words("city-hall 3"));
    const std::optional<game::Refusal> refusal = game::RunCommand(empty, *std::get<std::unique_ptr<game::Command>>(parsed)).refusal;
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->detail, "no city is running");
}

}  // namespace
}  // namespace veltrane::construction
