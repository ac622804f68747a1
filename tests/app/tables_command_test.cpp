/*
 * Runs the built program's tables command through the shell and checks its exit code and printed
 * text. Each test goes through one helper, which returns both, and reads the text either as JSON
 * or as tab-separated lines. Expected counts and names are written out here, so a change to the
 * tables must be matched in these tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using ::testing::HasSubstr;

struct Output {
    int exitCode;
    std::string text;
};

// The shell splits args into words, while the quotes keep a program path with spaces whole. Error
// output joins the text, so a stray message there would also break the JSON parsing.
Output Veltrane(const std::string& args) {
    const std::string command = std::string("'") + VELTRANE_EXECUTABLE + "' " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 4096> buffer;
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) {
        text.append(buffer.data(), got);
    }
    // release() gives up ownership first, so the pipe is closed once and its status can be read;
    // the deleter covers an exception while reading.
    const int status = pclose(pipe.release());
    return {WEXITSTATUS(status), text};
}

TEST(TablesCommand, ListsTheBuildingCatalogueInOrder) {
    const Output json = Veltrane("tables buildings --json");
    ASSERT_EQ(json.exitCode, 0) << json.text;
    const auto rows = nlohmann::json::parse(json.text);
    ASSERT_EQ(rows.size(), 67u);
    EXPECT_EQ(rows.front()["Name"], "LowRes");
    EXPECT_EQ(rows.back()["Name"], "SpiralTower");
    EXPECT_EQ(rows.back()["Cost"], 200000000.0);
    EXPECT_EQ(rows.back()["UnlockLevel"], -1);
    EXPECT_TRUE(rows.back()["Products"].is_null());
    EXPECT_EQ(rows[10]["Products"], nlohmann::json::array({"Eletric"}));
    EXPECT_EQ(rows[10]["GDPFactor"], 0.05);

    const Output tsv = Veltrane("tables buildings");
    ASSERT_EQ(tsv.exitCode, 0);
    // One heading line and 67 rows make 68 line ends.
    EXPECT_EQ(std::count(tsv.text.begin(), tsv.text.end(), '\n'), 68);
    EXPECT_THAT(tsv.text, HasSubstr("\nFuncArea\tLowRes\t0\t1\t5000.0\t"));
}

TEST(TablesCommand, RegistryIsTheSameWhenRebuilt) {
    const Output once = Veltrane("tables registry");
    const Output thrice = Veltrane("tables registry --rebuilds 3");
    ASSERT_EQ(once.exitCode, 0) << once.text;
    EXPECT_EQ(once.text, thrice.text);
    // The leading line break ties the name to the start of a line. The number counts the entries,
    // as the 12 names of UniqueBuildingList show.
    EXPECT_THAT(once.text, HasSubstr("\nAllBuildingList\t57\tWindPowerStation,"));
    EXPECT_THAT(once.text, HasSubstr("\nAllBlockType\t67\tLowRes,"));
    EXPECT_THAT(once.text, HasSubstr("\nUniqueBuildingList\t12\tSmallBank,JewelryFirm,MediaCenter,HighTechTower,"
                                     "QuillmoorBank,FinancialCenter,TechBuilding,GlobalCenter,CloudTower,"
                                     "FirmamentTower,DiamondTower,SpiralTower\n"));
    EXPECT_THAT(once.text, HasSubstr("\nProduceFromBuildingDict\t16\tEletric=WindPowerStation,Water=WaterTower,"));
}

TEST(TablesCommand, EveryTablePrints) {
    for (const char* name : {"buildings", "facilities", "zones", "landprice", "levels", "demand", "work", "registry"}) {
        const Output output = Veltrane(std::string("tables ") + name + " --json");
        ASSERT_EQ(output.exitCode, 0) << name << ": " << output.text;
        EXPECT_FALSE(nlohmann::json::parse(output.text).empty()) << name;
    }
    EXPECT_NE(Veltrane("tables nosuchtable").exitCode, 0);
}

}  // namespace
