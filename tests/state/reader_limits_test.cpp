#include <gtest/gtest.h>

#include <malloc.h>

#include <climits>
#include <string>
#include <unordered_set>
#include <vector>

#include "codec_test_support.h"
#include "state/gzip.h"
#include "state/ordered_index.h"
#include "state/save_codec.h"
#include "state/settings_file.h"
#include "state/utf8.h"

namespace veltrane::state {
namespace {

using testing::Append;
using testing::Bytes;
using testing::Str;
using testing::ToVector;

std::vector<uint8_t> ArrayHeader(uint32_t n) {
    return Bytes({0xDD, int(n >> 24), int((n >> 16) & 0xff), int((n >> 8) & 0xff), int(n & 0xff)});
}
std::vector<uint8_t> MapHeader(uint32_t n) {
    return Bytes({0xDF, int(n >> 24), int((n >> 16) & 0xff), int((n >> 8) & 0xff), int(n & 0xff)});
}
std::vector<uint8_t> Int(int64_t v) {
    MsgpackWriter w;
    w.Int(v);
    return ToVector(w.buffer());
}

TEST(ReaderTexts, BadBytesBecomeReplacementCharacters) {
    struct Case {
        const char* what;
        std::string raw;
        std::string read;
    };
    const Case cases[] = {
        {"valid", "新城市 Quillmoor \xf0\x9f\x8f\x99", "新城市 Quillmoor \xf0\x9f\x8f\x99"},
        {"a stray continuation byte", "a\x80" "b", "a\xef\xbf\xbd" "b"},
        {"a byte that starts nothing", "\xff\xfe" "EN", "\xef\xbf\xbd\xef\xbf\xbd" "EN"},
        {"a cut sequence at the end", "Save\xe6\x96", "Save\xef\xbf\xbd\xef\xbf\xbd"},
        {"an overlong slash", "..\xc0\xaf..", "..\xef\xbf\xbd\xef\xbf\xbd.."},
        {"a surrogate", "Player_Map\xed\xa0\x80", "Player_Map\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidUtf8(c.raw), c.read) << c.what;
        EXPECT_EQ(IsValidUtf8(c.raw), c.raw == c.read) << c.what;
        EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.raw))) << c.what;
    }
}

// Every text of a save or settings file is valid UTF-8 once read, so whatever shows or writes
// it (JSON, the screen, a file name) never meets a bad byte; the next write stores it so.
TEST(ReaderTexts, SavesAndSettingsReadTheirTextsAsValidUtf8) {
    GameData city;
    city.mapData->TileDataListInit(0);
    city.CityName = std::string("Quill\xffmoor");
    city.mapData->MapFileName = std::string("Player_Map\xed\xa0\x80");
    (*city.mapData->TileDataList)[3]->BlockType = std::string("\x80Res");
    city.TradeDataString_To_DataDict->insert_or_assign(std::string("Oil\xc3"), nullptr);
    Decoded<GameData> read = DecodeSave(EncodeSave(city).view());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.record->CityName, "Quill\xef\xbf\xbdmoor");
    EXPECT_EQ(read.record->mapData->MapFileName, "Player_Map\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ((*read.record->mapData->TileDataList)[3]->BlockType, "\xef\xbf\xbdRes");
    EXPECT_TRUE(read.record->TradeDataString_To_DataDict->contains("Oil\xef\xbf\xbd"));
    Decoded<GameData> again = DecodeSave(EncodeSave(*read.record).view());
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(ToVector(EncodeCity(*again.record)), ToVector(EncodeCity(*read.record)));

    SystemData settings;
    settings.Language = std::string("\xff\xfe" "EN");
    SaveIndexEntry entry;
    entry->AppendUnchecked("DisplayName", Text(std::string("My \xe6\x96")));
    settings.SaveDataDics->insert_or_assign(std::string("Save1\xc0_msgpack.gz"), entry);
    settings.MapHighScoreDic->insert_or_assign(std::string("System_Map\xf5"), 12.0f);
    Decoded<SystemData> back = DecodeSettings(EncodeSettings(settings).view());
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.record->Language, "\xef\xbf\xbd\xef\xbf\xbd" "EN");
    ASSERT_TRUE(back.record->SaveDataDics->contains("Save1\xef\xbf\xbd_msgpack.gz"));
    EXPECT_EQ(std::get<Text>(*(*back.record->SaveDataDics->find("Save1\xef\xbf\xbd_msgpack.gz"))->find("DisplayName")),
              "My \xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_TRUE(back.record->MapHighScoreDic->contains("System_Map\xef\xbf\xbd"));

    // Two keys that differ only in their bad bytes are one key once read: a damaged map.
    SystemData twice;
    twice.MapHighScoreDic->insert_or_assign(std::string("A\xff"), 1.0f);
    twice.MapHighScoreDic->insert_or_assign(std::string("A\xfe"), 2.0f);
    Decoded<SystemData> refused = DecodeSettings(EncodeSettings(twice).view());
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("the same key twice"), std::string::npos) << refused.error;
}

// Ids chosen so that a fixed hash puts them all in one slot: the bucket of the standard hash
// table that holds that many, and the index slot of the multiplicative hash the ordered
// containers had (low bits from low bits only).
std::vector<std::vector<int32_t>> FloodingIds(std::size_t n) {
    std::unordered_set<int32_t> standard;
    standard.reserve(n);
    const auto bucket = static_cast<int64_t>(standard.bucket_count());
    EXPECT_LE(static_cast<int64_t>(n / 2 + 1) * bucket, int64_t{INT32_MAX});
    std::vector<int32_t> oneBucket;
    std::vector<int32_t> oneSlot;
    // Multiples of the bucket count, half of them negative to stay within 32 bits (those share
    // a bucket of their own).
    for (std::size_t i = 0; i < n; ++i) {
        const auto multiple = static_cast<int64_t>(i / 2 + 1) * bucket * (i % 2 == 0 ? 1 : -1);
        oneBucket.push_back(static_cast<int32_t>(multiple));
        oneSlot.push_back(static_cast<int32_t>((i + 1) << 15));
    }
    return {oneBucket, oneSlot};
}

TEST(ReaderFlooding, IdsAimedAtOneSlotSpreadInTheIndexes) {
    const std::size_t n = 60000;
    for (const std::vector<int32_t>& ids : FloodingIds(n)) {
        PositionIndex index;
        auto keyAt = [&](std::size_t i) { return ids[i]; };
        auto hashOf = [](int32_t k) { return KeyTraits<int32_t>::Hash(k); };
        index.Rebuild(n, keyAt, hashOf);
        std::size_t probes = 0;
        for (const int32_t id : ids) {
            index.Find(hashOf(id), [&](std::size_t i) {
                ++probes;
                return ids[i] == id;
            });
        }
        // A clustered index probes about n^2 / 2 times; a spread one a few times n.
        EXPECT_LT(probes, 8 * n);
    }
}

// A tile's flow record holding the ids: reading it checks its keys once each.
std::vector<uint8_t> TileWithFlowRecord(const std::vector<int32_t>& ids) {
    std::vector<uint8_t> bytes{0x81};
    Append(bytes, Str("OutForWorkRecord"));
    Append(bytes, MapHeader(static_cast<uint32_t>(ids.size())));
    for (const int32_t id : ids) {
        Append(bytes, Int(id));
        Append(bytes, Bytes({0xCA, 0x3F, 0x80, 0x00, 0x00}));
    }
    return bytes;
}

TEST(ReaderFlooding, AimedIdsReadAndARepeatAmongThemIsStillFound) {
    for (std::vector<int32_t> ids : FloodingIds(60000)) {
        Decoded<TileData> read = DecodeRecord<TileData>(TileWithFlowRecord(ids));
        ASSERT_TRUE(read) << read.error;
        ASSERT_EQ(read.record->OutForWorkRecord->size(), ids.size());
        EXPECT_EQ(*read.record->OutForWorkRecord->find(ids[4321]), 1.0f);
        ids.back() = ids.front();
        Decoded<TileData> repeated = DecodeRecord<TileData>(TileWithFlowRecord(ids));
        EXPECT_FALSE(repeated);
        EXPECT_NE(repeated.error.find("the same key twice"), std::string::npos) << repeated.error;
    }
}

// A save of a few hundred bytes that inflates to a list of tiles, each one byte: what the tiles
// would take passes the cap long before the list ends.
TEST(ReaderAmplification, AFewHundredBytesOfGzipCannotBuyAGibibyte) {
    const uint32_t count = 400'000;
    std::vector<uint8_t> content{0x81};
    Append(content, Str("mapData"));
    content.push_back(0x81);
    Append(content, Str("TileDataList"));
    Append(content, ArrayHeader(count));
    content.insert(content.end(), count, 0x80);
    ByteBuffer file = GzipCompress(content, 9);
    EXPECT_LT(file.size(), 1000u);
    Decoded<GameData> read = DecodeSave(file.view());
    ASSERT_FALSE(read);
    EXPECT_NE(read.error.find("more memory"), std::string::npos) << read.error;
}

// A list is charged for what its elements become (four bytes for each float), not for the one
// byte each takes in the file, so a list that would pass the cap is refused at its header.
TEST(ReaderAmplification, AListIsChargedForWhatItsElementsBecome) {
    struct Case {
        const char* key;
        uint32_t count;
        bool refusedForMemory;
    };
    const Case cases[] = {
        {"LandPriceHistory", 250'000'000, true},   // floats: 1,000 MB
        {"FinishedTutorial", 30'000'000, true},    // texts: 1,200 MB
        {"LandPriceHistory", 100'000'000, false},  // floats: 400 MB, within the cap, then cut short
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> content{0x81};
        Append(content, Str(c.key));
        Append(content, ArrayHeader(c.count));
        content.insert(content.end(), 1000, 0x00);
        Decoded<GameData> read = DecodeSave(GzipCompress(content, 9).view());
        ASSERT_FALSE(read) << c.key;
        EXPECT_EQ(read.error.find("more memory") != std::string::npos, c.refusedForMemory) << read.error;
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// What the reader charges covers what the heap really gives the decoded values.
TEST(ReaderAmplification, TheChargeCoversTheHeap) {
    auto texts = [](std::size_t n, std::size_t length) {
        std::vector<uint8_t> bytes{0x81};
        Append(bytes, Str("GameLogList"));
        Append(bytes, ArrayHeader(static_cast<uint32_t>(n)));
        for (std::size_t i = 0; i < n; ++i) Append(bytes, Str(std::string(length, 'x')));
        return bytes;
    };
    auto scores = [](std::size_t n) {
        std::vector<uint8_t> bytes{0x81};
        Append(bytes, Str("MapHighScoreDic"));
        Append(bytes, MapHeader(static_cast<uint32_t>(n)));
        for (std::size_t i = 0; i < n; ++i) {
            Append(bytes, Str("Map" + std::to_string(i)));
            Append(bytes, Bytes({0xCA, 0x3F, 0x80, 0x00, 0x00}));
        }
        return bytes;
    };
    auto maps = [](std::size_t n) {
        std::vector<uint8_t> bytes{0x81};
        Append(bytes, Str("MapDataList"));
        Append(bytes, ArrayHeader(static_cast<uint32_t>(n)));
        for (std::size_t i = 0; i < n; ++i) {
            bytes.push_back(0x81);
            Append(bytes, Str("TileDataList"));
            Append(bytes, Bytes({0x93, 0x80, 0x80, 0x80}));
        }
        return bytes;
    };
    const std::vector<std::vector<uint8_t>> documents = {texts(200000, 16), texts(100000, 40), texts(300000, 0),
                                                         scores(100000), maps(2000)};
    // The member tables are made once, at the first read.
    ASSERT_TRUE(DecodeRecord<SystemData>(EncodeSettings(SystemData()).view()));
    for (const std::vector<uint8_t>& document : documents) {
        RecordReader r(document, kMaxDecodedBytes);
        auto inUse = [] {
            const struct mallinfo2 info = mallinfo2();
            return info.uordblks + info.hblkhd;
        };
        const std::size_t before = inUse();
        Decoded<SystemData> read = DecodeRecord<SystemData>(r);
        ASSERT_TRUE(read) << read.error;
        const std::size_t taken = inUse() - before;
        EXPECT_LE(taken, kMaxDecodedBytes - r.budget()) << document.size();
    }
}
#endif

// A save is compressed in members of a piece each: a city within one piece is one member with
// the bytes of its whole content, and a larger city never has its content held whole. Its
// members, compressed a few at once, come out the same on every run and read back as the whole.
TEST(SaveMembers, ACityWithinOnePieceIsOneMemberOfItsWholeContent) {
    GameData city;
    city.mapData->TileDataListInit(1);
    city.MapSize = 1;
    ASSERT_LE(EncodeCity(city).size(), kSaveMemberBytes);
    EXPECT_EQ(ToVector(EncodeSave(city)), ToVector(GzipCompress(EncodeCity(city).view(), kSaveCompressionLevel)));
}

TEST(SaveMembers, ANewSize4CityIsTheSameMembersEveryTimeAndReadsAsItsContent) {
    GameData city;
    city.mapData->TileDataListInit(4);
    city.MapSize = 4;
    const ByteBuffer content = EncodeCity(city);
    ASSERT_GT(content.size(), 2 * kSaveMemberBytes);
    const ByteBuffer file = EncodeSave(city);
    EXPECT_EQ(ToVector(EncodeSave(city)), ToVector(file));
    Gunzipped read = GzipDecompress(file.view(), kMaxSaveContentBytes);
    ASSERT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(ToVector(read.data), ToVector(content));
    Decoded<GameData> opened = DecodeSave(file.view());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(ToVector(EncodeCity(*opened.record)), ToVector(content));
}

TEST(SaveMembers, ContentHandedOverInPiecesReadsAsTheWhole) {
    GameData city;
    city.mapData->TileDataListInit(1);
    city.MapSize = 1;
    city.mapData->TileLandPriceSort();
    GzipMembers members(kSaveCompressionLevel);
    int pieces = 0;
    struct Sink final : ContentSink {
        GzipMembers& members;
        int& pieces;
        Sink(GzipMembers& m, int& p) : members(m), pieces(p) {}
        void Take(std::span<const uint8_t> content) override {
            members.Add(content);
            ++pieces;
        }
    } sink(members, pieces);
    RecordWriter w(sink, 64 << 10);
    WriteRecordMap(w, city);
    w.Finish();
    ByteBuffer file = members.Release();
    EXPECT_GT(pieces, 10);
    Gunzipped content = GzipDecompress(file.view(), kMaxSaveContentBytes);
    ASSERT_TRUE(content.error.empty()) << content.error;
    EXPECT_EQ(ToVector(content.data), ToVector(EncodeCity(city)));
    Decoded<GameData> read = DecodeSave(file.view());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.record->mapData->ReturnTileByID(600), (*read.record->mapData->TileDataList)[600]);
}

// The reader's window grows for a value longer than itself, and only then.
TEST(SaveMembers, ATextLongerThanTheReadersWindowReads) {
    GameData city;
    city.mapData->TileDataListInit(0);
    // Not a name: a name is cut to what the naming window allows once it is read.
    city.ResearchingName = std::string(3 * MsgpackReader::kWindowBytes + 7, 'q');
    Decoded<GameData> read = DecodeSave(EncodeSave(city).view());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.record->ResearchingName.str().size(), 3 * MsgpackReader::kWindowBytes + 7);
}

}  // namespace
}  // namespace veltrane::state
