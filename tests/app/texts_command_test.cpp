#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <string>

namespace veltrane {
namespace {

struct CommandRun {
    int exitCode = -1;
    std::string out;
};

CommandRun Veltrane(const std::string& arguments) {
    CommandRun run;
    FILE* pipe = popen((std::string(VELTRANE_EXECUTABLE) + " " + arguments).c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(TextsCommand, CheckPassesAndCountsTheKeysOfEveryTable) {
    const CommandRun run = Veltrane("texts check");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_TRUE(report["faults"].empty());
    ASSERT_EQ(report["tables"].size(), 5u);
    for (const auto& table : report["tables"]) {
        EXPECT_EQ(table["rows"], report["keys"]) << table["language"];
    }
}

TEST(TextsCommand, GetPrintsOneLookup) {
    struct Case {
        const char* arguments;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"SC 教学地图", "新手地图", true},
        {"EN '年(缩写)'", "Y", true},
        {"DE '年(缩写)'", "Jahr", true},
        {"DE Museum", "Museum", true},
        {"EN 没有这个文本", "没有这个文本", false},
        {"SC 'a*n*nb<br>c'", "a\n\nb\nc", false},
    };
    for (const Case& c : cases) {
        const CommandRun run = Veltrane(std::string("texts get ") + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << c.arguments;
        const auto result = nlohmann::json::parse(run.out);
        EXPECT_EQ(result["text"], c.text) << c.arguments;
        EXPECT_EQ(result["found"], c.found) << c.arguments;
    }
}

}  // namespace
}  // namespace veltrane
