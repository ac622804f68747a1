/*
 * Checks which names count as a plain file name: one non-empty component that cannot leave its
 * folder.
 */
#include "engine/files.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::engine {
namespace {

TEST(PlainFileName, OnlyANameInsideTheFolder) {
    struct Case {
        std::string name;
        bool plain;
    };
    // The length passed with the last name keeps its NUL byte; without it the string would be just
    // "a", a plain name.
    const Case cases[] = {
        {"Save1_msgpack.gz", true}, {"Player_Map2", true}, {".hidden", true},      {"a..b", true},
        {"", false},                {".", false},          {"..", false},          {"../Save1", false},
        {"sub/Save1", false},       {"/etc/passwd", false}, {"trailing/", false}, {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace veltrane::engine
