/*
 * Exercises the exchange shop, the evaluation of the city and the subsidy, all of which pay into
 * the city's money. An evaluation needs a recorded snapshot at the back of HistoryDatas; it scores
 * that snapshot, pays money and points, updates the map's high score and may upload to a
 * leaderboard. Score and payment are written to the city together, so a later save holds both.
 */
#include "economy/economy_commands.h"
#include "economy/evaluation.h"
#include "economy/leaderboards.h"
#include "economy/exchange_shop.h"
#include "game/game_manager.h"
#include "economy_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

TEST(Shop, PointsBuyMoneyAgainAndAgainAndBuildingsOnce) {
    struct Case {
        const char* item;
        float points;
        int32_t cityLevel;
        const char* alert;
        float pointsLeft;
        float moneyAdded;
        // The notice of a purchase, with the item's name in the player's language.
        const char* notice = nullptr;
    };
    // A purchase takes only the item's price and leaves the rest: 55.85 - 50 = 5.85 points. A
    // refused one takes nothing, as with 9.5 points for an item that costs 10.
    const Case cases[] = {
        {"Money20W", 10, 1, nullptr, 0, 200000, "成功兑换20万资金"},
        {"Money20W", 9.5f, 1, "城市发展点数不足", 9.5f, 0},
        {"Money100W", 55.85f, 1, nullptr, 5.85f, 1000000, "成功兑换100万资金"},
        {"Money20W", 10, 0, "城市等级为{UnlockLevel}时可兑换", 10, 0},
        {"JewelryFirm", 200, 6, "城市等级为{UnlockLevel}时可兑换", 200, 0},
        {"TechBuilding", 300, 9, nullptr, 0, 0, "成功兑换科技大厦"},
    };
    for (const Case& c : cases) {
        EconomyFixture f;
        f.city.CityDevPoint = c.points;
        f.city.NowCityLevel = c.cityLevel;
        BuyExchangeItemCommand buy(c.item);
        const std::optional<game::Refusal> refusal = f.Run(buy);
        // A null alert means that the purchase is expected to succeed.
        if (c.alert) {
            ASSERT_TRUE(refusal) << c.item;
            EXPECT_EQ(refusal->alertKey, c.alert);
        } else {
            EXPECT_FALSE(refusal) << c.item;
            EXPECT_EQ(f.city.ListOneTimeEventData->back(), c.notice);
        }
        // Compared with a tolerance, since 55.85 - 50 is not exact in float.
        EXPECT_FLOAT_EQ(f.city.CityDevPoint, c.pointsLeft) << c.item;
        EXPECT_EQ(f.city.Money, 2000000 + c.moneyAdded) << c.item;
    }
}

TEST(Shop, ABoughtBuildingStaysBoughtThroughASaveAndCannotBeBoughtTwice) {
    EconomyFixture f;
    f.city.CityDevPoint = 1000;
    f.city.NowCityLevel = 9;
    BuyExchangeItemCommand buy("TechBuilding");
    EXPECT_FALSE(f.Run(buy));
    EXPECT_EQ(f.Run(buy)->alertKey, "已兑换");
    const state::ByteBuffer bytes = state::EncodeCity(f.city);
    state::Decoded<state::GameData> loaded = state::DecodeCity(std::span(bytes.data(), bytes.size()));
    ASSERT_TRUE(loaded) << loaded.error;
    // Init runs on a loaded city before the shop is asked. It must keep the saved purchase and
    // leave the item with its introduction text.
    ExchangeBuildingManager::Init(*loaded.record);
    EXPECT_TRUE(ExchangeBuildingManager::HaveExchange(*loaded.record, "TechBuilding"));
    EXPECT_FALSE(ExchangeBuildingManager::HaveExchange(*loaded.record, "MediaCenter"));
    EXPECT_FALSE(ExchangeBuildingManager::FindItem(*loaded.record, "TechBuilding")->Introduce.empty());
    BuyExchangeItemCommand money("Money100W");
    EXPECT_FALSE(f.Run(money));
    EXPECT_FALSE(f.Run(money));
    // Money items are never marked as bought, which is what lets the second purchase above
    // succeed.
    EXPECT_FALSE(ExchangeBuildingManager::HaveExchange(f.city, "Money100W"));
}

TEST(EvaluationScore, OnEachDifficultyWithItsReward) {
    state::HistoryData snapshot;
    snapshot.Population = 25000;
    snapshot.BuiltBlock = 120;
    snapshot.TotalLandPrice = 300000;
    snapshot.MaxLandPrice = 2000;
    snapshot.TotalIncome = 50000;
    snapshot.GDP = 3e8f;
    struct Case {
        int32_t difficulty;
        float score;
    };
    // Difficulty 1 triples the score before the fraction is dropped: tripling the finished 450
    // would give 1350, not 1351. Difficulty -1 halves it.
    for (const Case& c : {Case{0, 450}, Case{-1, 225}, Case{1, 1351}}) {
        EXPECT_EQ(Evaluation::CalculateScore(snapshot, c.difficulty), c.score) << c.difficulty;
    }
    struct Reward {
        float score;
        int32_t difficulty;
        float money;
        float points;
    };
    // On difficulty 0 a score point is worth 200 in money and 0.013 development points: 450 gives
    // 90000 and 5.85. The other difficulties undo their effect on the score, so 500 on -1 pays as
    // much as 1000 on 0. Even a score of 0 brings 1 point, or 2 on difficulty -1.
    const Reward rewards[] = {
        {1000, 0, 200000, 13}, {500, -1, 200000, 13}, {50, 1, 50 * 200 / 3.0f, 1}, {0, 0, 0, 1}, {0, -1, 0, 2},
        {450, 0, 90000, 5.85f},
    };
    for (const Reward& r : rewards) {
        EXPECT_FLOAT_EQ(Evaluation::RewardMoney(r.score, r.difficulty), r.money) << r.score << " " << r.difficulty;
        EXPECT_FLOAT_EQ(Evaluation::RewardPoints(r.score, r.difficulty), r.points) << r.score << " " << r.difficulty;
    }
}

// The four-yearly day as the day clock goes through it: the city's snapshot is recorded, then the
// economy evaluates it.
std::optional<EvaluationResult> RecordAndEvaluate(EconomyFixture& f) {
    auto snapshot = std::make_shared<state::HistoryData>();
    snapshot->RecordData(f.city);
    // Has to come before EvaluateLatest, which scores the last entry of this list.
    f.city.HistoryDatas->push_back(std::move(snapshot));
    return Evaluation::EvaluateLatest(f.city, f.settings, f.context.Get<MoneyState>(), f.context.Get<EconomyServices>());
}

TEST(EvaluationDay, TheRewardIsPaidWhenTheEvaluationHappensAndOnlyThen) {
    EconomyFixture f;
    f.city.mapData->MapFileName = "Island";
    // An earlier snapshot, because a city's first one is recorded without being evaluated.
    f.city.HistoryDatas->push_back(std::make_shared<state::HistoryData>());
    f.city.mapData->Population = 25000;
    f.city.mapData->HaveBuildTileCount = 120;
    f.city.TotalLandPrice = 300000;
    f.city.MaxLandPrice = 2000;
    f.city.TotalIncome = 50000;
    f.city.TotalGDP = 3e8f;
    int saved = 0;
    f.context.Get<EconomyServices>().hooks.saveSettings = [&] { ++saved; };
    const auto result = RecordAndEvaluate(f);
    ASSERT_TRUE(result);
    // The city holds the same figures as the snapshot in the score test above, hence the same 450.
    EXPECT_EQ(result->score, 450);
    EXPECT_EQ(f.city.HistoryDatas->back()->Score, 450);
    EXPECT_EQ(f.ledger, std::vector<float>{90000});
    EXPECT_FLOAT_EQ(f.city.CityDevPoint, 5.85f);
    EXPECT_EQ(Evaluation::GetMapHighScore(f.settings, "Island"), 450);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(f.city.ListOneTimeEventData->size(), 1u);  // the first score of a map is no record

    // A save made while the panel shows, loaded again, has nothing left to pay.
    const state::ByteBuffer bytes = state::EncodeCity(f.city);
    state::Decoded<state::GameData> loaded = state::DecodeCity(std::span(bytes.data(), bytes.size()));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.record->Money, 2000000 + 90000);
    EXPECT_EQ(loaded.record->HistoryDatas->back()->Score, 450);

    f.city.mapData->Population = 50000;
    ASSERT_TRUE(RecordAndEvaluate(f));
    // Twice the population adds only 3 points, but that is enough to beat the stored 450.
    EXPECT_EQ(Evaluation::GetMapHighScore(f.settings, "Island"), 453);
    // Index 0 still holds the notice of the first evaluation. The record is announced before the
    // reward, whose 90600 is 453 * 200.
    EXPECT_EQ((*f.city.ListOneTimeEventData)[1], "刷新了本地图的最高得分！");
    EXPECT_EQ(f.city.ListOneTimeEventData->back(), "我们获得了453的分数，城市协会送来了90600的资金奖励！");
}

TEST(EvaluationDay, TheFirstSnapshotIsOnlyRecordedAndUploadsNeedTheOption) {
    // Keeps the uploaded scores and reports success. It is declared before the fixture, so it
    // outlives the services that hold its address.
    class CountingBoard : public Leaderboard {
    public:
        bool UploadScore(std::string_view, int32_t score, const state::HistoryData&) override {
            scores.push_back(score);
            return true;
        }
        std::vector<int32_t> scores;
    } board;
    EconomyFixture f;
    f.context.Get<EconomyServices>().leaderboard = &board;
    // The only snapshot so far: the result is empty and nothing is paid.
    EXPECT_FALSE(RecordAndEvaluate(f));
    EXPECT_TRUE(f.ledger.empty());
    EXPECT_TRUE(RecordAndEvaluate(f));
    // The evaluation took place, but without AutoUploadMapScore nothing is sent and HaveUploadRank
    // stays false.
    EXPECT_TRUE(board.scores.empty());
    EXPECT_FALSE(f.city.HaveUploadRank);
    f.settings.AutoUploadMapScore = true;
    f.city.mapData->HaveBuildTileCount = 7;
    EXPECT_TRUE(RecordAndEvaluate(f));
    // The number uploaded here is the count of built tiles, not the evaluation score.
    EXPECT_EQ(board.scores, std::vector<int32_t>{7});
    EXPECT_TRUE(f.city.HaveUploadRank);
    NoLeaderboard desktop;
    // This board accepts nothing, and its false tells the caller that no upload happened.
    EXPECT_FALSE(desktop.UploadScore("Island", 7, state::HistoryData{}));
}

TEST(EvaluationDay, AnEvaluationUploadsToItsMapsScoreBoardThroughTheTestService) {
    TestLeaderboard board;
    EconomyFixture f;
    f.city.mapData->MapFileName = "System_Map2";
    f.settings.AutoUploadMapScore = true;
    f.context.Get<EconomyServices>().leaderboard = &board;
    f.city.mapData->HaveBuildTileCount = 12;
    EXPECT_FALSE(RecordAndEvaluate(f));
    EXPECT_TRUE(RecordAndEvaluate(f));
    ASSERT_EQ(board.uploads.size(), 1u);
    // The board's name is the map's file name followed by _ScoreV2, so each map has its own.
    EXPECT_EQ(board.uploads[0].board, "System_Map2_ScoreV2");
    EXPECT_EQ(board.uploads[0].score, 12);
    EXPECT_TRUE(f.city.HaveUploadRank);
    // The parts are joined by an underscore, and an empty last part adds nothing.
    EXPECT_EQ(LeaderboardName("TotalSize3Map", "GDP", ""), "TotalSize3Map_GDP");
}

TEST(MoneyGrant, AWatchedVideoPaysAMillionAndATenThousandthOfAMillionthOfTheGdp) {
    EXPECT_EQ(MoneyGrantCommand::Amount(0), 1000000);
    EXPECT_EQ(MoneyGrantCommand::Amount(5e9f), 1050000);
    // The GDP adds a hundred-thousandth of itself, with the fraction dropped: 12345678900 / 100000
    // = 123456.789 adds 123456.
    EXPECT_EQ(MoneyGrantCommand::Amount(12345678900.0f), 1123456);
    for (const auto& [language, shown] : {std::pair{"SC", "获得了补助资金105万"}, std::pair{"EN", "Received a subsidy of 1.05M"}}) {
        SCOPED_TRACE(language);
        EconomyFixture f;
        game::SettingsOf(f.context).Language = language;
        f.city.TotalGDP = 5e9f;
        f.city.Money = 100;
        MoneyGrantCommand grant;
        EXPECT_FALSE(f.Run(grant));
        // 100 + 1000000 + 50000. The alert names only the grant, as 105万 or 1.05M depending on the
        // language.
        EXPECT_EQ(f.city.Money, 1050100);
        EXPECT_EQ(f.alerts, std::vector<std::string>{shown});
    }
}

}  // namespace
}  // namespace veltrane::economy
