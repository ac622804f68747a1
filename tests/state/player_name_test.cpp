/*
 * Checks the rule for city and display names from two sides. NameProblem judges a name and says
 * what is wrong with it, while MendedName turns any of the sample texts into one that NameProblem
 * accepts. The last two tests send bad names through a full encode and decode of a save and of the
 * settings, to show that reading applies the same mending.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "state/game_data.h"
#include "state/player_name.h"
#include "state/save_codec.h"
#include "state/settings_file.h"
#include "state/system_data.h"

namespace veltrane::state {
namespace {

// The 24 characters the naming window allows, in three bytes each.
const std::string kLongestChineseName = [] {
    // The limit counts characters, not bytes: this name takes 72 bytes and is still allowed.
    std::string name;
    for (int i = 0; i < 24; ++i) name += "城";
    return name;
}();

TEST(PlayerName, OnlyWhatTheNamingWindowLetsThroughIsAName) {
    struct Case {
        std::string name;
        std::optional<std::string> problem;
    };
    // Texts with a NUL are built with an explicit length, since a plain literal would end at it.
    // The last case is a control character that takes two bytes in UTF-8, so a check of single
    // bytes below 0x20 would miss it.
    const Case cases[] = {
        {"Veltra Bay", std::nullopt},
        {kLongestChineseName, std::nullopt},
        {kLongestChineseName + "x", "the name has 25 characters, more than 24"},
        {std::string(1'000'000, 'a'), "the name has 1000000 characters, more than 24"},
        {"\xff\xfe" "ab", "the name is not UTF-8 text"},
        {"\xe5\x9f", "the name is not UTF-8 text"},
        {std::string("a\0b", 3), "the name holds the control character U+0000"},
        {"line\nbreak", "the name holds the control character U+000A"},
        {"del\x7f", "the name holds the control character U+007F"},
        {"c1\xc2\x85", "the name holds the control character U+0085"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameProblem(c.name), c.problem) << c.name.substr(0, 40);
}

TEST(PlayerName, ANameFromAFileIsMendedAndCut) {
    struct Case {
        std::string raw;
        std::string mended;
    };
    // Each bad byte here becomes one U+FFFD (EF BF BD), control characters vanish without a
    // replacement, and what remains is cut to 24 characters.
    const Case cases[] = {
        {"Veltra Bay", "Veltra Bay"},
        {"\xff\xfe" "ab", "\xef\xbf\xbd\xef\xbf\xbd" "ab"},
        {std::string("a\0b\tc\x7f", 6), "abc"},
        {kLongestChineseName + "城城", kLongestChineseName},
        {std::string(1'000'000, 'a'), std::string(24, 'a')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MendedName(c.raw), c.mended) << c.raw.substr(0, 40);
        EXPECT_EQ(NameProblem(MendedName(c.raw)), std::nullopt);
    }
}

// A save written elsewhere with names no window allows opens with them mended.
TEST(PlayerName, ASavesNamesAreReadMended) {
    GameData city;
    city.mapData->TileDataListInit(0);
    city.CityName = Text(std::string(1'000'000, 'a'));
    city.DisplayName = Text(std::string("\xff\xfe" "ab\0", 5));
    (*city.RangeNameDict)["CBD"] = List<Text>{std::vector<Text>{Text("East\nRow"), Text("West")}};
    const Decoded<GameData> read = DecodeSave(EncodeSave(city).view());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.record->CityName.str(), std::string(24, 'a'));
    EXPECT_EQ(read.record->DisplayName.str(), "\xef\xbf\xbd\xef\xbf\xbd" "ab");
    const List<Text>* names = read.record->RangeNameDict->find("CBD");
    ASSERT_NE(names, nullptr);
    // The line break is removed, not turned into a space, so the two words join.
    EXPECT_EQ((*names)->at(0).str(), "EastRow");
    EXPECT_EQ((*names)->at(1).str(), "West");
}

TEST(PlayerName, TheSaveIndexsTitlesAndCityNamesAreReadMended) {
    SystemData settings;
    GameData city;
    city.CityName = Text(std::string("Quay\0", 5));
    city.DisplayName = Text(kLongestChineseName + "城");
    settings.AddSaveDataDic("Save1_msgpack.gz", city, false, DateTime::Now());
    settings.AddAutoSaveDataDic("AutoSave1_msgpack.gz", city, std::string(100, 'x'));
    const Decoded<SystemData> read = DecodeSettings(EncodeSettings(settings).view());
    // The index entries are read back from the encoded settings, so the titles below have passed
    // through the reader.
    ASSERT_TRUE(read) << read.error;
    const SaveIndexEntry* entry = read.record->SaveDataDics->find("Save1_msgpack.gz");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(SaveIndexTitle(*entry).str(), kLongestChineseName);
    EXPECT_EQ(std::get<Text>(*(*entry)->find("CityName")).str(), "Quay");
    const SaveIndexEntry* autosave = read.record->AutoSaveDataDics->find("AutoSave1_msgpack.gz");
    ASSERT_NE(autosave, nullptr);
    // The autosave's title comes from the text handed to AddAutoSaveDataDic, not from the city's
    // display name, and 100 characters are cut to 24.
    EXPECT_EQ(SaveIndexTitle(*autosave).str(), std::string(24, 'x'));
}

}  // namespace
}  // namespace veltrane::state
