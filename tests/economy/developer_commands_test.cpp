/*
 * Checks that the registered grant verbs turn words into commands whose descriptions give the same
 * words back, and that an unknown word does not.
 */
#include "economy/developer_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace veltrane::economy {
namespace {

TEST(DeveloperCommands, TheGrantVerbsReadBackAsTheirCommands) {
    game::CommandVerbs verbs;
    RegisterDeveloperVerbs(verbs);
    for (const char* word : {"money", "honour", "points", "effects"}) {
        game::CommandParse parsed = verbs.Parse(std::vector<std::string>{"grant", word});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed)) << word;
        EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(parsed)->Describe(), std::string("grant ") + word);
    }
    // Parse answers a word it does not know with a string instead of a command.
    EXPECT_TRUE(std::holds_alternative<std::string>(verbs.Parse(std::vector<std::string>{"grant", "gold"})));
}

}  // namespace
}  // namespace veltrane::economy
