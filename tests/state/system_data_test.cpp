/*
 * Exercises the settings record and the index of saves it carries, first in memory and then
 * through its file. DataPatching repairs a record after loading, and AddSaveDataDic and
 * RemoveSaveDataDic maintain an ordered index whose entries map names to values of several kinds.
 * A SaveIndexPlaces object, owned by the caller and passed to each call, remembers vacated
 * positions between removals and additions. The last tests encode the settings, read them back and
 * compare, then feed in damaged bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"
#include "state/settings_file.h"
#include "state/system_data.h"

namespace veltrane::state {
namespace {

using testing::Append;
using testing::Bytes;
using testing::Str;

// Lists the keys in iteration order, which is the order the tests on placement compare.
std::vector<std::string> IndexKeys(const SystemData& settings) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : *settings.SaveDataDics) keys.push_back(key);
    return keys;
}

GameData CityNamed(const char* title) {
    GameData city;
    city.DisplayName = title;
    return city;
}

// 2024-03-05 07:08:09 local time.
DateTime SomeLocalTime() {
    // The tick count is already wall-clock time and Kind::Local merely labels it, so the expected
    // title does not depend on the time zone of the machine. The 64-bit literal keeps the product
    // from being computed in 32 bits, where it would overflow.
    return {DateTime::kUnixEpochTicks + int64_t{1709622489} * DateTime::kTicksPerSecond, DateTime::Kind::Local};
}

TEST(SystemData, PatchingChoosesTheLanguageOnceAndFillsWhatAnOlderFileLacks) {
    SystemData settings;
    // Null collections and a zero sensitivity imitate a record whose file lacked usable values for
    // them.
    settings.SaveDataDics.SetNull();
    settings.RandomStyleDic.SetNull();
    settings.AchieveDataList.SetNull();
    settings.HardPassMapList.SetNull();
    settings.ClickSensitivity = 0.0f;
    settings.DataPatching("TC");
    EXPECT_EQ(settings.Language, "TC");
    EXPECT_FALSE(settings.FirstEnterGame);
    EXPECT_FALSE(settings.SaveDataDics.IsNull());
    EXPECT_FALSE(settings.RandomStyleDic.IsNull());
    EXPECT_FALSE(settings.AchieveDataList.IsNull());
    EXPECT_FALSE(settings.HardPassMapList.IsNull());
    EXPECT_EQ(settings.ClickSensitivity, 0.25f);
    // A style that was never set reads as false, which also shows that the replaced dictionary can
    // be used.
    EXPECT_FALSE(settings.GetRandomStyle("LowRes"));

    // A language chosen once stays; a small sensitivity is a choice too.
    settings.ClickSensitivity = 0.0001f;
    // The first call has set Language and cleared FirstEnterGame, so passing another language now
    // changes nothing. Sensitivity is replaced when it is 0, as above, but 0.0001 is kept.
    settings.DataPatching("DE");
    EXPECT_EQ(settings.Language, "TC");
    EXPECT_EQ(settings.ClickSensitivity, 0.0001f);
}

TEST(SystemData, AnIndexEntryHoldsTheTenKeysWithTheirKinds) {
    SystemData settings;
    GameData city = CityNamed("");
    city.MapSize = 3;
    city.CityName = "Harbour";
    city.Date = 400.5f;
    city.Money = 1234.0f;
    // The population in an entry comes from the city's map, whereas the other figures come from
    // the city itself.
    city.mapData->Population = 5678.0f;
    city.TotalPlayTime = 90.0f;
    city.GameDifficulty = 1;
    city.SaveDate = SomeLocalTime();
    settings.AddSaveDataDic("Save1_msgpack.gz", city, false, SomeLocalTime());

    const SaveIndexEntry& entry = *settings.SaveDataDics->find("Save1_msgpack.gz");
    std::vector<std::string> keys;
    for (const auto& [key, value] : *entry) keys.push_back(key);
    // Comparing vectors fixes the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"DisplayName", "MapSize", "SaveDate", "CityName", "GameDate", "Money",
                                              "Population", "TotalPlayTime", "AutoSave", "GameDifficulty"}));
    // An empty title becomes the local time of the save.
    EXPECT_EQ(SaveIndexTitle(entry), "2024-03-05 07:08");
    // std::get throws when the value is of another kind, so each of these lines checks the stored
    // kind along with the value. A MapSize stored as a float would fail here even if it equalled
    // 3.
    EXPECT_EQ(std::get<int32_t>(*entry->find("MapSize")), 3);
    EXPECT_EQ(std::get<DateTime>(*entry->find("SaveDate")), SomeLocalTime());
    EXPECT_EQ(std::get<Text>(*entry->find("CityName")), "Harbour");
    EXPECT_EQ(std::get<float>(*entry->find("GameDate")), 400.5f);
    EXPECT_EQ(std::get<float>(*entry->find("Population")), 5678.0f);
    EXPECT_EQ(std::get<bool>(*entry->find("AutoSave")), false);
    EXPECT_EQ(std::get<int32_t>(*entry->find("GameDifficulty")), 1);

    // Automatic saves have their own index and take their title from the argument. Their entries
    // leave out the "AutoSave" key, which leaves nine of the ten.
    settings.AddAutoSaveDataDic("AutoSave_msgpack.gz", city, "Autosave");
    const SaveIndexEntry& automatic = *settings.AutoSaveDataDics->find("AutoSave_msgpack.gz");
    EXPECT_EQ(SaveIndexTitle(automatic), "Autosave");
    EXPECT_FALSE(automatic->contains("AutoSave"));
    EXPECT_EQ(automatic->size(), 9u);
}

TEST(SystemData, AReplacedEntryKeepsItsPlaceAndTitleAndANewOneTakesTheLastVacatedPlace) {
    SystemData settings;
    SaveIndexPlaces places;
    for (const char* name : {"Save1_msgpack.gz", "Save2_msgpack.gz", "Save3_msgpack.gz", "Save4_msgpack.gz"}) {
        // Each city is titled with its own file name, so a title that changes later is easy to
        // tell from the first one.
        settings.AddSaveDataDic(name, CityNamed(name), false, SomeLocalTime(), &places);
    }
    // The rename window gave Save2 a title; the city's own title does not replace it.
    (**settings.SaveDataDics->find("Save2_msgpack.gz"))["DisplayName"] = Text("Edited");
    // Adding under an existing key refreshes the entry in place: Save2 stays second, and the
    // edited title wins over "Other".
    settings.AddSaveDataDic("Save2_msgpack.gz", CityNamed("Other"), false, SomeLocalTime(), &places);
    EXPECT_EQ(IndexKeys(settings), (std::vector<std::string>{"Save1_msgpack.gz", "Save2_msgpack.gz",
                                                             "Save3_msgpack.gz", "Save4_msgpack.gz"}));
    EXPECT_EQ(SaveIndexTitle(*settings.SaveDataDics->find("Save2_msgpack.gz")), "Edited");

    // The order of removal matters. Save3's place is vacated first and Save2's last, and places
    // are reused starting with the latest. Save5 therefore goes where Save2 was, Save6 where Save3
    // was, and Save7 finds no free place and goes to the end: 1, 5, 6, 4, 7.
    ASSERT_TRUE(settings.RemoveSaveDataDic("Save3_msgpack.gz", &places));
    ASSERT_TRUE(settings.RemoveSaveDataDic("Save2_msgpack.gz", &places));
    // Removing an absent key reports false and leaves no extra place behind, as Save7 landing at
    // the end confirms.
    EXPECT_FALSE(settings.RemoveSaveDataDic("Save2_msgpack.gz", &places));
    settings.AddSaveDataDic("Save5_msgpack.gz", CityNamed("5"), false, SomeLocalTime(), &places);
    settings.AddSaveDataDic("Save6_msgpack.gz", CityNamed("6"), false, SomeLocalTime(), &places);
    settings.AddSaveDataDic("Save7_msgpack.gz", CityNamed("7"), false, SomeLocalTime(), &places);
    EXPECT_EQ(IndexKeys(settings),
              (std::vector<std::string>{"Save1_msgpack.gz", "Save5_msgpack.gz", "Save6_msgpack.gz",
                                        "Save4_msgpack.gz", "Save7_msgpack.gz"}));

    // Without places (a record just read from its file) a new entry goes to the end.
    SystemData read = settings;
    // This frees the first position, but with no places object nothing remembers it, so Save8 is
    // appended and not put in front.
    read.RemoveSaveDataDic("Save1_msgpack.gz");
    read.AddSaveDataDic("Save8_msgpack.gz", CityNamed("8"), false, SomeLocalTime());
    EXPECT_EQ(IndexKeys(read).back(), "Save8_msgpack.gz");
}

TEST(SettingsFile, KeepsEveryMemberAndEachIndexValueKind) {
    SystemData settings;
    settings.DataPatching("JP");
    settings.Music = false;
    // 0.125 is exact in binary, so equality after the read is a fair test.
    settings.MusicVolume = 0.125f;
    settings.AutoSave = 1;
    settings.BubbleScale = -1;
    settings.GameLogList->emplace_back("line");
    // A null line is stored beside a real one to show that the list keeps null texts as null.
    settings.GameLogList->push_back(Text::Null());
    settings.MapDataList->push_back(std::make_shared<MapData>());
    settings.SetRandomStyle("LowRes", true);
    settings.MapHighScoreDic->insert_or_assign("System_Map1", 88.5f);
    auto achievement = std::make_shared<AchieveData>();
    achievement->Name = "Population1";
    achievement->IsComplete = true;
    settings.AchieveDataList->push_back(achievement);
    GameData city;
    // A null title and a null city name go into the index, since nil bytes carry no hint of the
    // kind they stood for.
    city.DisplayName.SetNull();
    city.CityName.SetNull();
    // The date is converted to UTC, so its kind differs from the local time passed to the calls
    // below, and the index must preserve what it was given.
    city.SaveDate = SomeLocalTime().ToUtc();
    settings.AddSaveDataDic("Save1_msgpack.gz", city, false, SomeLocalTime());
    // This goes into the ordinary index despite its file name; the flag marks it as automatic
    // inside the entry.
    settings.AddSaveDataDic("AutoSave_msgpack.gz", city, true, SomeLocalTime());

    ByteBuffer file = EncodeSettings(settings);
    Decoded<SystemData> read = DecodeSettings(file.view());
    ASSERT_TRUE(read) << read.error;
    const SystemData& back = *read.record;
    EXPECT_EQ(back.Language, "JP");
    EXPECT_FALSE(back.Music);
    EXPECT_EQ(back.MusicVolume, 0.125f);
    EXPECT_EQ(back.AutoSave, 1);
    EXPECT_EQ(back.BubbleScale, -1);
    EXPECT_EQ(back.GameLogList, settings.GameLogList);
    EXPECT_EQ(back.MapDataList->size(), 1u);
    EXPECT_TRUE(back.GetRandomStyle("LowRes"));
    EXPECT_EQ(back.MapHighScoreDic, settings.MapHighScoreDic);
    ASSERT_EQ(back.AchieveDataList->size(), 1u);
    EXPECT_TRUE(back.AchieveDataList->front()->IsComplete);
    // Every value keeps its kind, a nil city name included.
    EXPECT_EQ(back.SaveDataDics, settings.SaveDataDics);
    // The null must come back as a Text, because std::get would throw for any other kind.
    EXPECT_TRUE(std::get<Text>(*(*back.SaveDataDics->find("Save1_msgpack.gz"))->find("CityName")).IsNull());
    EXPECT_EQ(IndexKeys(back), IndexKeys(settings));
}

TEST(SettingsFile, DamagedFilesAreRefusedWithAReason) {
    ByteBuffer good = EncodeSettings(SystemData());
    // The encoded settings are copied into a vector so that a shortened version can be cut from
    // them below.
    std::vector<uint8_t> bytes(good.data(), good.data() + good.size());

    // A save index value of a kind an entry cannot hold: an array.
    std::vector<uint8_t> arrayValue = Bytes({0x81});
    // Builds {"SaveDataDics": {"Save1_msgpack.gz": {"MapSize": [1]}}}, where each 0x81 opens a map
    // of one entry. The structure is valid down to the innermost value; 0x91 wraps the number in
    // an array, and that is the sole reason for the refusal.
    Append(arrayValue, Str("SaveDataDics"));
    Append(arrayValue, Bytes({0x81}));
    Append(arrayValue, Str("Save1_msgpack.gz"));
    Append(arrayValue, Bytes({0x81}));
    Append(arrayValue, Str("MapSize"));
    Append(arrayValue, Bytes({0x91, 0x01}));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The text case is not noise to a MessagePack reader: 'h' is the byte 0x68, a complete integer
    // of 104, so it must be refused for not being a map. The truncated case stops halfway, with
    // fewer entries present than its header promises.
    const Case cases[] = {
        {"empty", {}, ""},
        {"truncated", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2), ""},
        {"text", Bytes({'h', 'i'}), ""},
        {"array value", arrayValue, "SaveDataDics"},
    };
    for (const Case& c : cases) {
        Decoded<SystemData> read = DecodeSettings(c.bytes);
        EXPECT_FALSE(read) << c.name;
        EXPECT_FALSE(read.error.empty()) << c.name;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
    }
}

}  // namespace
}  // namespace veltrane::state
