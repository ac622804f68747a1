/*
 * Checks MapTool's two searches: the flood fill that gathers connected cells and the lookup of the
 * tile nearest to a position. The fill takes neighbours from a TileGrid but terrain from a
 * MapData, so the two may disagree about which tiles exist. Its results are read from the returned
 * cells and from the tool's OpenNode, CloseNode and TraceLines. Most fill tests compare small text
 * pictures, where the bottom line is row 0.
 */
#include "city_fixture.h"
#include "map/map_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::map::testing {
namespace {

using Picture = std::vector<std::string>;

// Each test gets a fresh tool, but several calls within one test share it, so the tests also show
// that a fill starts clean.
class Fill : public ::testing::Test {
protected:
    // The fill from a cell of the fixture, shown as the fixture's picture.
    Picture Region(FixtureCity& f, Cell start, bool checkMapFinish) {
        const std::vector<Cell>& cells =
            tool.ReturnLianxuCor(f.grid->Grid(), start, *f.city.mapData, checkMapFinish, false);
        // The picture made from the ids shows neither order nor repeats, so both are checked here
        // before it is drawn.
        EXPECT_EQ(cells.front(), start);
        std::vector<int32_t> ids;
        for (const Cell cell : cells) ids.push_back(f.Id(cell.x, cell.y));
        EXPECT_EQ(Sorted(ids).size(), cells.size()) << "a cell found twice";
        return f.Picture(ids);
    }

    MapTool tool;
};

TEST_F(Fill, ANewMapIsOneSeaFoundWholeWithOneExpansionATile) {
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        const TileGrid grid = TileGrid::ForSize(size);
        state::MapData map;
        map.TileDataListInit(size);
        const Cell start{3, -2};
        const std::vector<Cell>& cells = tool.ReturnLianxuCor(grid, start, map, false, false);
        const std::string count = std::to_string(grid.TileCount());
        EXPECT_EQ(cells.size(), grid.TileCount()) << size;
        EXPECT_EQ(cells.front(), start);
        EXPECT_TRUE(tool.OpenNode.empty());
        EXPECT_EQ(tool.CloseNode.size(), grid.TileCount());
        // The list is compared whole on every pass of the loop, so a call must drop the lines of
        // the one before. The first number is the count of expansions and the second that of cells
        // found; they are equal when each tile is expanded once.
        EXPECT_EQ(tool.TraceLines, (std::vector<std::string>{"开始进行连续地块检测,CheckMapFinish模式是False",
                                                          "检测完毕，次数" + count + "次，检测到连续地块的数量为" + count}))
            << size;
    }
}

// Neighbours lie two columns apart on a line and one column apart on a line and the line above
// (even columns) or below (odd columns): two columns of another terrain keep regions apart.
TEST_F(Fill, PlainModeKeepsToTheExactTerrainOfTheStart) {
    FixtureCity f(Picture{
        "~~~~~~~~~~",
        "~~^^^^^^~~",
        "~~^^^^^^~~",
        "~~~~~~~~~~",
    });
    // Row 2 is the second line from the top, so this makes the gap in the middle of the first
    // expected picture. The fill goes round it.
    f.At(4, 2).TerrainType = "Mountain1";
    EXPECT_EQ(Region(f, {3, 1}, false), (Picture{
                                            "----------",
                                            "--^^-^^^--",
                                            "--^^^^^^--",
                                            "----------",
                                        }))
        << "Mountain1 is not Mountain3";
    EXPECT_EQ(Region(f, {0, 0}, false), (Picture{
                                            "~~~~~~~~~~",
                                            "~~------~~",
                                            "~~------~~",
                                            "~~~~~~~~~~",
                                        }));
}

TEST_F(Fill, CheckMapFinishTakesEveryConnectedCellThatIsNotNone) {
    // Columns 4 and 5 hold "None" from top to bottom. Crossing from column 3 to column 6 would
    // take a step of three columns, and a neighbour is at most two away, so the left and right
    // groups stay apart.
    FixtureCity f(Picture{
        "############",
        "#~~.##^^^.##",
        "#..~##^..~##",
        "############",
    });
    // The start is on one terrain, yet the region takes in the other one beside it: in this mode
    // only "None" stops the fill.
    EXPECT_EQ(Region(f, {1, 1}, true), (Picture{
                                           "------------",
                                           "-~~.--------",
                                           "-..~--------",
                                           "------------",
                                       }));
    // A start on "None" counts every terrain as its own.
    EXPECT_EQ(Region(f, {0, 0}, true), (Picture{
                                           "############",
                                           "#~~.##^^^.##",
                                           "#..~##^..~##",
                                           "############",
                                       }));
    // Without it, "None" alone: the cell at the left end of the second line touches no other.
    EXPECT_EQ(Region(f, {0, 0}, false), (Picture{
                                            "############",
                                            "#---##----##",
                                            "----##----##",
                                            "############",
                                        }));
}

TEST_F(Fill, CellsWithoutATileEndTheRegionAndAStartOffTheMapIsItsOwnRegion) {
    const TileGrid grid = TileGrid::ForSize(0);
    state::MapData map;
    map.TileDataListInit(0);
    // The edited map lacks the columns 0 and 1: the fill stops at them instead of failing.
    std::erase_if(*map.TileDataList, [](const state::Ref<state::TileData>& tile) {
        return tile->CorX == 0.0f || tile->CorX == 1.0f;
    });
    map.GeneraQuickData();
    const std::vector<Cell>& left = tool.ReturnLianxuCor(grid, {-5, 0}, map, false, false);
    // Size 0 has columns -27 to 27 of 13 cells each. With two columns gone, column -1 cannot reach
    // column 2, which leaves the 27 columns on the left.
    EXPECT_EQ(left.size(), 27u * 13u);
    EXPECT_TRUE(std::ranges::none_of(left, [](Cell c) { return c.x >= 0; }));

    const std::vector<Cell>& outside = tool.ReturnLianxuCor(grid, {500, 500}, map, true, false);
    // The start is put in the result without a check that it has a tile, and it is expanded once,
    // finding nothing.
    EXPECT_EQ(outside, (std::vector<Cell>{Cell{500, 500}}));
    EXPECT_EQ(tool.TraceLines.back(), "检测完毕，次数1次，检测到连续地块的数量为1");
}

TEST_F(Fill, StopsAfterItsLimitOfExpansionsOnAMapLargerThanTheGamesMaps) {
    std::vector<GridTile> tiles;
    state::MapData map;
    map.TileDataList->clear();
    // 80 * 70 gives 5600 tiles, more than the 5000 expansions one fill may make. Grid and map data
    // are filled in the same loop so that they agree on cells and ids.
    for (int32_t x = 0; x < 80; ++x) {
        for (int32_t y = 0; y < 70; ++y) {
            tiles.push_back({static_cast<int32_t>(tiles.size()), {x, y}});
            auto tile = std::make_shared<state::TileData>();
            tile->ID = tiles.back().id;
            tile->CorX = static_cast<float>(x);
            tile->CorY = static_cast<float>(y);
            map.TileDataList->push_back(tile);
        }
    }
    TileGridBuild built = TileGrid::FromTiles(tiles);
    ASSERT_TRUE(built.grid) << built.error;
    map.GeneraQuickData();
    const std::vector<Cell>& cells = tool.ReturnLianxuCor(*built.grid, {40, 35}, map, false, false);
    // Cells are counted when found, not when expanded, so the result passes 5000 while the
    // frontier still waits in OpenNode. A region cut off by the limit is therefore incomplete.
    EXPECT_GT(cells.size(), 5000u);
    EXPECT_LT(cells.size(), tiles.size());
    EXPECT_FALSE(tool.OpenNode.empty());
    EXPECT_EQ(tool.TraceLines.back(), "检测完毕，次数5000次，检测到连续地块的数量为" + std::to_string(cells.size()));
}

TEST(NearestTile, TheNearestOfAnyTerrainAndTheEarlierOfTwoAtTheSameDistance) {
    state::MapData map;
    map.TileDataListInit(0);
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        // Compares references, so the very tile of the map must come back, not an equal copy.
        EXPECT_EQ(MapTool::ReturnNearestPlainTileData(map, tile->PosX, tile->PosY, 0.0f), tile);
    }
    const state::Ref<state::TileData> origin = map.ReturnTileByXY(std::vector<int32_t>{0, 0});
    const state::Ref<state::TileData> east = map.ReturnTileByXY(std::vector<int32_t>{2, 0});
    // Makes the tie below also prove that terrain has no say: a "None" tile can still be the
    // nearest.
    origin->TerrainType = "None";
    // Halfway between two cells of a row; the cells of the odd column between them lie farther.
    EXPECT_EQ(MapTool::ReturnNearestPlainTileData(map, XGap, 0.0f, 0.0f), origin);
    // With the list reversed, the same tie goes to the other tile. On equal distance the first in
    // list order is kept, so reordering the list changes results.
    std::ranges::reverse(*map.TileDataList);
    EXPECT_EQ(MapTool::ReturnNearestPlainTileData(map, XGap, 0.0f, 0.0f), east);
    // Height counts in the distance but changes no order.
    EXPECT_EQ(MapTool::ReturnNearestPlainTileData(map, XGap * 2, 0.0f, 5.0f), east);
}

TEST(NearestTile, NoTileGivesANewDefaultTileOutsideTheMap) {
    state::MapData empty;
    empty.TileDataList->clear();
    const state::Ref<state::TileData> none = MapTool::ReturnNearestPlainTileData(empty, 1.0f, 2.0f, 0.0f);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->TerrainType, "Sea");
    // The caller gets a usable tile instead of null, but it is a default one that belongs to no
    // map, so changes to it would not reach the map.
    EXPECT_EQ(none->ID, state::TileData().ID);

    state::MapData map;
    map.TileDataListInit(0);
    // Every comparison with NaN is false, so no tile can count as nearer. A point 2e8 away is
    // likewise expected to be near nothing, even though the map has tiles.
    for (const float far : {2e8f, std::nanf("")}) {
        const state::Ref<state::TileData> found = MapTool::ReturnNearestPlainTileData(map, far, 0.0f, 0.0f);
        EXPECT_TRUE(std::ranges::find(*map.TileDataList, found) == map.TileDataList->end()) << far;
    }
}

}  // namespace
}  // namespace veltrane::map::testing
