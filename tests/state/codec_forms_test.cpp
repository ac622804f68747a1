/*
 * Pins the byte layout of saved values by comparing encoder output with literal MessagePack bytes,
 * then decoding the bytes to check that the value survives. Bare values go through the EncodeValue
 * and DecodeValue helpers, while whole records go through EncodeRecord and DecodeRecord. The
 * literals are written out by hand so that a change made to both writer and reader alike still
 * fails here. The last tests cover a full tile and its record list, which is written to the save
 * but comes back empty.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "codec_test_support.h"
#include "state/game_data.h"
#include "state/record_codec.h"

namespace veltrane::state {
namespace {

using testing::Bytes;
using testing::ToVector;

// Writes the value alone, with no record map or key around it, so the result can be compared
// directly with the literal bytes of that one form.
template <class T>
std::vector<uint8_t> EncodeValue(const T& value) {
    RecordWriter w;
    ValueCodec<T>::Write(w, value);
    return ToVector(w.buffer());
}

// Starts from a value-initialised T and lets the codec fill it. The AtEnd check catches a reader
// that consumes too few bytes, for instance one that takes a 2-byte length for a 1-byte one. It is
// a non-fatal check, so the value is still returned and compared by the caller.
template <class T>
T DecodeValue(const std::vector<uint8_t>& bytes) {
    RecordReader r(bytes, kMaxDecodedBytes);
    T value{};
    ValueCodec<T>::Read(r, value);
    EXPECT_TRUE(r.AtEnd());
    return value;
}

TEST(CodecForms, DefaultTradeContractIsTheFortySixBytesOfTheFormat) {
    // 0x85 opens a map of 5 entries. Each key is 0xA0 plus its length followed by its letters, so
    // 0xA4 precedes the 4 letters of "Name". The values are an empty string (0xA0), 1, true
    // (0xC3), false (0xC2) and 0. Entries follow member order, so reordering, renaming or changing
    // a default breaks this table.
    const auto expected = Bytes({0x85, 0xA4, 0x4E, 0x61, 0x6D, 0x65, 0xA0, 0xA5, 0x4C, 0x65, 0x76, 0x65, 0x6C, 0x01,
                                 0xA8, 0x49, 0x73, 0x45, 0x78, 0x70, 0x6F, 0x72, 0x74, 0xC3, 0xA6, 0x69, 0x73, 0x53,
                                 0x69, 0x67, 0x6E, 0xC2, 0xAC, 0x55, 0x70, 0x67, 0x72, 0x61, 0x64, 0x65, 0x50, 0x6F,
                                 0x69, 0x6E, 0x74, 0x00});
    // 1 map byte plus entries of 6, 7, 10, 8 and 14 bytes make 46. Checking the table first
    // separates a typing slip in it from a codec failure.
    ASSERT_EQ(expected.size(), 46u);
    EXPECT_EQ(ToVector(EncodeRecord(TradeContractData{})), expected);
}

TEST(CodecForms, ScalarsTakeTheirPrescribedForms) {
    // A float keeps its 5-byte form, 0xCA and four big-endian bytes, even when its value is whole:
    // 2000000 is not shortened to an integer, and zero still takes four bytes.
    EXPECT_EQ(EncodeValue(2000000.0f), Bytes({0xCA, 0x49, 0xF4, 0x24, 0x00}));
    EXPECT_EQ(EncodeValue(0.0f), Bytes({0xCA, 0, 0, 0, 0}));
    EXPECT_EQ(EncodeValue(int32_t{128}), Bytes({0xCC, 0x80}));
    EXPECT_EQ(EncodeValue(int32_t{-33}), Bytes({0xD0, 0xDF}));
    EXPECT_EQ(EncodeValue(true), Bytes({0xC3}));
    EXPECT_EQ(EncodeValue(false), Bytes({0xC2}));
    EXPECT_EQ(EncodeValue(Text("")), Bytes({0xA0}));
    // Null is 0xC0 for text and lists alike, while an empty value gets a header with length zero.
    // The two must differ in the bytes, or the reader could not tell them apart.
    EXPECT_EQ(EncodeValue(Text::Null()), Bytes({0xC0}));
    EXPECT_EQ(EncodeValue(List<int32_t>::Null()), Bytes({0xC0}));
    EXPECT_EQ(EncodeValue(List<int32_t>{}), Bytes({0x90}));
    EXPECT_EQ(EncodeValue(Map<int32_t, float>{}), Bytes({0x80}));
}

TEST(CodecForms, IntegersTakeTheShortestForm) {
    struct Case {
        int32_t value;
        std::vector<uint8_t> bytes;
    };
    // The values sit on both sides of each change of width. Non-negative numbers use the unsigned
    // forms 0xCC, 0xCD and 0xCE, so 128 takes 2 bytes rather than a signed 16-bit form. Negative
    // ones down to -32 are a single byte, and below that come 0xD0, 0xD1 and 0xD2. For example -33
    // is 256 - 33 = 223, or 0xDF, after 0xD0.
    const Case cases[] = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {128, Bytes({0xCC, 0x80})},
        {255, Bytes({0xCC, 0xFF})},
        {256, Bytes({0xCD, 0x01, 0x00})},
        {65535, Bytes({0xCD, 0xFF, 0xFF})},
        {65536, Bytes({0xCE, 0x00, 0x01, 0x00, 0x00})},
        {std::numeric_limits<int32_t>::max(), Bytes({0xCE, 0x7F, 0xFF, 0xFF, 0xFF})},
        {-1, Bytes({0xFF})},
        {-32, Bytes({0xE0})},
        {-33, Bytes({0xD0, 0xDF})},
        {-128, Bytes({0xD0, 0x80})},
        {-129, Bytes({0xD1, 0xFF, 0x7F})},
        {-32768, Bytes({0xD1, 0x80, 0x00})},
        {-32769, Bytes({0xD2, 0xFF, 0xFF, 0x7F, 0xFF})},
        {std::numeric_limits<int32_t>::min(), Bytes({0xD2, 0x80, 0x00, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeValue(c.value), c.bytes) << c.value;
        // Reading the literal bytes, not the encoder's output, tests the reader independently of
        // the writer.
        EXPECT_EQ(DecodeValue<int32_t>(c.bytes), c.value) << c.value;
    }
}

TEST(CodecForms, NameHeadersFollowTheLength) {
    // Keys are held with their header already attached, and the index is the member's position in
    // GameData. "GamePause" has 9 letters, so its header is 0xA0 + 9 = 0xA9.
    const auto& gameKeys = RecordKeys<GameData>::Get();
    std::string pause = gameKeys.Encoded(0);
    EXPECT_EQ(std::vector<uint8_t>(pause.begin(), pause.end()),
              Bytes({0xA9, 0x47, 0x61, 0x6D, 0x65, 0x50, 0x61, 0x75, 0x73, 0x65}));
    std::string longest = gameKeys.Encoded(69);
    // Ties index 69 to the expected name, so that inserting a member before it fails here rather
    // than as a puzzling length mismatch below.
    ASSERT_EQ(gameKeys.Name(69), "WaitForCheckCanReachTileID_Transport_Hash");
    // The name has 41 letters, more than the 31 that fit in a one-byte header, so it takes 0xD9
    // and a length byte of 0x29: 2 + 41 = 43 bytes.
    EXPECT_EQ(static_cast<uint8_t>(longest[0]), 0xD9);
    EXPECT_EQ(static_cast<uint8_t>(longest[1]), 0x29);
    EXPECT_EQ(longest.size(), 43u);
}

TEST(CodecForms, TextHeadersFollowTheByteLength) {
    struct Case {
        std::size_t length;
        std::vector<uint8_t> header;
    };
    // Lengths on either side of each header change: up to 31 the length sits in the lead byte
    // (0xA0 + 31 = 0xBF), up to 255 in one further byte, up to 65535 in two, and beyond that in
    // four.
    const Case cases[] = {{31, Bytes({0xBF})},
                          {32, Bytes({0xD9, 32})},
                          {255, Bytes({0xD9, 0xFF})},
                          {256, Bytes({0xDA, 0x01, 0x00})},
                          {65536, Bytes({0xDB, 0x00, 0x01, 0x00, 0x00})}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = EncodeValue(Text(std::string(c.length, 'x')));
        // Only the header is compared byte for byte. The total size then shows that nothing but
        // the text follows it: 256 letters give 3 + 256 = 259 bytes.
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(c.header.size())), c.header);
        EXPECT_EQ(bytes.size(), c.header.size() + c.length);
        EXPECT_EQ(DecodeValue<Text>(bytes).str().size(), c.length);
    }
}

TEST(CodecForms, CollectionHeadersFollowTheCount) {
    struct Case {
        std::size_t count;
        uint8_t arrayLead;
        uint8_t mapLead;
        std::size_t header;
    };
    // Up to 15 elements the count is part of the lead byte, then it takes two bytes and, from
    // 65536, four. Unlike text, collections have no form with a one-byte count, so 16 goes
    // straight to a 3-byte header.
    const Case cases[] = {{15, 0x9F, 0x8F, 1}, {16, 0xDC, 0xDE, 3}, {65535, 0xDC, 0xDE, 3}, {65536, 0xDD, 0xDF, 5}};
    for (const Case& c : cases) {
        // Each element is 1, which encodes as one byte, so the total must be header plus count:
        // 65536 elements give 5 + 65536 = 65541 bytes.
        List<int32_t> list = std::vector<int32_t>(c.count, 1);
        std::vector<uint8_t> array = EncodeValue(list);
        EXPECT_EQ(array[0], c.arrayLead);
        EXPECT_EQ(array.size(), c.header + c.count);
        Map<int32_t, int32_t> map;
        // Keys rise from 0 without repeats, so the map holds exactly count entries. Keys from 128
        // up take more than one byte, which is why the map's total size is not checked, only its
        // lead byte and the count read back.
        for (std::size_t i = 0; i < c.count; ++i) map->AppendUnchecked(static_cast<int32_t>(i), 0);
        std::vector<uint8_t> bytes = EncodeValue(map);
        EXPECT_EQ(bytes[0], c.mapLead);
        using IntMap = Map<int32_t, int32_t>;
        EXPECT_EQ(DecodeValue<IntMap>(bytes)->size(), c.count);
    }
}

// A record is a map with one entry per saved member, so these counts change whenever a member is
// added or removed. Counts above 15 use 0xDE and two big-endian bytes: 0x01, 0x05 is 261 members
// for GameData. Smaller ones fit the lead byte: 0x8B is 11.
TEST(CodecForms, RecordsOpenWithTheirMemberCount) {
    // Copies the first n bytes without a bounds check, so n must not exceed the buffer's size. The
    // temporary buffer passed in lives until the call returns.
    auto lead = [](const ByteBuffer& b, std::size_t n) { return std::vector<uint8_t>(b.data(), b.data() + n); };
    EXPECT_EQ(lead(EncodeRecord(GameData{}), 3), Bytes({0xDE, 0x01, 0x05}));
    EXPECT_EQ(lead(EncodeRecord(MapData{}), 3), Bytes({0xDE, 0x00, 0x29}));
    EXPECT_EQ(lead(EncodeRecord(TileData{}), 3), Bytes({0xDE, 0x01, 0x01}));
    EXPECT_EQ(lead(EncodeRecord(TradeData{}), 3), Bytes({0xDE, 0x00, 0x15}));
    EXPECT_EQ(lead(EncodeRecord(ResearchData{}), 3), Bytes({0xDE, 0x00, 0x11}));
    EXPECT_EQ(lead(EncodeRecord(TaskData{}), 1), Bytes({0x8B}));
    EXPECT_EQ(lead(EncodeRecord(SimpleTileData{}), 1), Bytes({0x8A}));
    EXPECT_EQ(lead(EncodeRecord(AreaRangeData{}), 1), Bytes({0x89}));
    EXPECT_EQ(lead(EncodeRecord(EventData{}), 1), Bytes({0x88}));
    EXPECT_EQ(lead(EncodeRecord(HistoryData{}), 1), Bytes({0x88}));
    EXPECT_EQ(lead(EncodeRecord(RandomTradeEVentData{}), 1), Bytes({0x88}));
    EXPECT_EQ(lead(EncodeRecord(LoanData{}), 1), Bytes({0x88}));
    EXPECT_EQ(lead(EncodeRecord(ExchangeBuildingData{}), 1), Bytes({0x85}));
}

TEST(CodecForms, DateTimesAreTimestampsInUtc) {
    struct Case {
        DateTime time;
        std::vector<uint8_t> bytes;
    };
    const int64_t epoch = DateTime::kUnixEpochTicks;
    // The byte 0xFF after the length marker is extension type -1, the MessagePack timestamp. Ticks
    // are 100 ns, so 5,000,000 of them are half a second. In the 64-bit form the nanoseconds are
    // shifted above the seconds: 500,000,000 * 4 = 0x77359400.
    const Case cases[] = {
        // A whole second fits timestamp 32.
        {{epoch + 1'700'000'000 * DateTime::kTicksPerSecond, DateTime::Kind::Utc},
         Bytes({0xD6, 0xFF, 0x65, 0x53, 0xF1, 0x00})},
        // A fraction needs timestamp 64: 0.5 s is 500,000,000 ns above the 34 bits of seconds.
        {{epoch + 1'700'000'000 * DateTime::kTicksPerSecond + 5'000'000, DateTime::Kind::Utc},
         Bytes({0xD7, 0xFF, 0x77, 0x35, 0x94, 0x00, 0x65, 0x53, 0xF1, 0x00})},
        // Before 1970: timestamp 96 with negative seconds.
        {{epoch - DateTime::kTicksPerSecond, DateTime::Kind::Utc},
         Bytes({0xC7, 0x0C, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        // A time of unstated zone is written as it is.
        {{epoch, DateTime::Kind::Unspecified}, Bytes({0xD6, 0xFF, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeValue(c.time), c.bytes);
        DateTime back = DecodeValue<DateTime>(c.bytes);
        // The ticks come back exactly, but the kind does not: the format has no place for it, so
        // the unspecified time also reads back as UTC.
        EXPECT_EQ(back.ticks, c.time.ticks);
        EXPECT_EQ(back.kind, DateTime::Kind::Utc);
    }
}

// A local time is converted to UTC before it is written, so its ticks differ from those read back
// unless the local offset is zero. Converting back must restore the exact ticks, including the
// fraction of a second.
TEST(CodecForms, LocalTimeReadsBackAsTheSameInstantInUtc) {
    DateTime local = DateTime::Now();
    ASSERT_EQ(local.kind, DateTime::Kind::Local);
    DateTime back = DecodeValue<DateTime>(EncodeValue(local));
    EXPECT_EQ(back.kind, DateTime::Kind::Utc);
    EXPECT_EQ(back.ticks, local.ToUtc().ticks);
    EXPECT_EQ(back.ToLocal().ticks, local.ticks);
}

// Compares floats by representation, because == calls NaN unequal to itself and treats -0.0 and
// 0.0 as equal.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(CodecForms, FloatsRoundTripBitForBit) {
    // Includes values that arithmetic or conversion on the way could alter: negative zero,
    // subnormals, and 0x7fa00001, a signalling NaN whose payload would change if it were quieted.
    const float cases[] = {0.0f,
                           -0.0f,
                           1.0f,
                           2000000.0f,
                           0.43f,
                           -1.5e-40f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::bit_cast<float>(0x7fa00001u),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min()};
    for (float f : cases) {
        std::vector<uint8_t> bytes = EncodeValue(f);
        // Fatal on purpose, since the next line indexes the buffer.
        ASSERT_EQ(bytes.size(), 5u);
        EXPECT_EQ(bytes[0], 0xCA);
        EXPECT_EQ(Bits(DecodeValue<float>(bytes)), Bits(f)) << f;
    }
}

// Each nullable type is sent through both directions. Text and lists are checked null and empty,
// sets and maps null, and an empty Ref must come back as nullptr instead of a default record.
TEST(CodecForms, NullAndEmptyStayApart) {
    EXPECT_TRUE(DecodeValue<Text>(EncodeValue(Text::Null())).IsNull());
    Text empty = DecodeValue<Text>(EncodeValue(Text("")));
    EXPECT_FALSE(empty.IsNull());
    EXPECT_EQ(empty, "");
    EXPECT_TRUE(DecodeValue<List<Text>>(EncodeValue(List<Text>::Null())).IsNull());
    EXPECT_FALSE(DecodeValue<List<Text>>(EncodeValue(List<Text>{})).IsNull());
    EXPECT_TRUE(DecodeValue<Set<int32_t>>(EncodeValue(Set<int32_t>::Null())).IsNull());
    using TextFloatMap = Map<std::string, float>;
    EXPECT_TRUE(DecodeValue<TextFloatMap>(EncodeValue(TextFloatMap::Null())).IsNull());
    EXPECT_EQ(DecodeValue<Ref<EventData>>(EncodeValue(Ref<EventData>())), nullptr);

    // Null elements inside collections are kept too.
    List<Text> texts = std::vector<Text>{Text("a"), Text::Null(), Text("")};
    List<Text> back = DecodeValue<List<Text>>(EncodeValue(texts));
    EXPECT_EQ(back, texts);
    Map<std::string, List<int32_t>> registry;
    registry->insert_or_assign("none", List<int32_t>::Null());
    // The key must survive with a null list as its value. The decoded map is a temporary, alive to
    // the end of this expression, so the entry found in it can still be read here.
    EXPECT_TRUE((*DecodeValue<Map<std::string, List<int32_t>>>(EncodeValue(registry))).find("none")->IsNull());
}

// Sets null, NaN, negative zero, infinity and nested collections on one tile, then checks that
// encoding, decoding and encoding again yields identical bytes.
TEST(CodecForms, EveryKindOfMemberRoundTrips) {
    TileData tile;
    tile.ID = 2374;
    tile.CorX = -47.0f;
    tile.LandPrice = -0.0f;
    tile.Pollution = std::numeric_limits<float>::quiet_NaN();
    tile.Wealth = std::numeric_limits<float>::infinity();
    tile.WealthLevel = Text::Null();
    tile.BlockType = "Res";
    tile.NeighborTrafficCost = List<float>::Null();
    // The elements cross integer widths, taking 1, 1, 2, 5 and 1 bytes.
    tile.CanReachTilesID = std::vector<int32_t>{0, 127, 128, 65536, -1};
    tile.CanReachTilesID_HashSet->insert(5);
    tile.CanReachTilesID_HashSet->insert(-5);
    tile.OutForWorkRecord->insert_or_assign(12, 3.5f);
    // NaN and -0.0 are awkward keys, since NaN does not equal itself. Both entries must still be
    // present after decoding, as the size check at the end shows.
    tile.CanReachTiles->insert_or_assign(std::numeric_limits<float>::quiet_NaN(), 1.0f);
    tile.CanReachTiles->insert_or_assign(-0.0f, 2.0f);
    (*tile.PopulationData)[3]->insert_or_assign(1.5f, 2.5f);
    tile.PopulationData->insert_or_assign(4, Map<float, float>::Null());
    tile.TrafficPathRecord->push_back({Text("Work"), std::vector<int32_t>{1, 2, 3}});
    tile.TrafficPathRecord->push_back({Text::Null(), List<int32_t>::Null()});
    // These two entries do not come back, because a decoded tile has an empty AllRecordList. The
    // byte comparison below can therefore hold only if the writer fills the list from the tile's
    // own records.
    tile.AllRecordList->push_back(tile.OutForWorkRecord);
    tile.AllRecordList->push_back(FlowRecord::Null());
    tile.SatisfactionDic->insert_or_assign("Job", 100.0f);
    tile.TerrainEffectDic->insert_or_assign("Seaside", 2);

    ByteBuffer first = EncodeRecord(tile);
    Decoded<TileData> back = DecodeRecord<TileData>(first.view());
    ASSERT_TRUE(back) << back.error;
    // Bytes are compared instead of records because the tile holds NaN, which would make an
    // ordinary equality test fail.
    EXPECT_EQ(ToVector(EncodeRecord(*back.record)), ToVector(first));
    EXPECT_TRUE(back.record->WealthLevel.IsNull());
    EXPECT_TRUE(back.record->NeighborTrafficCost.IsNull());
    EXPECT_EQ(Bits(back.record->LandPrice), Bits(-0.0f));
    EXPECT_TRUE(std::isnan(back.record->Pollution));
    EXPECT_EQ(back.record->CanReachTilesID, tile.CanReachTilesID);
    EXPECT_EQ(back.record->TrafficPathRecord, tile.TrafficPathRecord);
    EXPECT_EQ(back.record->CanReachTiles->size(), 2u);
}

// Reads only a tile's AllRecordList from its map, to see what a save holds there.
struct SavedRecordList {
// One member list serves both the declaration here and the record description below. The key must
// match TileData's, and the other 256 entries of the tile's map are passed over as unknown.
#define SAVED_RECORD_LIST_MEMBERS(M) M(List<FlowRecord>, AllRecordList)
    SAVED_RECORD_LIST_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

}  // namespace
// The unnamed namespace is closed before this line and reopened after it, so the macro expands
// directly in veltrane::state.
VELTRANE_RECORD_INFO(SavedRecordList, SAVED_RECORD_LIST_MEMBERS)
namespace {

TEST(CodecForms, ATileSavesItsFourteenFlowRecordsInAllRecordListAndReadsThemOnce) {
    TileData tile;
    tile.OutForWorkRecord->insert_or_assign(12, 3.5f);
    tile.ComeForGoodsRecord->insert_or_assign(4, 1.0f);
    tile.OutForHotelRecord->insert_or_assign(900, 20.0f);
    // A null record must keep its place in the list: dropping it would shift the ones after it to
    // the wrong positions.
    tile.ComeForHotelRecord = FlowRecord::Null();
    const ByteBuffer bytes = EncodeRecord(tile);

    Decoded<SavedRecordList> saved = DecodeRecord<SavedRecordList>(bytes.view());
    ASSERT_TRUE(saved) << saved.error;
    // The order of GetAllRecordList is the order in the save, so position i in one must match
    // position i in the other.
    const auto records = tile.GetAllRecordList();
    ASSERT_EQ(saved.record->AllRecordList->size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ((*saved.record->AllRecordList)[i], *records[i]) << "record " << i;
    }
    // Index 12, the thirteenth place, belongs to ComeForHotelRecord, which was set to null above.
    EXPECT_TRUE((*saved.record->AllRecordList)[12].IsNull());

    // Read back, the list is left to its refill: the records themselves hold the flows.
    Decoded<TileData> back = DecodeRecord<TileData>(bytes.view());
    ASSERT_TRUE(back) << back.error;
    EXPECT_TRUE(back.record->AllRecordList->empty());
    EXPECT_EQ(back.record->OutForWorkRecord->value_or(12, 0.0f), 3.5f);
    EXPECT_EQ(back.record->OutForHotelRecord->value_or(900, 0.0f), 20.0f);
    // The decoded tile's list is empty, yet the bytes match, so encoding does not depend on the
    // list having been refilled first.
    EXPECT_EQ(ToVector(EncodeRecord(*back.record)), ToVector(bytes));
}

}  // namespace
}  // namespace veltrane::state
