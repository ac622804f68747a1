/*
 * Checks how stations whose served tiles name each other become lines, when those lines show, and
 * which border and icons suit a tile. The tests with a city edit its tile records directly, call
 * RebuildLines or ShowFor by hand and then read the resulting lists and flags. RebuildLines works
 * from the whole map and clears the need to draw, while ShowFor picks what is visible from a data
 * view name and an optional previewed tile.
 */
#include "engine/object.h"
#include "view/city_view.h"
#include "viewed_city.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrane::view {
namespace {

class StationLines : public ::testing::Test {
protected:
    StationLines() : city(testing::ZonedCity(2, 3)) { EXPECT_TRUE(city.built); }
    // A station on the tile serving the listed tiles.
    void Station(int32_t id, const char* type, std::vector<int32_t> served) {
        // Only the record changes here, so lines appear or go at the next RebuildLines, not at
        // this call.
        state::TileData& tile = city.Tile(id);
        tile.BlockType = type;
        tile.IsClose = false;
        tile.IsBlueprint = false;
        tile.CanReachTilesID_Origin = std::move(served);
    }
    // Sorted so that the comparisons do not depend on the order in which the lines were built.
    std::vector<std::string> Names(const std::vector<PublicLine_FatherNode::Line>& lines) {
        std::vector<std::string> names;
        for (const auto& line : lines) names.push_back(line.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    PublicLine_FatherNode& Lines() { return city.View().PublicLines(); }

    testing::ViewedCity city;
};

TEST_F(StationLines, StationsOfAFamilyThatServeEachOtherAreLinkedOnce) {
    Station(600, "BusStop", {600, 601, 602, 603});
    Station(602, "SubwayStation", {600, 602});
    Station(603, "LogisTransSta", {600, 603, 604});
    Station(604, "LogisTransSta", {603});
    Station(605, "BusStop", {600});
    city.Tile(605).IsBlueprint = true;
    EXPECT_TRUE(Lines().IsNeedDrawLine);
    Lines().RebuildLines(*city.run.City().mapData);
    EXPECT_FALSE(Lines().IsNeedDrawLine);
    EXPECT_EQ(Names(Lines().Content()), (std::vector<std::string>{"600_602"}));
    EXPECT_EQ(Names(Lines().TruckContent()), (std::vector<std::string>{"603_604"}));
    // The pair is stored under 600 with 602 as its one partner; 603 is missing although 600 serves
    // it.
    EXPECT_EQ(Lines().PublicLine_Dic.at(600), (std::vector<int32_t>{602}));
    EXPECT_EQ(PublicLine_FatherNode::ReturnLineName(12, -3), "12_-3");
    // A station that goes takes its line with it.
    city.Tile(602).BlockType = "none";
    Lines().RebuildLines(*city.run.City().mapData);
    EXPECT_TRUE(Lines().Content().empty());
}

TEST_F(StationLines, TheContentsShowWithTheirDataViewAndThePlacedStationsLines) {
    Station(600, "BusStop", {600, 601});
    Station(601, "BusStop", {600, 601});
    const state::MapData& map = *city.run.City().mapData;
    Lines().RebuildLines(map);
    Lines().ShowFor("PassengerTraffic", nullptr, "", map);
    EXPECT_TRUE(Lines().ContentShown());
    EXPECT_FALSE(Lines().TruckContentShown());
    // The preview is a copy, so the map's own tile 602 stays as it was. Its reach names 600 and
    // 601, which are stations, and 603, which the test never makes one, hence two lines and not
    // three. Neither 600 nor 601 lists 602, so a preview's line needs service in one direction
    // only.
    state::TileData preview = city.Tile(602);
    preview.CanReachTilesID_Origin = std::vector<int32_t>{600, 601, 603};
    Lines().ShowFor("LandPrice", &preview, "SubwayStation", map);
    EXPECT_FALSE(Lines().ContentShown());
    EXPECT_TRUE(Lines().TempContentShown());
    EXPECT_EQ(Names(Lines().TempContent()), (std::vector<std::string>{"602_600", "602_601"}));
    Lines().ShowFor("", nullptr, "", map);
    EXPECT_FALSE(Lines().TempContentShown());
}

TEST_F(StationLines, TheReachQueueAsksForTheLinesAgain) {
    // Rebuilding first clears the flag, so the true read below can only come from
    // RedrawPublicLines.
    Lines().RebuildLines(*city.run.City().mapData);
    city.View().RedrawPublicLines();
    EXPECT_TRUE(Lines().IsNeedDrawLine);
}

TEST(IdleOverlays, TheBorderAndTheEducationIconsThatSuitATile) {
    const std::pair<std::string_view, BigBorder> borders[] = {
        {"BusStop", BigBorder::Passenger}, {"SubwayStation", BigBorder::Passenger}, {"Res", BigBorder::Passenger},
        {"LogisTransSta", BigBorder::Freight}, {"Man", BigBorder::Freight}, {"Com", BigBorder::None}};
    for (const auto& [type, border] : borders) EXPECT_EQ(BigBorderFor(type), border) << type;
    // Either pair is enough when its flag is set and its type is Res; the last case sets both
    // flags with no Res and must fail.
    EXPECT_TRUE(EduIconFatherNodeClass::Shown(true, "Res", false, ""));
    EXPECT_TRUE(EduIconFatherNodeClass::Shown(false, "", true, "Res"));
    EXPECT_FALSE(EduIconFatherNodeClass::Shown(true, "Com", true, "Man"));
}

TEST_F(StationLines, TheReachBorderOfAHomeIsItsReach) {
    BigBorderFatherNodeManager& borders = city.View().BigBorders();
    state::TileData& home = city.Tile(600);
    home.BlockType = "Res";
    borders.ShowFor(&home, "Res");
    EXPECT_TRUE(borders.Content->ActiveSelf());
    EXPECT_TRUE(borders.PassengerBigBorder->ActiveSelf());
    EXPECT_FALSE(borders.FreightBigBorder->ActiveSelf());
    EXPECT_EQ(borders.LastPreviewTileID, 600);
    EXPECT_FALSE(borders.Bordered().empty());
    // The reach takes in the home's own tile as well.
    EXPECT_NE(std::find(borders.Bordered().begin(), borders.Bordered().end(), 600), borders.Bordered().end());
    borders.ShowFor(nullptr, "");
    EXPECT_FALSE(borders.Content->ActiveSelf());
}

}  // namespace
}  // namespace veltrane::view
