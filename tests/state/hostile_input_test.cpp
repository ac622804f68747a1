#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <random>
#include <string>

#include "codec_test_support.h"
#include "state/game_data.h"
#include "state/gzip.h"
#include "state/record_codec.h"
#include "state/save_codec.h"

namespace veltrane::state {
namespace {

using testing::Append;
using testing::Bytes;
using testing::Str;
using testing::ToVector;

// A small city whose save touches every kind of value; its map is cut to 20 tiles, so it is
// read with the record reader alone.
GameData SmallCity() {
    GameData city;
    city.mapData->TileDataListInit(0);
    city.mapData->TileDataList->resize(20);
    city.mapData->GeneraQuickData();
    city.TaskDataList->push_back(std::make_shared<TaskData>());
    city.TradeDataList->push_back(std::make_shared<TradeData>());
    city.TradeDataList->back()->CurrentTradeEVent = std::make_shared<RandomTradeEVentData>();
    city.GeneratedRangeList->push_back({Text("CBD"), std::vector<int32_t>{1, 2}});
    return city;
}

// A city the game can open: a blank map of the smallest size.
GameData OpenableCity() {
    GameData city;
    city.mapData->TileDataListInit(0);
    city.TradeDataList->push_back(std::make_shared<TradeData>());
    return city;
}

TEST(HostileInput, EveryTruncationFailsCleanly) {
    ByteBuffer content = EncodeCity(SmallCity());
    ASSERT_TRUE(DecodeRecord<GameData>(content.view()));
    // Every cut inside the first kilobytes, then a stride through the rest.
    for (std::size_t cut = 0; cut < content.size(); cut += cut < 4096 ? 1 : 97) {
        Decoded<GameData> d = DecodeRecord<GameData>(content.view().first(cut));
        EXPECT_FALSE(d) << cut;
        EXPECT_FALSE(d.error.empty());
    }
}

// The byte offset a reason names, "(at byte N)".
std::optional<std::size_t> OffsetIn(const std::string& reason) {
    const std::size_t at = reason.rfind("(at byte ");
    if (at == std::string::npos) return std::nullopt;
    return std::stoull(reason.substr(at + 9));
}

// Damaged content either reads as a record that writes back to what reads the same again, or
// fails with a reason that says where in the document it went wrong.
TEST(HostileInput, FlippedBitsInTheContentFailWithAPlaceOrReadCoherently) {
    ByteBuffer content = EncodeCity(SmallCity());
    std::vector<uint8_t> bytes(content.data(), content.data() + content.size());
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    int read = 0;
    int refused = 0;
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> damaged = bytes;
        for (int flips = 0; flips < 1 + round % 4; ++flips) damaged[position(random)] ^= uint8_t(1u << bit(random));
        Decoded<GameData> d = DecodeRecord<GameData>(damaged);
        if (!d) {
            ++refused;
            const std::optional<std::size_t> at = OffsetIn(d.error);
            ASSERT_TRUE(at) << round << ": " << d.error;
            EXPECT_LE(*at, damaged.size()) << round << ": " << d.error;
            continue;
        }
        ++read;
        const ByteBuffer once = EncodeCity(*d.record);
        Decoded<GameData> again = DecodeRecord<GameData>(once.view());
        ASSERT_TRUE(again) << round << ": " << again.error;
        EXPECT_EQ(ToVector(EncodeCity(*again.record)), ToVector(once)) << round;
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

// gzip's checksum stands behind a save: a flipped bit past the header is refused, unless it
// fell where the stream has no meaning (the padding of its last byte) and the city is the same.
TEST(HostileInput, FlippedBitsInASaveFileAreRefusedOrChangeNothing) {
    const GameData city = OpenableCity();
    const std::vector<uint8_t> original = ToVector(EncodeCity(city));
    ByteBuffer file = EncodeSave(city);
    std::vector<uint8_t> bytes(file.data(), file.data() + file.size());
    std::mt19937 random(99);
    constexpr std::size_t kHeader = 10;
    std::uniform_int_distribution<std::size_t> position(kHeader, bytes.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    for (int round = 0; round < 60; ++round) {
        std::vector<uint8_t> damaged = bytes;
        damaged[position(random)] ^= uint8_t(1u << bit(random));
        Decoded<GameData> d = DecodeSave(damaged);
        if (d) {
            EXPECT_EQ(ToVector(EncodeCity(*d.record)), original) << round;
        } else {
            EXPECT_FALSE(d.error.empty()) << round;
        }
    }
}

TEST(HostileInput, OversizedCountsFailBeforeAnythingIsReserved) {
    struct Case {
        const char* what;
        std::vector<uint8_t> value;
    };
    const Case cases[] = {
        {"array of 2^32-1", Bytes({0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
        {"map of 2^32-1", Bytes({0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x01})},
        {"string of 2^32-1", Bytes({0xDB, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})},
        {"array of 65535", Bytes({0xDC, 0xFF, 0xFF, 0x01})},
    };
    for (const Case& c : cases) {
        for (const char* key : {"TileDataList", "UnknownKey"}) {
            std::vector<uint8_t> bytes{0x81};
            Append(bytes, Str(key));
            Append(bytes, c.value);
            Decoded<MapData> d = DecodeRecord<MapData>(bytes);
            EXPECT_FALSE(d) << c.what << " " << key;
        }
    }
}

TEST(HostileInput, DeepNestingInAnUnknownValueFails) {
    std::vector<uint8_t> bytes{0x81};
    Append(bytes, Str("Unknown"));
    bytes.insert(bytes.end(), 100000, 0x91);
    bytes.push_back(0x00);
    Decoded<LoanData> d = DecodeRecord<LoanData>(bytes);
    ASSERT_FALSE(d);
    EXPECT_NE(d.error.find("nested"), std::string::npos) << d.error;
}

TEST(HostileInput, CheapBytesCannotBuyUnboundedMemory) {
    // Each 0x80 is an empty tile record: one byte for a whole default tile.
    const std::size_t count = 3'000'000;
    std::vector<uint8_t> bytes{0x81};
    Append(bytes, Str("TileDataList"));
    Append(bytes, Bytes({0xDD, uint8_t(count >> 24), uint8_t(count >> 16), uint8_t(count >> 8), uint8_t(count)}));
    bytes.insert(bytes.end(), count, 0x80);
    Decoded<MapData> d = DecodeRecord<MapData>(bytes);
    ASSERT_FALSE(d);
    EXPECT_NE(d.error.find("memory"), std::string::npos) << d.error;
}

// The file with its gzip trailer's size field replaced.
std::vector<uint8_t> WithSizeField(std::vector<uint8_t> file, uint32_t size) {
    if (file.size() < 4) return file;
    for (std::size_t i = 0; i < 4; ++i) {
        file[file.size() - 4 + i] = static_cast<uint8_t>(size >> (8 * i));
    }
    return file;
}

// Our member as a plain gzip member, without the field that names its length: the form of saves
// written before members were read ahead.
std::vector<uint8_t> WithoutLengthField(std::span<const uint8_t> member) {
    constexpr std::size_t kNamedHeader = 20;
    std::vector<uint8_t> plain(10 + member.size() - kNamedHeader);
    std::copy(member.begin(), member.begin() + 10, plain.begin());
    std::copy(member.begin() + kNamedHeader, member.end(), plain.begin() + 10);
    plain[3] = 0;  // no FEXTRA
    return plain;
}

TEST(HostileInput, DamagedGzipFailsWithAReason) {
    ByteBuffer file = EncodeSave(OpenableCity());
    const std::vector<uint8_t> named(file.data(), file.data() + file.size());
    // Both readers: members read ahead, and a plain stream read piece by piece.
    for (const std::vector<uint8_t>& bytes : {named, WithoutLengthField(named)}) {
    ASSERT_TRUE(DecodeSave(bytes));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not gzip", Bytes({'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    cases.push_back({"truncated", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() / 2))});
    std::vector<uint8_t> crc = bytes;
    crc[crc.size() - 6] ^= 0x01;
    cases.push_back({"bad checksum", crc});
    cases.push_back({"size field claims too much", WithSizeField(bytes, 0x7F000000u)});
    cases.push_back({"size field claims too little", WithSizeField(bytes, 1)});
    std::vector<uint8_t> trailing = bytes;
    trailing.push_back(0x00);
    cases.push_back({"garbage after the stream", trailing});
    std::vector<uint8_t> body = bytes;
    body[body.size() / 2] ^= 0xFF;
    cases.push_back({"damaged deflate data", body});
    for (const Case& c : cases) {
        Decoded<GameData> d = DecodeSave(c.bytes);
        EXPECT_FALSE(d) << c.what << (&bytes == &named ? "" : ", plain");
        EXPECT_FALSE(d.error.empty()) << c.what;
    }
    }
}

TEST(HostileInput, ContentBeyondTheCapIsRefused) {
    std::vector<uint8_t> zeros(4 << 20, 0);
    ByteBuffer file = GzipCompress(zeros, 1);
    Gunzipped within = GzipDecompress(file.view(), 4 << 20);
    ASSERT_TRUE(within.error.empty()) << within.error;
    EXPECT_EQ(within.data.size(), zeros.size());
    Gunzipped beyond = GzipDecompress(file.view(), 1 << 20);
    EXPECT_TRUE(beyond.data.empty());
    EXPECT_NE(beyond.error.find("more than"), std::string::npos) << beyond.error;
}

TEST(HostileInput, SeveralGzipMembersAreOneStream) {
    ByteBuffer content = EncodeCity(OpenableCity());
    // Three members of about the same size, whatever the content's length: a last member of a
    // byte or two would put the damage below in its header.
    const std::size_t third = (content.size() + 2) / 3;
    std::vector<std::vector<uint8_t>> members;
    for (std::size_t at = 0; at < content.size(); at += third) {
        const ByteBuffer member = GzipCompress(content.view().subspan(at, std::min(third, content.size() - at)), 6);
        members.push_back(ToVector(member));
    }
    ASSERT_GE(members.size(), 3u);
    const auto joined = [&](auto form) {
        std::vector<uint8_t> file;
        for (const std::vector<uint8_t>& member : members) {
            const std::vector<uint8_t> bytes = form(member);
            file.insert(file.end(), bytes.begin(), bytes.end());
        }
        return file;
    };
    const auto same = [](const std::vector<uint8_t>& member) { return member; };
    const std::vector<uint8_t> named = joined(same);
    // A member whose field names a wrong length: the stream is read piece by piece instead.
    const auto lying = [](std::vector<uint8_t> member) {
        member[16] ^= 0x01;
        return member;
    };
    // Members read ahead, plain ones, and our members after a plain one.
    std::vector<uint8_t> mixed = WithoutLengthField(members[0]);
    for (std::size_t i = 1; i < members.size(); ++i) mixed.insert(mixed.end(), members[i].begin(), members[i].end());
    for (const std::vector<uint8_t>& file : {named, joined(WithoutLengthField), mixed, joined(lying)}) {
        Gunzipped read = GzipDecompress(file, kMaxSaveContentBytes);
        ASSERT_TRUE(read.error.empty()) << read.error;
        EXPECT_EQ(ToVector(read.data), ToVector(content));
        Decoded<GameData> d = DecodeSave(file);
        EXPECT_TRUE(d) << d.error;
    }
    // More members than any save of ours has: read piece by piece, not a worker for each.
    std::vector<uint8_t> many;
    const std::size_t tiny = content.size() / 1500 + 1;
    for (std::size_t at = 0; at < content.size(); at += tiny) {
        const ByteBuffer member = GzipCompress(content.view().subspan(at, std::min(tiny, content.size() - at)), 1);
        many.insert(many.end(), member.data(), member.data() + member.size());
    }
    Gunzipped manyRead = GzipDecompress(many, kMaxSaveContentBytes);
    ASSERT_TRUE(manyRead.error.empty()) << manyRead.error;
    EXPECT_EQ(ToVector(manyRead.data), ToVector(content));
    // A damaged member after good ones, read ahead, is refused.
    std::vector<uint8_t> damaged = named;
    damaged[damaged.size() - members.back().size() / 2] ^= 0xFF;
    EXPECT_FALSE(DecodeSave(damaged));
}

}  // namespace
}  // namespace veltrane::state
