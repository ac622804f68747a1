/*
 * Checks the binary map format from both sides: a map encodes to a known run of bytes, and those
 * bytes decode to an equal map. A decoding holds either a map or an error text, so tests look at
 * the map before they use it. Most refusals are made by cutting or overwriting the 80 example
 * bytes at fixed offsets, so a change to the example map moves those offsets too. Whether the
 * tiles fit the map's size is not judged here: the example has one tile at size 2 and decodes.
 */
#include "map/map_file.h"

#include "support/map_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace veltrane::map {
namespace {

// Spaces may stand between bytes but not inside a pair of digits, and a single digit left at the
// end is dropped. "02 0A" gives 2 and 10.
std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(std::uint8_t(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

MapFile ExampleMap() {
    // The version is left at its default, which has to be 2 for the example bytes to match.
    MapFile map;
    map.tiles.push_back({0, "Plain", "None", 0, 0, 0, 0});
    map.mapId = 1;
    map.mapName = "New Map";
    map.mapFileName = "";
    map.size = 2;
    map.plantCount = 1;
    return map;
}

// The header takes 8 bytes and the tile 31: 4 for the id, 6 and 5 for the two texts with their
// length bytes, 16 for four floats. The map's own fields therefore start at offset 39 and its name
// length at 43.
const std::vector<std::uint8_t> kExampleBytes = Hex(
    "02000000 01000000 "
    "00000000 05506C61696E 044E6F6E65 00000000000000000000000000000000 "
    "01000000 074E6577204D6170 00 02000000 01000000 0000000000000000000000000000000000000000");

TEST(MapFile, ExampleMapIsItsEightyBytesBothWays) {
    ASSERT_EQ(kExampleBytes.size(), 80u);
    EXPECT_EQ(EncodeMapFile(ExampleMap()), kExampleBytes);
    MapFileDecoding decoded = DecodeMapFile(kExampleBytes);
    ASSERT_TRUE(decoded.map) << decoded.error;
    EXPECT_EQ(*decoded.map, ExampleMap());
}

TEST(MapFile, WholeMapRoundTrips) {
    MapFile map = test::SeaMap(2, "System_Map2");
    map.tiles[5].terrainType = "Mountain4";
    map.tiles[6].resourceType = "Oil";
    map.mapName = "灯火湾";
    MapFileDecoding decoded = DecodeMapFile(EncodeMapFile(map));
    ASSERT_TRUE(decoded.map) << decoded.error;
    EXPECT_EQ(*decoded.map, map);
}

TEST(MapFile, MapWithoutTilesIsHeaderThenMapFields) {
    MapFile map = ExampleMap();
    map.tiles.clear();
    const std::vector<std::uint8_t> bytes = EncodeMapFile(map);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8), Hex("02000000 00000000"));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.end()),
              std::vector<std::uint8_t>(kExampleBytes.begin() + 39, kExampleBytes.end()));
}

TEST(MapFile, TwoHundredByteNameHasATwoByteLength) {
    MapFile map = ExampleMap();
    map.mapName.clear();
    for (int i = 0; i < 66; ++i) map.mapName += "湾";  // three bytes each
    map.mapName += "ab";
    ASSERT_EQ(map.mapName.size(), 200u);
    const std::vector<std::uint8_t> bytes = EncodeMapFile(map);
    // Lengths are written in groups of seven bits, lowest first, with the top bit set when another
    // group follows. 200 is 72 + 1 * 128, so the bytes are 72 + 128 = 0xC8 and then 0x01.
    EXPECT_EQ(bytes[43], 0xC8);
    EXPECT_EQ(bytes[44], 0x01);
    // The new name replaces the 7 bytes of "New Map", and its length takes one byte more.
    EXPECT_EQ(bytes.size(), 80u + 200 - 7 + 1);
    EXPECT_EQ(DecodeMapFile(bytes).map->mapName, map.mapName);
}

TEST(MapFile, VersionOneHasNoResourceCounts) {
    const std::vector<std::uint8_t> versionTwo = EncodeMapFile(ExampleMap());
    ASSERT_EQ(versionTwo.size(), 80u);
    // The three resource counts are the last 12 bytes and exist only from version 2 on. Integers
    // are stored lowest byte first, so changing byte 0 is enough to change the version.
    std::vector<std::uint8_t> bytes(versionTwo.begin(), versionTwo.end() - 12);
    bytes[0] = 1;
    MapFileDecoding decoded = DecodeMapFile(bytes);
    ASSERT_TRUE(decoded.map) << decoded.error;
    EXPECT_EQ(decoded.map->version, 1);
    EXPECT_EQ(decoded.map->plantCount, 1);
    EXPECT_EQ(decoded.map->oilCount, 0);

    bytes[0] = 2;  // the same bytes claiming version 2 lack twelve bytes
    decoded = DecodeMapFile(bytes);
    EXPECT_FALSE(decoded.map);
    EXPECT_NE(decoded.error.find("oil count"), std::string::npos) << decoded.error;
}

TEST(MapFile, BytesAfterTheLastFieldAreIgnored) {
    std::vector<std::uint8_t> bytes = kExampleBytes;
    bytes.insert(bytes.end(), {0xde, 0xad, 0xbe, 0xef});
    MapFileDecoding decoded = DecodeMapFile(bytes);
    ASSERT_TRUE(decoded.map) << decoded.error;
    EXPECT_EQ(*decoded.map, ExampleMap());
}

TEST(MapFile, EveryTruncationIsRefused) {
    MapFile map = test::SeaMap(0);
    map.tiles.resize(3);
    for (const std::vector<std::uint8_t>& whole : {kExampleBytes, EncodeMapFile(map)}) {
        // Each length short of the whole is tried, the empty file included, so the cut falls
        // inside every field once.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            MapFileDecoding decoded = DecodeMapFile(std::span(whole).first(length));
            EXPECT_FALSE(decoded.map) << "cut at " << length;
            EXPECT_FALSE(decoded.error.empty());
        }
    }
}

TEST(MapFile, CountsAndLengthsBeyondTheFileAreRefused) {
    struct Case {
        const char* name;
        std::size_t offset;  // where the bytes are overwritten
        const char* bytes;
        const char* reason;
    };
    // Two tiles pass the early count check, since 72 bytes remain; the second is then read out of
    // the map's fields and the data runs out later. Offset 12 is the terrain's length, after the
    // header and the id. FFFFFFFF07 is 2147483647, the largest int32, and fails only for want of
    // bytes, while 0F as the fifth group needs a 32nd bit and is malformed.
    const Case cases[] = {
        {"tile count of two billion", 4, "FFFFFF7F", "promises more tiles"},
        {"tile count one more than held", 4, "02000000", "cut off"},
        {"terrain longer than the file", 12, "7F", "longer than the bytes left"},
        {"terrain of the largest length", 12, "FFFFFFFF07", "longer than the bytes left"},
        {"length above the int32 range", 12, "FFFFFFFF0F", "malformed length"},
        {"length of six groups", 12, "FFFFFFFFFF", "malformed length"},
        {"map name longer than the file", 43, "FF7F", "longer than the bytes left"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = kExampleBytes;
        const std::vector<std::uint8_t> patch = Hex(c.bytes);
        std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(c.offset));
        MapFileDecoding decoded = DecodeMapFile(bytes);
        EXPECT_FALSE(decoded.map) << c.name;
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.name << ": " << decoded.error;
    }
}

TEST(MapFile, NegativeTileCountReadsAsNoTiles) {
    std::vector<std::uint8_t> bytes = EncodeMapFile(ExampleMap());
    // A count of -1 means that the map's fields follow the header directly, so the tile's 31 bytes
    // have to go as well.
    bytes.erase(bytes.begin() + 8, bytes.begin() + 39);
    const std::vector<std::uint8_t> minusOne = Hex("FFFFFFFF");
    std::copy(minusOne.begin(), minusOne.end(), bytes.begin() + 4);
    MapFileDecoding decoded = DecodeMapFile(bytes);
    ASSERT_TRUE(decoded.map) << decoded.error;
    EXPECT_TRUE(decoded.map->tiles.empty());
    EXPECT_EQ(decoded.map->mapName, "New Map");
}

TEST(MapFile, BadUtf8BecomesReplacementCharacters) {
    MapFile map = ExampleMap();
    // 0xFF can never occur in UTF-8, and 0xC3 needs a continuation byte that the bracket is not.
    // Each becomes one replacement character, while the bracket and the valid three-byte character
    // after it are kept.
    map.mapName = "A\xff\xc3(\xe6\xb9\xbe";
    MapFileDecoding decoded = DecodeMapFile(EncodeMapFile(map));
    ASSERT_TRUE(decoded.map) << decoded.error;
    EXPECT_EQ(decoded.map->mapName, "A\xef\xbf\xbd\xef\xbf\xbd(湾");
}

}  // namespace
}  // namespace veltrane::map
