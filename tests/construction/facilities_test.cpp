/*
 * Adds and removes facilities on tiles through commands and checks the refusals, the money taken
 * and the lists left behind. One route is the facility list, where a bureau on the city hall opens
 * the bus station for other tiles; the other is a terrain page, with its own research, questions
 * and prices for building and removing. The shared fixture lays one row of each terrain, founds
 * the city hall and forgets that charge, so the charges seen later belong to the test.
 */
#include "construction/facilities.h"
#include "construction/terrain_facilities.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"
#include "tables/facilities_static_data.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

class FacilitiesOnTiles : public ::testing::Test {
protected:
    // Rows are counted from the bottom string: y = 0 is sea, 1 seaside, 2 plain and 3 mountain.
    FacilitiesOnTiles() : f({"^^^^^^", "......", ",,,,,,", "~~~~~~"}) {
        f.City().Money = 1e9f;
        EXPECT_EQ(f.RefusalOf(CityHallCommand(gov())), "");
        f.fake.charges.clear();
    }
    int32_t gov() const { return f.Id(0, 2); }
    int32_t plain() const { return f.Id(3, 2); }
    // Keeps the stored order and the duplicates, which the slot and index checks depend on.
    std::vector<std::string> Names(int32_t id) {
        std::vector<std::string> names;
        for (const state::Text& name : f.ById(id).HaveFacilities.Get()) names.push_back(name.str());
        return names;
    }
    testing::ConstructionFixture f;
};

TEST_F(FacilitiesOnTiles, TheCityHallTakesBureausAndOtherTilesTransport) {
    const auto names = [](const std::vector<const tables::TableRecord*>& records) {
        // The views point into the table records, which must outlive the lists. Comparing vectors
        // also fixes the order in which the facilities are offered.
        std::vector<std::string_view> list;
        for (const auto* r : records) list.push_back(r->Text("Name"));
        return list;
    };
    EXPECT_EQ(names(Facilities::OfferedFacilities(f.ById(gov()))),
              (std::vector<std::string_view>{"Jiaoyuju", "Guotuziyuanju", "Jiaotongju", "Gonggongshiyeju"}));
    EXPECT_EQ(names(Facilities::OfferedFacilities(f.ById(plain()))),
              (std::vector<std::string_view>{"BusStation", "MetroStation", "Matou"}));
    EXPECT_EQ(names(Facilities::OfferedFacilities(f.At(3, 3))),
              (std::vector<std::string_view>{"BusStation", "MetroStation", "Tunnel", "Matou"}));
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(plain(), "Jiaoyuju")), "该地块不能建造这个设施");
}

TEST_F(FacilitiesOnTiles, ABusStationNeedsTheTransportBureauAndItsSlotsAndMoney) {
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(plain(), "BusStation")), "请先建设交通局(在市政厅的设施界面建造)");
    ASSERT_EQ(f.RefusalOf(AddFacilityCommand(gov(), "Jiaotongju")), "");
    EXPECT_TRUE(f.City().mapData->HaveJiaotongju);
    const float cost = tables::QuickFacilityData::Find("BusStation")->Float32("Cost");
    f.City().Money = cost - 1;
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(plain(), "BusStation")), "资金不足");
    f.City().Money = cost;
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(plain(), "BusStation")), "");
    EXPECT_EQ(f.City().Money, 0.0f);
    EXPECT_TRUE(f.City().HaveBusStation);
    f.City().Money = 1e9f;
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(plain(), "BusStation")), "");
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(plain(), "BusStation")), "");
    EXPECT_EQ(Names(plain()), (std::vector<std::string>{"BusStation", "BusStation", "BusStation"}));
    // Three stations fill this tile. With no money and no free slot the refusal names the slots,
    // so capacity is checked before money.
    f.City().Money = 0;
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(plain(), "BusStation")), "设施容量不足，请拆除不需要的设施");
}

TEST_F(FacilitiesOnTiles, ABureauIsOnePerMapUntilItIsRemoved) {
    ASSERT_EQ(f.RefusalOf(AddFacilityCommand(gov(), "Jiaoyuju")), "");
    // Run gives the whole refusal where RefusalOf gives a string, and the values are needed here:
    // the key keeps its placeholders and the number 1 travels beside it.
    const std::optional<game::Refusal> second = f.Run(AddFacilityCommand(gov(), "Jiaoyuju"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->alertKey, "全局只允许建造{MapUnique}个{FacilityName}");
    EXPECT_EQ(second->values.front(), (std::pair<std::string, std::string>{"{MapUnique}", "1"}));
    ASSERT_EQ(f.RefusalOf(RemoveFacilityCommand(gov(), 0)), "");
    // The bureau leaves the map's list as well as the tile's, and a new one is then allowed.
    EXPECT_TRUE(f.City().mapData->HaveFacilities->empty());
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(gov(), "Jiaoyuju")), "");
}

TEST_F(FacilitiesOnTiles, RemovalTakesTheEntryAtItsIndexOfTheTileNamedFreeOfCharge) {
    ASSERT_EQ(f.RefusalOf(AddFacilityCommand(gov(), "Jiaotongju")), "");
    for (const char* name : {"BusStation", "MetroStation", "BusStation"}) ASSERT_EQ(f.RefusalOf(AddFacilityCommand(plain(), name)), "");
    // Building was paid for, so the record is emptied before the free removals.
    f.fake.charges.clear();
    // Index 2 is the second bus station. Afterwards the list has entries 0 and 1, so the same
    // index is refused, as is index 0 on a tile with no facilities.
    ASSERT_EQ(f.RefusalOf(RemoveFacilityCommand(plain(), 2)), "");
    EXPECT_EQ(Names(plain()), (std::vector<std::string>{"BusStation", "MetroStation"}));
    EXPECT_EQ(f.RefusalOf(RemoveFacilityCommand(plain(), 2)), "该地块没有这个设施");
    EXPECT_EQ(f.RefusalOf(RemoveFacilityCommand(f.Id(4, 2), 0)), "该地块没有这个设施");
    EXPECT_TRUE(f.fake.charges.empty());
    // The bureau's removal ends the station rule.
    ASSERT_EQ(f.RefusalOf(RemoveFacilityCommand(gov(), 0)), "");
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(plain(), "BusStation")), "请先建设交通局(在市政厅的设施界面建造)");
}

TEST_F(FacilitiesOnTiles, TheDeveloperSwitchMakesFacilitiesFree) {
    f.settings.FacilityFree_V2 = true;
    f.City().Money = 0;
    EXPECT_EQ(f.RefusalOf(AddFacilityCommand(gov(), "Jiaoyuju")), "");
    EXPECT_TRUE(f.fake.charges.empty());
}

struct PageCase {
    const char* facility;
    int x, y;
    // Kept apart from the facility because the buoy's page opens with the "Matou" research.
    const char* research;
};

class TerrainPages : public FacilitiesOnTiles, public ::testing::WithParamInterface<PageCase> {};

TEST_P(TerrainPages, APageChargesWhatItsQuestionNamesOnceItsResearchIsDone) {
    const PageCase& c = GetParam();
    const int32_t tile = f.Id(c.x, c.y);
    // The result is used unchecked, so a case must name a facility that has a page.
    const TerrainFacilities::Page& page = *TerrainFacilities::FindPage(c.facility);
    // While the research is missing, the refusal is the page's own locked question. The flag true
    // asks to build, false to remove.
    EXPECT_EQ(f.RefusalOf(TerrainFacilityCommand(tile, c.facility, true)), std::string(page.lockedQuestion));
    f.fake.finishedResearch.insert(c.research);
    f.City().Money = page.buildPrice - 1;
    EXPECT_EQ(f.RefusalOf(TerrainFacilityCommand(tile, c.facility, true)), "资金不足");
    f.City().Money = page.buildPrice;
    ASSERT_EQ(f.RefusalOf(TerrainFacilityCommand(tile, c.facility, true)), "");
    EXPECT_EQ(f.City().Money, 0.0f);
    EXPECT_EQ(Names(tile), std::vector<std::string>{c.facility});
    // Removal is offered even without the research, for its own price.
    f.fake.finishedResearch.clear();
    f.City().Money = page.removePrice;
    ASSERT_EQ(f.RefusalOf(TerrainFacilityCommand(tile, c.facility, false)), "");
    EXPECT_EQ(f.City().Money, 0.0f);
    EXPECT_TRUE(Names(tile).empty());
    // The amount named in each question is the amount charged.
    const std::string build = TerrainFacilities::FindPage(c.facility)->buildQuestion.data();
    const std::string remove = TerrainFacilities::FindPage(c.facility)->removeQuestion.data();
    // Prices are worded in units of 10,000: a price of 500,000 would have to appear as "50万".
    EXPECT_NE(build.find(std::to_string(static_cast<int>(page.buildPrice / 10000)) + "万"), std::string::npos);
    EXPECT_NE(remove.find(std::to_string(static_cast<int>(page.removePrice / 10000)) + "万"), std::string::npos);
}

// The facility names become the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TerrainPages,
                         ::testing::Values(PageCase{"Matou", 3, 1, "Matou"}, PageCase{"Buoy", 3, 0, "Matou"},
                                           PageCase{"Tunnel", 3, 3, "Tunnel"}),
                         [](const auto& info) { return std::string(info.param.facility); });

TEST_F(FacilitiesOnTiles, TerrainPagesBelongToTheirTerrain) {
    f.fake.finishedResearch.insert("Matou");
    EXPECT_EQ(f.RefusalOf(TerrainFacilityCommand(plain(), "Matou", true)), "地形错误");
    // The tunnel's research is not done either, so the terrain is checked before the research.
    EXPECT_EQ(f.RefusalOf(TerrainFacilityCommand(f.Id(3, 0), "Tunnel", true)), "地形错误");
}

TEST_F(FacilitiesOnTiles, TheBuoyIsBuiltOnceThePierResearchIsDone) {
    f.City().Money = 1e9f;
    // Here the buoy is a building placed by BuildCommand, not a page, yet the same research opens
    // it.
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 0), "Buoy")), "该建筑需要在研究所里研究对应的超级工程");
    f.fake.finishedResearch.insert("Matou");
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 0), "Buoy")), "");
}

}  // namespace
}  // namespace veltrane::construction
