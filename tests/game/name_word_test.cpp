/*
 * Checks that a name becomes one word without blanks and reads back unchanged, with a blank, '#'
 * and '%' escaped and Chinese characters kept.
 */
#include "game/name_word.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::game {
namespace {

TEST(NameWord, EveryNameReadsBackAsTyped) {
    const struct {
        std::string name;
        std::string word;
    } cases[] = {
        {"Quayside", "Quayside"},
        {"Veltra Bay", "Veltra%20Bay"},
        {"No. #1 100%", "No.%20%231%20100%25"},
        {"新城市", "新城市"},
        {" ", "%20"},
        {"", "%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameWord(c.name), c.word) << c.name;
        EXPECT_EQ(NameFromWord(c.word), c.name) << c.word;
    }
    // A '%' needs two hexadecimal digits after it, except that a lone "%" is the empty name.
    for (const char* bad : {"a%", "a%2", "%zz", "%%"}) EXPECT_EQ(NameFromWord(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace veltrane::game
