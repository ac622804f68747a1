/*
 * Runs the built program's "texts" command as a separate process and checks its exit code and the
 * JSON it prints. The tests of successful calls go through a shell pipe, which captures standard
 * output only. The refusal test starts the program from an argument list instead, because it also
 * has to read the error stream.
 */
#include "app/run_process.h"
#include "support/scratch_folder.h"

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

// The arguments are pasted into a shell command line, so a case with brackets, asterisks or angle
// brackets has to carry its own single quotes. If the pipe cannot be opened, the result keeps exit
// code -1 and an empty output.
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
    // The exit status is available only from pclose, after the output has been read to its end. A
    // program ended by a signal has no exit code of its own and is reported as -1, which fails the
    // tests' comparison with 0.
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
        // A table with a row too few or too many differs from the common key count, and the
        // message names its language.
        EXPECT_EQ(table["rows"], report["keys"]) << table["language"];
    }
}

TEST(TextsCommand, GetPrintsOneLookup) {
    struct Case {
        const char* arguments;
        const char* text;
        bool found;
    };
    // An unknown key is not an error: the exit code stays 0, the key itself comes back as the text
    // and found is false. The last case shows that line break marks are still replaced in such a
    // key: both *n and <br> become a newline.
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

TEST(TextsCommand, DescribePrintsWhatTheBuildMenuAndTheEffectPageShow) {
    struct Case {
        const char* arguments;
        const char* kind;
        const char* page;         // null for facilities
        const char* description;  // what the text starts with
        const char* effect;       // null: no effect line
    };
    const Case cases[] = {
        {"Police --lang SC", "building", "PublicService", "提供5点安全服务\n<Color=#DA7B6B>",
         "警察局影响: <Color=#6BDA7C>安全+5</Color><Color=#6BDA7C> 地价+25</Color>"},
        {"Refinery --lang EN", "building", "Industry", "At 100% employment, produces 2600 <Color=#35B0DD>Fuel</Color>",
         "Refinery effect: <Color=#DA7B6B>Pollution +120</Color>"},
        {"SmallBank --lang EN", "building", "Unique", "At 100% employment, generates 15K income", nullptr},
        {"SmallBank --lang SC --page Edu", "building", "Edu", "就业率100%时，每月产生{Num}收入。", nullptr},
        {"WaterTower", "building", "Energy", "就业率100%时，每月生产5000<Color=#35B0DD>供水</Color>。", nullptr},
        {"BusStation --lang DE", "facility", nullptr, "",
         "Einfluss von Busstation: <Color=#6BDA7C>Bodenpreis+5</Color> Pendelzeit-2"},
    };
    for (const Case& c : cases) {
        const CommandRun run = Veltrane(std::string("texts describe ") + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << c.arguments;
        const auto result = nlohmann::json::parse(run.out);
        EXPECT_EQ(result["kind"], c.kind) << c.arguments;
        if (c.page != nullptr) {
            EXPECT_EQ(result["page"], c.page) << c.arguments;
        }
        // Only the start is compared, so a case can leave out the rest of a long text. The empty
        // string given for BusStation matches whatever description is printed, as long as it is a
        // string.
        EXPECT_TRUE(result["description"].get<std::string>().starts_with(c.description)) << result["description"];
        if (c.effect != nullptr) {
            EXPECT_EQ(result["effectTooltip"]["EffectText"], c.effect) << c.arguments;
        }
    }
    // Run without --lang, which also shows that the language defaults to SC.
    const auto waterTower = nlohmann::json::parse(Veltrane("texts describe WaterTower").out);
    EXPECT_TRUE(waterTower["effectTooltip"].is_null()) << "a building without effect figures has no line";
    EXPECT_EQ(waterTower["language"], "SC");
}

TEST(TextsCommand, DescribeRefusesAnUnknownNameOrLanguage) {
    const testing::ScratchFolder folder;
    // A refusal leaves standard output empty, so a caller that parses it never gets half a result.
    // The single error line has to repeat the name that was not found.
    const testing::ProcessResult unknown =
        testing::RunProcess({VELTRANE_EXECUTABLE, "texts", "describe", "Castle"}, folder.Path());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(testing::Lines(unknown.err).size(), 1u) << unknown.err;
    EXPECT_NE(unknown.err.find("Castle"), std::string::npos) << unknown.err;
    const testing::ProcessResult language =
        testing::RunProcess({VELTRANE_EXECUTABLE, "texts", "describe", "Police", "--lang", "FR"}, folder.Path());
    EXPECT_NE(language.exitCode, 0);
    EXPECT_EQ(language.out, "");
}

}  // namespace
}  // namespace veltrane
