/*
 * Exercises the engine's links to its surroundings: locale and data folder taken from environment
 * variables, memory and version figures, assets read from disk, and sprites looked up by name.
 * Tests that need files first write them into a scratch folder of their own and then read them
 * back. Failures are expected as values, an error string, std::nullopt or a null pointer, and a
 * captured log shows how often a missing item was reported.
 */
#include "engine/data_folder.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/png.h"
#include "engine/resources.h"
#include "engine/system_info.h"

#include "engine_test_support.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace veltrane::engine {
namespace {

using ::testing::ElementsAre;
using veltrane::engine::testing::CapturedLog;
using veltrane::testing::ScratchFolder;

TEST(ParseLocale, SplitsLanguageAndRegion) {
    struct Case {
        const char* raw;
        const char* language;
        const char* region;
    };
    // Codeset and modifier after "." or "@" are dropped and letter case is normalised, so
    // "EN_us.utf8" gives "en" and "US". Names without a language, such as "C.UTF-8" or "12_34",
    // leave both parts empty.
    const Case cases[] = {
        {"zh_TW.UTF-8", "zh", "TW"},
        {"zh_CN.UTF-8", "zh", "CN"},
        {"de_DE@euro", "de", "DE"},
        {"ja_JP", "ja", "JP"},
        {"EN_us.utf8", "en", "US"},
        {"en", "en", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"12_34", "", ""},
    };
    for (const auto& c : cases) {
        auto locale = ParseLocale(c.raw);
        EXPECT_EQ(locale.raw, c.raw);
        EXPECT_EQ(locale.language, c.language) << c.raw;
        EXPECT_EQ(locale.region, c.region) << c.raw;
    }
}

// An empty LC_ALL counts as unset, so LC_MESSAGES is used and LANG is not reached; once LC_ALL has
// a value it comes first. The variables stay set after the test ends.
TEST(SystemLocale, FirstSetVariableWins) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(SystemLocaleFromEnvironment().raw, "ja_JP.UTF-8");
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(SystemLocaleFromEnvironment().language, "zh");
}

TEST(SystemInfo, ReportsMemoryAndVersion) {
    EXPECT_GT(SystemMemoryMegabytes(), 0u);
    EXPECT_FALSE(VersionString().empty());
    EXPECT_FALSE(kIsMobilePlatform);
}

TEST(DataFolder, DefaultFollowsXdgDataHome) {
    ::setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(DefaultDataFolder(), "/somewhere/data/veltrane");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME is ignored, so the path is built from HOME instead.
    EXPECT_EQ(DefaultDataFolder(), "/home/player/.local/share/veltrane");
}

TEST(DataFolder, IsCreatedWhenMissingAndLeftClean) {
    ScratchFolder scratch;
    auto folder = scratch / "a" / "b";
    EXPECT_EQ(PrepareDataFolder(folder), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(DataFolder, UnusableFolderIsAnError) {
    ScratchFolder scratch;
    ASSERT_EQ(WriteFileAtomically(scratch / "file", std::string_view("x")), std::nullopt);
    // A regular file stands where the folder should be, then where its parent should be; neither
    // can be turned into a folder.
    EXPECT_TRUE(PrepareDataFolder(scratch / "file").has_value());
    EXPECT_TRUE(PrepareDataFolder(scratch / "file" / "below").has_value());
    EXPECT_TRUE(PrepareDataFolder("").has_value());
}

TEST(Resources, ReadsByPathWithOrWithoutSuffix) {
    ScratchFolder assets;
    std::filesystem::create_directories(assets / "SystemMaps");
    ASSERT_EQ(WriteFileAtomically(assets / "SystemMaps" / "System_Map1.bytes", std::string_view("map")),
              std::nullopt);
    ASSERT_EQ(WriteFileAtomically(assets / "notes.txt", std::string_view("hello")), std::nullopt);
    Resources resources(assets.Path());
    EXPECT_EQ(resources.Text("SystemMaps/System_Map1"), "map");
    EXPECT_EQ(resources.Bytes("SystemMaps/System_Map1.bytes"), (std::vector<std::uint8_t>{'m', 'a', 'p'}));
    EXPECT_EQ(resources.Text("notes"), "hello");
}

TEST(Resources, MissingOrEscapingPathsGiveNothingAndLogOnce) {
    ScratchFolder assets;
    ASSERT_EQ(WriteFileAtomically(assets / "secret", std::string_view("x")), std::nullopt);
    CapturedLog log;
    Resources resources(assets / "inner", log.Log());
    // The inner folder has to exist for "../secret" to lead to the real file, so nullopt there
    // means a refusal and not merely a broken path.
    std::filesystem::create_directory(assets / "inner");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(resources.Text("SystemMaps/System_Map2"), std::nullopt);
        EXPECT_EQ(resources.Bytes("../secret"), std::nullopt);
        EXPECT_EQ(resources.Bytes(assets.Path().string() + "/secret"), std::nullopt);
    }
    // Nine lookups over three distinct paths give three lines, one per path.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Resources, SpritesComeFromTheRegistryOrFromPngFiles) {
    ScratchFolder assets;
    std::filesystem::create_directories(assets / "Cover");
    ASSERT_EQ(SavePng(Image(3, 2, PackRGBA(1, 2, 3)), assets / "Cover" / "LogoEN.png"), std::nullopt);
    CapturedLog log;
    Resources resources(assets.Path(), log.Log());
    SpriteRegistry sprites;
    auto generated = std::make_shared<Image>(1, 1);
    sprites.Add(Sprite{"Map/Grass", generated, {0, 0, 1, 1}});

    // Comparing the pointers shows that the registered image itself is returned, not a copy.
    EXPECT_EQ(resources.FindSprite(sprites, "Map/Grass")->image, generated);
    const Sprite* logo = resources.FindSprite(sprites, "Cover/LogoEN");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->region.width, 3);
    EXPECT_EQ(logo->image->At(0, 0), PackRGBA(1, 2, 3));
    // The sprite loaded from the file is now in the registry under its path, so a later lookup can
    // find it there.
    EXPECT_TRUE(sprites.Contains("Cover/LogoEN"));

    EXPECT_EQ(resources.FindSprite(sprites, "Cover/LogoJP"), nullptr);
    EXPECT_EQ(resources.FindSprite(sprites, "Cover/LogoJP"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(SpriteRegistry, MissingNameIsLoggedOnce) {
    CapturedLog log;
    SpriteRegistry sprites(log.Log());
    // Names are remembered one by one: six lookups give two lines, in the order the names were
    // first missed.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sprites.Find("Nothing"), nullptr);
    EXPECT_EQ(sprites.Find("Other"), nullptr);
    EXPECT_THAT(log.lines, ElementsAre("missing sprite: Nothing", "missing sprite: Other"));
}

}  // namespace
}  // namespace veltrane::engine
