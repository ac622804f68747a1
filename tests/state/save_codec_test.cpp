/*
 * Takes whole cities through the save format in both directions. EncodeCity and DecodeCity handle
 * the bare MessagePack content, while EncodeSave and DecodeSave handle the gzip file around it.
 * One test reads a file with the separate msgpack library, so that an error made alike by the
 * encoder and the decoder cannot hide. Others compare re-encoded bytes, check which tile objects a
 * loaded map refers to, and feed in hand-written content. DecodeRecord is used where the record
 * rules are wanted without the checks made on opening a city.
 */
#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <string>

#include "codec_test_support.h"
#include "state/gzip.h"
#include "state/save_codec.h"

namespace veltrane::state {
namespace {

using testing::Append;
using testing::Bytes;
using testing::Str;
using testing::ToVector;

// Fills the map and records the same size in MapSize, keeping the two in agreement. The tests
// below expect 715 tiles for size 0 and 2375 for size 4.
GameData NewCity(int32_t size) {
    GameData city;
    city.mapData->TileDataListInit(size);
    city.MapSize = size;
    return city;
}

// Returns the keys in the order they were written. The argument must already be known to be a map,
// because the union member is read without a type check; a key that is not text makes the
// conversion throw.
std::vector<std::string> KeysOf(const msgpack::object& map) {
    std::vector<std::string> keys;
    for (uint32_t i = 0; i < map.via.map.size; ++i) keys.push_back(map.via.map.ptr[i].key.as<std::string>());
    return keys;
}

// Collects the names in the order ForEachField visits them, so that comparing with KeysOf checks
// order and completeness at once.
template <Record R>
std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    ForEachField<R>([&](const auto& field) { names.emplace_back(field.name); });
    return names;
}

// Returns the first match, or throws, which fails the calling test. The reference points into
// memory owned by the unpacked handle and is valid only as long as that handle lives.
const msgpack::object& ValueOf(const msgpack::object& map, const std::string& key) {
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        if (map.via.map.ptr[i].key.as<std::string>() == key) return map.via.map.ptr[i].val;
    }
    throw std::runtime_error("no key " + key);
}

TEST(SaveCodec, ALargeNewCityIsPlainMessagePackToAnotherReader) {
    ByteBuffer file = EncodeSave(NewCity(4));
    Gunzipped content = GzipDecompress(file.view(), kMaxSaveContentBytes);
    ASSERT_TRUE(content.error.empty()) << content.error;

    // The handle owns the whole object tree, so it has to outlive root, map, tiles and every
    // reference taken from them.
    msgpack::object_handle handle =
        msgpack::unpack(reinterpret_cast<const char*>(content.data.data()), content.data.size());
    const msgpack::object& root = handle.get();
    ASSERT_EQ(root.type, msgpack::type::MAP);
    EXPECT_EQ(KeysOf(root), MemberNames<GameData>());
    // The starting money is a whole number, yet it has to be written as a 32-bit float and not
    // shortened to an integer.
    EXPECT_EQ(ValueOf(root, "Money").type, msgpack::type::FLOAT32);
    EXPECT_EQ(ValueOf(root, "CityName").as<std::string>(), "新城市");

    const msgpack::object& map = ValueOf(root, "mapData");
    EXPECT_EQ(KeysOf(map), MemberNames<MapData>());
    const msgpack::object& tiles = ValueOf(map, "TileDataList");
    // The type is asserted before via.array is read, since reading the wrong union member would
    // give a meaningless size.
    ASSERT_EQ(tiles.type, msgpack::type::ARRAY);
    ASSERT_EQ(tiles.via.array.size, 2375u);
    const std::vector<std::string> tileNames = MemberNames<TileData>();
    // Every tile is checked for its key count and for an ID equal to its position. The full list
    // of names is compared on the first tile only.
    for (uint32_t i = 0; i < tiles.via.array.size; ++i) {
        const msgpack::object& tile = tiles.via.array.ptr[i];
        ASSERT_EQ(tile.via.map.size, 257u);
        ASSERT_EQ(ValueOf(tile, "ID").as<int32_t>(), int32_t(i));
    }
    EXPECT_EQ(KeysOf(tiles.via.array.ptr[0]), tileNames);
    EXPECT_EQ(ValueOf(map, "ID_To_TileData").via.map.size, 2375u) << "the lookups are written in full";
}

TEST(SaveCodec, ASavedCityReadsBackAndWritesTheSameBytes) {
    GameData city = NewCity(1);
    // These edits put different shapes into the content: a record inside a list, a null
    // collection, a null text, a filled map of numbers and, through the sort, the land-price
    // order.
    city.ListEventData->push_back(std::make_shared<EventData>());
    city.WaitforAddEventData.SetNull();
    city.DisplayName = Text::Null();
    (*city.mapData->TileDataList)[3]->OutForWorkRecord->insert_or_assign(4, 12.5f);
    city.mapData->TileLandPriceSort();
    ByteBuffer first = EncodeCity(city);
    Decoded<GameData> loaded = DecodeCity(first.view());
    ASSERT_TRUE(loaded) << loaded.error;
    // Comparing encoded bytes covers the whole record without comparing it member by member. It
    // would not notice a null written as an empty value, because both encodings would then agree,
    // so the null members are checked separately.
    EXPECT_EQ(ToVector(EncodeCity(*loaded.record)), ToVector(first));
    EXPECT_TRUE(loaded.record->WaitforAddEventData.IsNull());
    EXPECT_TRUE(loaded.record->DisplayName.IsNull());

    // The second trip goes through the gzip file. The comparison is made on the content again, so
    // it does not depend on how the compressor lays out its output.
    Decoded<GameData> from_file = DecodeSave(EncodeSave(*loaded.record).view());
    ASSERT_TRUE(from_file) << from_file.error;
    EXPECT_EQ(ToVector(EncodeCity(*from_file.record)), ToVector(first));
}

// A save repeats each tile in the lookups and the land-price order; read back, a repeat with
// the bytes of the listed tile is that tile, and only one that differs is a copy of its own.
TEST(SaveCodec, LoadedLookupsHoldTheListedTilesAndOnlyDifferingRepeatsAreCopies) {
    GameData city = NewCity(0);
    MapData& saved = *city.mapData;
    saved.TileLandPriceSort();
    // A lookup that went stale before the save: its tile 7 is another object, changed since.
    auto stale = std::make_shared<TileData>(*saved.ReturnTileByID(7));
    // The changed BlockType is what makes this object a copy of its own after loading. Left equal
    // to the listed tile, it would have the same bytes and be resolved to tiles[7].
    stale->BlockType = "Res";
    saved.ID_To_TileData->insert_or_assign(7, stale);
    ByteBuffer file = EncodeSave(city);

    Decoded<GameData> loaded = DecodeSave(file.view());
    ASSERT_TRUE(loaded) << loaded.error;
    MapData& map = *loaded.record->mapData;
    const auto& tiles = *map.TileDataList;
    ASSERT_EQ(tiles.size(), 715u);
    EXPECT_EQ(map.ReturnTileByID(5), tiles[5]);
    EXPECT_EQ(*map.Cor_To_TileData->find(MapData::GridKey(tiles[9]->CorX, tiles[9]->CorY)), tiles[9]);
    // Each sorted entry is matched to the listed tile through its ID, which works because a tile's
    // ID is its index in the list.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ((*map.LandPrice_SortedTiles)[i], tiles[static_cast<std::size_t>((*map.LandPrice_SortedTiles)[i]->ID)]);
    }
    const Ref<TileData> copy = map.ReturnTileByID(7);
    EXPECT_NE(copy, tiles[7]);
    EXPECT_EQ(copy->BlockType, "Res");
    EXPECT_EQ(tiles[7]->BlockType, "none");
    // The stale copy is written out again as it was, so loading and saving does not silently
    // repair the lookup.
    EXPECT_EQ(ToVector(EncodeCity(*loaded.record)), ToVector(EncodeCity(city)));

    // Rebuilding the lookups from the list drops the stale copy. It has to come last, since the
    // checks above need that copy to be present.
    map.GeneraQuickData();
    EXPECT_EQ(map.ReturnTileByID(7), tiles[7]);
}

TEST(SaveCodec, ExtraMissingAndReorderedKeysLoadAsTheyShould) {
    // A city map with one key of a later version, the money key missing, and the date
    // before the pause flag.
    std::vector<uint8_t> content{0x84};
    // The header 0x84 promises four keys, so it must change whenever a key is added or removed
    // here.
    Append(content, Str("Date"));
    // 0x43480000 is the 32-bit float 200.
    Append(content, Bytes({0xCA, 0x43, 0x48, 0x00, 0x00}));
    Append(content, Str("FromALaterVersion"));
    // The unknown value is the map {"a": [], "b": nil}, which has to be skipped as a whole for
    // GamePause to be found next.
    Append(content, Bytes({0x82, 0xA1, 'a', 0x90, 0xA1, 'b', 0xC0}));
    Append(content, Str("GamePause"));
    Append(content, Bytes({0xC2}));
    Append(content, Str("CityName"));
    Append(content, Str("Quillmoor"));
    Decoded<GameData> loaded = DecodeRecord<GameData>(content);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.record->Date, 200);
    EXPECT_FALSE(loaded.record->GamePause);
    EXPECT_EQ(loaded.record->CityName, "Quillmoor");
    EXPECT_EQ(loaded.record->Money, 2000000) << "a missing key keeps the constructor value";
    EXPECT_TRUE(loaded.record->mapData);
    // A city without the tiles of its map is no city to open, whatever else it holds.
    Decoded<GameData> opened = DecodeSave(GzipCompress(content, 6).view());
    // With no mapData key the constructor's map stays, and it has no tiles. DecodeRecord accepts
    // that, while DecodeSave also checks the tile count and refuses.
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("the map holds 0 tiles"), std::string::npos) << opened.error;
}

TEST(SaveCodec, ASaveOfNilIsNoCity) {
    // The gzip layer is intact and the content is valid MessagePack, so the refusal must come from
    // the missing record itself.
    ByteBuffer file = GzipCompress(Bytes({0xC0}), 6);
    Decoded<GameData> loaded = DecodeSave(file.view());
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(loaded.error.empty());
}

}  // namespace
}  // namespace veltrane::state
