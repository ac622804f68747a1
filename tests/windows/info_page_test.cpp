/*
 * Checks the model of the information page, the list of lines composed for one tile, without
 * opening a window. The fixture starts from a small map with a city hall; tests add a zone or a
 * building by command, adjust the state directly and pass the tile to InfoPageOf. Lines are looked
 * up by key, since what stands on the tile decides which ones appear.
 */
#include "construction/construction_fixture.h"
#include "construction/tile_commands.h"
#include "windows/info_page_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrane::windows {
namespace {

using construction::BuildCommand;
using construction::CityHallCommand;
using construction::ZoneCommand;

// Three rows of six equal tiles; the tests work in the middle row.
std::vector<std::string> Picture() { return {"......", "......", "......"}; }

class InfoPageTest : public ::testing::Test {
protected:
    // EXPECT is used because gtest's ASSERT macros return from the function and so cannot stand in
    // a constructor.
    InfoPageTest() : f(Picture()) { EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 1))), ""); }

    // Gives null when no line has the key, so tests assert the result before reading through it.
    // The pointer leads into page.lines and is good only while that page lives unchanged.
    const InfoLine* Line(const InfoPage& page, const std::string& key) {
        const auto found = std::find_if(page.lines.begin(), page.lines.end(), [&](const InfoLine& l) { return l.key == key; });
        return found == page.lines.end() ? nullptr : &*found;
    }
    construction::testing::ConstructionFixture f;
};

TEST_F(InfoPageTest, AnEmptyTileShowsItsWealthAttractionOnly) {
    const InfoPage page = InfoPageOf(f.context, f.Site(), f.At(3, 1));
    // This must end the test on failure, as front() on an empty list is undefined.
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.lines.front().key, "财富吸引力");
}

TEST_F(InfoPageTest, TheCityHallShowsItsLevelItsProtectionAndItsReport) {
    f.City().NowCityLevel = 2;
    const InfoPage page = InfoPageOf(f.context, f.Site(), f.At(0, 1));
    ASSERT_TRUE(Line(page, "市长评分保护"));
    EXPECT_EQ(Line(page, "市长评分保护")->value, "32");
    EXPECT_EQ(page.actionWindow, "ReportWindow");
    EXPECT_NE(page.header.find("#1"), std::string::npos) << page.header;
}

TEST_F(InfoPageTest, AZoneShowsItsDensityRingEvenAtZeroHappiness) {
    ASSERT_EQ(f.RefusalOf(ZoneCommand(f.Id(2, 1), "LowRes")), "");
    state::TileData& home = f.At(2, 1);
    home.Happiness = 0;
    home.MinSatisfactionRate = 19.5f;
    home.MinSatisfaction = "Jiankang";
    const InfoPage page = InfoPageOf(f.context, f.Site(), home);
    const InfoLine* density = Line(page, "最大密度");
    ASSERT_TRUE(density);
    EXPECT_TRUE(density->showRing);
    EXPECT_EQ(RingColourOf(density->ring), RingColour::Red);
    const InfoLine* need = Line(page, "最低满意度");
    ASSERT_TRUE(need);
    EXPECT_EQ(need->valueColour, "Red");
    // 19.5 is shown as 19%, with the fraction cut; rounding would give 20%.
    EXPECT_NE(need->value.find("19%"), std::string::npos) << need->value;
    ASSERT_TRUE(Line(page, f.Site().T("就业")));
}

TEST_F(InfoPageTest, ABuildingShowsItsUpkeepAndItsRunningState) {
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 1), "WaterPlant")), "");
    const InfoPage page = InfoPageOf(f.context, f.Site(), f.At(3, 1));
    ASSERT_TRUE(Line(page, f.Site().T("维护费")));
    const InfoLine* running = Line(page, f.Site().T("运行状态"));
    ASSERT_TRUE(running);
    EXPECT_EQ(running->value, f.Site().T("正常"));
    EXPECT_EQ(running->button, "GreenLightButton");
    EXPECT_EQ(page.lines.back().key, f.Site().T("地价"));
}

TEST(RingColour, ByItsFill) {
    // Each limit belongs to the colour above it: 24.9 is still red and 25 is orange, 75 starts
    // green and 100 dark green. Figures beyond 100 stay dark green.
    const std::pair<float, RingColour> cases[] = {{0, RingColour::Red},       {24.9f, RingColour::Red},
                                                  {25, RingColour::Orange},   {74, RingColour::Orange},
                                                  {75, RingColour::Green},    {99.9f, RingColour::Green},
                                                  {100, RingColour::DarkGreen}, {140, RingColour::DarkGreen}};
    for (const auto& [figure, colour] : cases) EXPECT_EQ(RingColourOf(figure), colour) << figure;
}

}  // namespace
}  // namespace veltrane::windows
