/*
 * Checks how MapTilesLinkTool::LoadFile fills an EffectRangeIDData with the ring table of a map.
 * For a grid with the default ids of its size it reads that size's resource, unless that table is
 * already installed; for a grid numbered differently it computes the rings. The tests watch three
 * things: the result message, the number of reads counted by Resources, and the table and origin
 * left in the range data. A failed load must leave the previous table and its origin in place.
 */
#include "map/map_tiles_link_tool.h"

#include "range_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace veltrane::map {
namespace {

using testing::ReadAsset;

std::vector<int32_t> Ids(std::span<const int32_t> ids) { return {ids.begin(), ids.end()}; }

// Serves the build's assets, counting the reads, with one resource optionally replaced.
struct Resources {
    int reads = 0;
    // A request for this name gets the replacement, which while unset stands for a missing
    // resource.
    std::string replacedName;
    std::optional<std::vector<std::byte>> replacement;

    ResourceBytes Fetch() {
        // The function holds a pointer to this object, so it must not outlive it. Changes to the
        // replacement fields take effect on the next read.
        return [this](const std::string& name) {
            ++reads;
            if (name == replacedName) return replacement;
            return ReadAsset(name);
        };
    }
};

class MapTilesLinkToolTest : public ::testing::Test {
protected:
    RangeTableLoad Load(int32_t size) { return MapTilesLinkTool::LoadFile(ranges_, size, TileGrid::ForSize(size), resources_.Fetch()); }

    // Kept across the loads of one test, which is what lets a test see whether a table was reused,
    // replaced or kept.
    EffectRangeIDData ranges_;
    Resources resources_;
};

TEST_F(MapTilesLinkToolTest, LoadsTheTableOfTheMapsSize) {
    const RangeTableLoad load = Load(2);
    EXPECT_TRUE(load.ok) << load.message;
    EXPECT_EQ(load.message, "加载文件成功，路径为TilesLinkMapData/Size2Data");
    EXPECT_EQ(ranges_.Origin().resourceSize, 2);
    // A ring lists its own tile first, then the others. Size 2 has columns of 17 tiles, so 603 -
    // 34 and 603 + 34 lie two columns away, and 586, 587, 620 and 621 stand in the columns beside
    // it.
    EXPECT_EQ(Ids(ranges_.ReturnGivenIDRangeID(603, 1)), (std::vector<int32_t>{603, 569, 586, 587, 620, 621, 637}));
    EXPECT_EQ(Ids(ranges_.ReturnGivenIDRangeID(0, 1)), (std::vector<int32_t>{0, 17, 34}));
}

TEST_F(MapTilesLinkToolTest, SmallSizesGetRingsOfTheirOwnCells) {
    struct Case {
        int32_t size;
        int32_t tiles;
        std::vector<int32_t> cornerRing;  // ring 1 of tile 0, the bottom-left corner
    };
    // The second id in each corner ring is the column height: 715 tiles are 55 columns of 13, and
    // 945 are 63 columns of 15.
    for (const Case& c : {Case{0, 715, {0, 13, 26}}, Case{1, 945, {0, 15, 30}}}) {
        const TileGrid grid = TileGrid::ForSize(c.size);
        ASSERT_TRUE(MapTilesLinkTool::LoadFile(ranges_, c.size, grid, resources_.Fetch()).ok);
        EXPECT_EQ(ranges_.Origin().resourceSize, c.size);
        EXPECT_EQ(ranges_.Table()->TileCount(), c.tiles);
        EXPECT_EQ(Ids(ranges_.ReturnGivenIDRangeID(0, 1)), c.cornerRing);
        const int32_t last = c.tiles - 1;
        EXPECT_EQ(ranges_.ReturnGivenIDRangeID(last, 5).size(), grid.FindNLoopsCorList(*grid.CellOf(last), 5).size());
    }
}

TEST_F(MapTilesLinkToolTest, TheSameSizeIsNotReadAgain) {
    ASSERT_TRUE(Load(2).ok);
    const int32_t* first = ranges_.ReturnGivenIDRangeID(603, 3).data();
    const RangeTableLoad again = Load(2);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.message, "地图大小没有改变，不加载");
    EXPECT_EQ(resources_.reads, 1);
    // The same address shows that the installed table was left alone, not replaced by an equal
    // one.
    EXPECT_EQ(ranges_.ReturnGivenIDRangeID(603, 3).data(), first);
}

TEST_F(MapTilesLinkToolTest, AnotherSizeReplacesTheWholeTable) {
    ASSERT_TRUE(Load(2).ok);
    ASSERT_TRUE(Load(3).ok);
    EXPECT_EQ(ranges_.Table()->TileCount(), 1701);
    // Id 1700 exists only in the larger table, since size 2 ends at 1206, so this fails if any
    // ring still came from the old one.
    for (int32_t ring = 1; ring <= kRingCount; ++ring) EXPECT_EQ(ranges_.ReturnGivenIDRangeID(1700, ring).front(), 1700);
    EXPECT_EQ(resources_.reads, 2);
}

TEST_F(MapTilesLinkToolTest, AMissingTableFailsAndTheNextGameTriesAgain) {
    ASSERT_TRUE(Load(2).ok);
    // The replacement stays unset, so reading this name finds nothing.
    resources_.replacedName = "TilesLinkMapData/Size3Data";
    const RangeTableLoad missing = Load(3);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "文件加载失败，路径为TilesLinkMapData/Size3Data");
    EXPECT_EQ(ranges_.Origin().resourceSize, 2) << "the previous table is kept";
    EXPECT_EQ(ranges_.Table()->TileCount(), 1207);

    resources_.replacedName.clear();
    // The failure left origin 2 behind, so size 3 is still seen as a change and is read again.
    EXPECT_TRUE(Load(3).ok);
    EXPECT_EQ(ranges_.Table()->TileCount(), 1701);
}

TEST_F(MapTilesLinkToolTest, ADamagedTableFailsWithItsReasonAndKeepsThePrevious) {
    ASSERT_TRUE(Load(2).ok);
    const std::vector<int32_t> before = Ids(ranges_.ReturnGivenIDRangeID(603, 2));
    std::vector<std::byte> cut = *ReadAsset("TilesLinkMapData/Size3Data");
    // Half the bytes end in section 4 because later rings are longer: an inner tile takes 69 words
    // in the first three sections, 63 in the fourth and 93 in the fifth.
    cut.resize(cut.size() / 2);
    resources_.replacedName = "TilesLinkMapData/Size3Data";
    resources_.replacement = cut;
    const RangeTableLoad load = Load(3);
    EXPECT_FALSE(load.ok);
    EXPECT_NE(load.message.find("文件加载失败，路径为TilesLinkMapData/Size3Data: the table ends inside section 4"),
              std::string::npos)
        << load.message;
    EXPECT_EQ(Ids(ranges_.ReturnGivenIDRangeID(603, 2)), before);
}

TEST_F(MapTilesLinkToolTest, AMapWithIdsOfItsOwnGetsRingsOfItsOwnTiles) {
    std::vector<GridTile> tiles = TileGrid::DefaultTiles(2);
    const auto count = static_cast<int32_t>(tiles.size());
    // Reverses the numbering while the cells stay put: 0 becomes 1206, 17 becomes 1189 and 34
    // becomes 1172.
    for (GridTile& tile : tiles) tile.id = count - 1 - tile.id;
    const TileGrid grid = *TileGrid::FromTiles(tiles).grid;
    const RangeTableLoad load = MapTilesLinkTool::LoadFile(ranges_, 2, grid, resources_.Fetch());
    EXPECT_TRUE(load.ok) << load.message;
    EXPECT_EQ(resources_.reads, 0);
    // No resource size is recorded for computed rings; otherwise the load below would take size 2
    // as unchanged and keep the reversed ids.
    EXPECT_EQ(ranges_.Origin().resourceSize, std::nullopt);
    // The corner cell (-35, -8) now carries id 1206; its ring 1 is its own neighbours'.
    EXPECT_EQ(Ids(ranges_.ReturnGivenIDRangeID(1206, 1)), (std::vector<int32_t>{1206, 1189, 1172}));

    EXPECT_TRUE(Load(2).ok);
    EXPECT_EQ(resources_.reads, 1) << "a computed table is not taken for the size's own";
}

TEST_F(MapTilesLinkToolTest, AMapWhoseIdsHaveGapsHasNoRings) {
    ASSERT_TRUE(Load(2).ok);
    std::vector<GridTile> tiles = TileGrid::DefaultTiles(2);
    // Still 1207 tiles, but id 1206 is gone and 5000 lies beyond the count, so the ids no longer
    // run without gaps.
    tiles.back().id = 5000;
    const RangeTableLoad load = MapTilesLinkTool::LoadFile(ranges_, 2, *TileGrid::FromTiles(tiles).grid, resources_.Fetch());
    EXPECT_FALSE(load.ok);
    EXPECT_NE(load.message.find("do not carry the ids 0 to 1206"), std::string::npos) << load.message;
    EXPECT_EQ(ranges_.Origin().resourceSize, 2);

    const RangeTableLoad empty = MapTilesLinkTool::LoadFile(ranges_, 2, *TileGrid::FromTiles({}).grid, resources_.Fetch());
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(ranges_.Table()->TileCount(), 1207);
}

TEST(EffectRangeIDData, RangeZeroIsEmptyAndOthersOutsideTheTableThrow) {
    EffectRangeIDData ranges;
    // Range 0 is answered before any table is needed, while range 1 without a table throws.
    EXPECT_TRUE(ranges.ReturnGivenIDRangeID(3, 0).empty());
    EXPECT_THROW(ranges.ReturnGivenIDRangeID(3, 1), std::out_of_range);

    ranges.Install(std::make_shared<const RangeTable>(*RangeTable::FromGrid(TileGrid::ForSize(2))), {2});
    EXPECT_TRUE(ranges.ReturnGivenIDRangeID(603, 0).empty());
    // A full ring holds 1 + 3 * r * (r + 1) tiles, which is 91 for r = 5. The calls below step
    // just outside each end of the ring and id ranges.
    EXPECT_EQ(ranges.ReturnGivenIDRangeID(603, 5).size(), 91u);
    EXPECT_THROW(ranges.ReturnGivenIDRangeID(603, 6), std::out_of_range);
    EXPECT_THROW(ranges.ReturnGivenIDRangeID(603, -1), std::out_of_range);
    EXPECT_THROW(ranges.ReturnGivenIDRangeID(1207, 1), std::out_of_range);
    EXPECT_THROW(ranges.ReturnGivenIDRangeID(-1, 1), std::out_of_range);
}

}  // namespace
}  // namespace veltrane::map
