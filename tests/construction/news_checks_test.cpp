/*
 * Checks how first builds and land price milestones are recorded in the city and turned into news.
 * Both checks keep a history in the city, so a repeated call finds the entry and posts nothing.
 * The history grows even while news is switched off, which is why switching it on later brings up
 * no old items.
 */
#include "construction/news_checks.h"
#include "construction_fixture.h"
#include "state/text_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::construction {
namespace {

using testing::ConstructionFixture;

std::vector<std::string> News(const state::GameData& city) {
    std::vector<std::string> news;
    for (const state::Text& text : city.ListNewsReport.Get()) news.push_back(text.str());
    return news;
}

TEST(NewsChecks, FirstBuildsAreRecordedOnceAndOnlyThoseWithATextMakeNews) {
    ConstructionFixture f({"...."});
    f.City().CityName = "Quayside";
    Worksite site = f.Site();
    // A first build without a text is recorded but makes no news; the repeated call for the next
    // type adds neither a record nor news.
    FirstBuildCheck(site, "LowRes1");
    EXPECT_TRUE(News(f.City()).empty());
    FirstBuildCheck(site, "MidRes1");
    FirstBuildCheck(site, "MidRes1");
    EXPECT_EQ(f.City().FirstBuildBlockTypeList.Get(), (std::vector<state::Text>{"LowRes1", "MidRes1"}));
    ASSERT_EQ(News(f.City()).size(), 1u);
    EXPECT_EQ(News(f.City()).front(), site.T(FirstBuildNewsKey("MidRes1")));

    // With news off the first builds are still recorded (and the first lab starts research), and
    // switching news on later replays nothing.
    f.settings.NewsPaper = false;
    f.City().PauseResearch = true;
    FirstBuildCheck(site, "Gov");
    // The lab lifts the research pause through the first-build check, so that part has to work
    // with news off.
    FirstBuildCheck(site, "ResearchLab");
    EXPECT_FALSE(f.City().PauseResearch);
    EXPECT_TRUE(state::ListHolds(f.City().FirstBuildBlockTypeList, "Gov"));
    f.settings.NewsPaper = true;
    FirstBuildCheck(site, "Gov");
    EXPECT_EQ(News(f.City()).size(), 1u);
}

TEST(NewsChecks, LandPriceMilestonesAreAllRecordedAndOnlyTheLastIsPosted) {
    ConstructionFixture f({"...."});
    f.City().CityName = "Quayside";
    Worksite site = f.Site();
    // Below the first milestone of 200 nothing is recorded. The jump to 900 then passes 200, 500
    // and 800 in one check, and the single item names 800.
    f.City().MaxLandPrice = 150;
    MaxLandPriceCheck(site);
    EXPECT_TRUE(f.City().LandPriceHistory->empty());
    f.City().MaxLandPrice = 900;
    MaxLandPriceCheck(site);
    EXPECT_EQ(f.City().LandPriceHistory.Get(), (std::vector<float>{200, 500, 800}));
    const std::vector<std::string> news = News(f.City());
    ASSERT_EQ(news.size(), 1u);
    EXPECT_NE(news.front().find("800"), std::string::npos) << news.front();
    EXPECT_NE(news.front().find("Quayside"), std::string::npos) << news.front();
    // A brace left in the text would mean a placeholder was not filled in.
    EXPECT_EQ(news.front().find("{"), std::string::npos) << news.front();

    // Falling below a milestone and rising again posts nothing; a milestone passed with news off
    // is recorded and never posted.
    f.City().MaxLandPrice = 100;
    MaxLandPriceCheck(site);
    f.City().MaxLandPrice = 900;
    MaxLandPriceCheck(site);
    f.settings.NewsPaper = false;
    f.City().MaxLandPrice = 2500;
    MaxLandPriceCheck(site);
    f.settings.NewsPaper = true;
    MaxLandPriceCheck(site);
    EXPECT_EQ(f.City().LandPriceHistory.Get(), (std::vector<float>{200, 500, 800, 2000}));
    EXPECT_EQ(News(f.City()).size(), 1u);
}

}  // namespace
}  // namespace veltrane::construction
