/*
 * Checks how districts form, grow and vanish when RangeManager::Update searches the map. Lay
 * writes a row of tiles straight into the city, Update runs the search, and the tests then read
 * the district list, the tiles' effects, the names, the notices and the recorded icon calls.
 * Several tests search twice on one city, clearing the notices or icon calls in between where only
 * the second run's should count. One test reaches the search through a build command instead, and
 * the last looks only at RangeManager's lookups.
 */
#include "construction/range_manager.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"
#include "state/text_lists.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

using testing::ConstructionFixture;

// One row of tiles described by characters: c a low commercial zone with shops, e one without,
// m a middle one with shops, h a high office with workers, b a small bank, F a furniture
// factory, S a sawmill; anything else stays empty. Neighbouring characters are neighbouring
// tiles, and so are characters two apart.
void Lay(ConstructionFixture& f, std::string_view row, int32_t y = 1) {
    // Touches only the tiles the row covers, so a shorter row leaves the rest of an earlier one
    // standing; removing a shop takes an explicit '.', as in "cc.".
    for (int32_t x = 0; x < static_cast<int32_t>(row.size()); ++x) {
        state::TileData& tile = f.At(x, y);
        // Set first so that a tile laid again loses an earlier Mid or High. LocalCom is not reset
        // in the same way: a shop tile that becomes empty keeps its 10, and only its BlockType
        // rules it out.
        tile.WealthLevel = "Low";
        switch (row[static_cast<std::size_t>(x)]) {
            case 'c': tile.BlockType = "Com"; tile.LocalCom = 10; break;
            case 'e': tile.BlockType = "Com"; tile.LocalCom = 0; break;
            case 'm': tile.BlockType = "Com"; tile.WealthLevel = "Mid"; tile.LocalCom = 10; break;
            case 'h': tile.BlockType = "Office"; tile.WealthLevel = "High"; tile.LocalOffice = 10; break;
            case 'b': tile.BlockType = "SmallBank"; break;
            case 'F': tile.BlockType = "FurnitureFactory"; break;
            case 'S': tile.BlockType = "Sawmill"; break;
            default: tile.BlockType = "none"; break;
        }
    }
}

std::vector<std::string> Ground() { return {"............", "............", "............"}; }

std::string DistrictList(const state::GameData& city) {
    std::string text;
    // Keeps the order of the list and ends each entry with a space, so the expected strings need
    // that space too; a city without districts gives "".
    for (const auto& [kind, ids] : city.GeneratedRangeList.Get()) text += kind.str() + "[" + std::to_string(ids->size()) + "] ";
    return text;
}

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits and underscores.
struct DistrictCase {
    const char* name;
    const char* row;
    const char* districts;
};

class DistrictFormation : public ::testing::TestWithParam<DistrictCase> {};

TEST_P(DistrictFormation, GroupsOfAKindWithThreeActiveTilesFormADistrict) {
    ConstructionFixture f(Ground());
    Lay(f, GetParam().row);
    Worksite site = f.Site();
    RangeManager::Update(site);
    EXPECT_EQ(DistrictList(f.City()), GetParam().districts);
}

// In "ccc...ccc" the nearest shops of the two groups stand at x 2 and 6, out of each other's
// reach, hence two streets. In "cmc" the outer shops do reach each other, but they are only two of
// one wealth. "hhb" gets to three only by counting the bank.
INSTANTIATE_TEST_SUITE_P(Cases, DistrictFormation,
                         ::testing::Values(DistrictCase{"three_shops", "ccc", "CommunityStreet[3] "},
                                           DistrictCase{"one_without_shops", "cce", ""},
                                           DistrictCase{"four_shops", "cccc", "CommunityStreet[4] "},
                                           DistrictCase{"two_streets", "ccc...ccc", "CommunityStreet[3] CommunityStreet[3] "},
                                           DistrictCase{"another_wealth_breaks_it", "cmc", ""},
                                           DistrictCase{"furniture_without_a_sawmill", "FFF", ""},
                                           DistrictCase{"furniture_with_a_sawmill", "FFFS", "ForestryArea[4] "},
                                           DistrictCase{"offices_with_a_bank", "hhb", "CBD[3] "}),
                         [](const auto& info) { return std::string(info.param.name); });

class Districts : public ::testing::Test {
protected:
    Districts() : f(Ground()) {}
    void Update() {
        Worksite site = f.Site();
        RangeManager::Update(site);
    }
    // Counts copies instead of testing for presence, so an effect added again without the old one
    // being taken off shows as 2.
    int Occurrences(int32_t x, std::string_view kind) {
        const auto& effects = f.At(x, 1).GuihuaSpecialEffectList.Get();
        return static_cast<int>(std::count_if(effects.begin(), effects.end(), [&](const state::Text& t) { return t == kind; }));
    }
    std::vector<std::string> Icons(std::string_view prefix) {
        std::vector<std::string> icons;
        // The view's log grows over the whole test, so a test that wants one run's icons must
        // clear it before that run.
        for (const std::string& call : f.world.view.calls) {
            if (call.starts_with(prefix)) icons.push_back(call);
        }
        return icons;
    }
    ConstructionFixture f;
};

TEST_F(Districts, ThreeShopsFormACommunityStreetWithItsNoticeNewsAndName) {
    Lay(f, "ccc");
    Update();
    const std::string kind = f.Site().T("CommunityStreet");
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(Occurrences(x, "CommunityStreet"), 1);
    EXPECT_EQ(Icons("up").size(), 3u);
    const auto& notices = f.City().ListOneTimeEventData.Get();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices.front().str().find(kind), std::string::npos);
    EXPECT_NE(notices.front().str().find('3'), std::string::npos);
    EXPECT_TRUE(state::ListHolds(f.City().FirstBuildBlockTypeList, "CommunityStreet"));
    EXPECT_EQ(f.City().RangeNameDict->find("CommunityStreet")->Get(), std::vector<state::Text>{kind + "#1"});
}

TEST_F(Districts, AThirdShopOpeningFormsTheStreetAtTheNextRun) {
    Lay(f, "cce");
    Update();
    EXPECT_TRUE(f.City().GeneratedRangeList->empty());
    // Any trade above zero seems a small step, but 5 is enough here: the tile goes from inactive
    // to active and brings the group from two to three.
    f.At(2, 1).LocalCom = 5;
    Update();
    EXPECT_EQ(DistrictList(f.City()), "CommunityStreet[3] ");
}

TEST_F(Districts, AFourthShopRebuildsTheStreetWithoutANotice) {
    Lay(f, "ccc");
    Update();
    f.City().ListOneTimeEventData->clear();
    f.world.view.calls.clear();
    Lay(f, "cccc");
    Update();
    EXPECT_EQ(DistrictList(f.City()), "CommunityStreet[4] ");
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(Occurrences(x, "CommunityStreet"), 1);
    // The icon goes up again on all four tiles, not just on the new one, and the old three are not
    // taken down first.
    EXPECT_EQ(Icons("up").size(), 4u);
    EXPECT_TRUE(Icons("down").empty());
    EXPECT_TRUE(f.City().ListOneTimeEventData->empty());
}

TEST_F(Districts, TheOnlyStreetFallingShortVanishesWithOneNotice) {
    Lay(f, "ccc");
    Update();
    f.City().ListOneTimeEventData->clear();
    f.world.view.calls.clear();
    Lay(f, "cc.");
    Update();
    EXPECT_TRUE(f.City().GeneratedRangeList->empty());
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(Occurrences(x, "CommunityStreet"), 0);
    // The emptied tile gets its icon taken down as well, so the count is the three tiles of the
    // old street and not the two shops left.
    EXPECT_EQ(Icons("down").size(), 3u);
    EXPECT_EQ(f.City().ListOneTimeEventData->size(), 1u);
}

TEST_F(Districts, ASecondStreetIsNamedSecondWithoutANotice) {
    Lay(f, "ccc");
    Update();
    f.City().ListOneTimeEventData->clear();
    Lay(f, "ccc...ccc");
    Update();
    // The first street's notice was cleared above, so an empty list shows that another street of a
    // kind already present is not announced.
    EXPECT_TRUE(f.City().ListOneTimeEventData->empty());
    EXPECT_EQ(f.City().RangeNameDict->find("CommunityStreet")->Get().size(), 2u);
}

TEST_F(Districts, TheDearestStreetComesFirstAndTakesTheFirstName) {
    Lay(f, "ccc...ccc");
    // Tile 7 is in the middle of the right-hand street. Its price puts that street ahead of the
    // left one and also puts the tile itself at the head of the street's ids.
    f.At(7, 1).LandPrice = 100;
    Update();
    const auto& list = f.City().GeneratedRangeList.Get();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().second->front(), f.Id(7, 1));
}

TEST_F(Districts, ACompletedBuildingRunsTheSearch) {
    f.City().NowCityLevel = 5;
    f.City().Money = 1e9f;
    ASSERT_EQ(f.RefusalOf(CityHallCommand(f.Id(11, 0))), "");
    for (int32_t x = 0; x < 2; ++x) f.At(x, 1).BlockType = "FurnitureFactory";
    // Written in by hand before the build, because the Sawmill command has to be accepted. There
    // is no call to Update here: the finished sawmill must start the search itself and count as
    // the third tile beside the two factories.
    f.At(2, 1).TerrainEffectDic->insert_or_assign("Mountain", 1);
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 1), "Sawmill")), "");
    EXPECT_EQ(DistrictList(f.City()), "ForestryArea[3] ");
}

TEST(RangeTables, SameRangeIsTheSameSetOfTiles) {
    const std::vector<int32_t> a{1, 2, 3};
    const std::vector<int32_t> b{3, 1, 2};
    const std::vector<int32_t> c{1, 2, 4};
    EXPECT_TRUE(RangeManager::IsSameRange(a, b));
    EXPECT_FALSE(RangeManager::IsSameRange(a, c));
    // Being contained is not enough: {1, 2} lies wholly within {1, 2, 3} and is still a different
    // range.
    EXPECT_FALSE(RangeManager::IsSameRange(a, std::vector<int32_t>{1, 2}));
    EXPECT_EQ(RangeManager::Kinds().size(), 15u);
    EXPECT_EQ(RangeManager::IncomeOf("CBD"), 40.0f);
    EXPECT_EQ(RangeManager::FindKind("CBD")->work, 40.0f);
    EXPECT_EQ(RangeManager::FindKind("OilArea")->produce, 20.0f);
    EXPECT_EQ(RangeManager::RangeColorKinds().size(), 15u);
}

}  // namespace
}  // namespace veltrane::construction
