/*
 * Parses written commands into Command objects, runs them against cities set up to refuse them,
 * and compares the encoded city before and after. A refusal has to come before any write, since
 * one changed field alters the bytes. A second test feeds the same verb table malformed words and
 * expects a usage text in place of a command.
 */
#include "economy/economy_commands.h"
#include "economy/economy_verbs.h"
#include "economy_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

// One refusal: the command as typed, the change that makes a fresh city refuse it, and the alert
// key expected. An empty key stands for a refusal without an alert.
struct RefusedCase {
    std::string words;
    std::function<void(state::GameData&)> setUp;
    std::string alert;
};

TEST(EconomyCommands, ARefusedCommandLeavesTheEncodedCityAsItWas) {
    // City level 11 gets past the level checks, which leaves the 10 in money as the obstacle. In
    // "repay 1" the loan's own state is still reported first, so that check comes before the one
    // for money.
    const auto poor = [](state::GameData& c) {
        c.Money = 10;
        c.NowCityLevel = 11;
    };
    // The building is entered twice, on tile 5 and in the record of block types, to keep the map
    // and the record in agreement.
    const auto tradeCentre = [](state::GameData& c) {
        c.mapData->ReturnTileByID(5)->BlockType = "TradeCenter";
        c.ChangeBlockTypeRecordDict("TradeCenter", 5, true);
        c.TradeCenterLevel = 1;
    };
    const auto lab = [](state::GameData& c) { testing::OpenResearchLab(c, 9); };
    const RefusedCase cases[] = {
        {"loan 1", [](state::GameData& c) { c.LoanDataList->front()->IsLoan = true; }, "该贷款正在还款中"},
        {"loan 2", [](state::GameData& c) { c.LoanDataList = state::List<state::Ref<state::LoanData>>::Null(); }, ""},
        {"repay 1", poor, "该贷款未在还款中"},
        {"repay 3", [&](state::GameData& c) { poor(c); (*c.LoanDataList)[2]->IsLoan = true; }, "资金不足，无法提前还款"},
        {"contract sign Car export", [](state::GameData&) {}, "请先建造贸易中心"},
        {"contract sign Car export", [&](state::GameData& c) { tradeCentre(c); poor(c); }, "资金不足"},
        {"contract sign Car import",
         [&](state::GameData& c) {
             tradeCentre(c);
             // One signed contract already fills a level 1 trade centre, so the next one is
             // refused even though the city can pay.
             c.TradeContractDataStringList_Sign->emplace_back("WaterExport");
         },
         "已达最大合约数量"},
        {"contract cancel Car import", [](state::GameData& c) { c.TradeContractDataStringList_Sign = state::List<state::Text>::Null(); }, ""},
        {"tradecentre upgrade", [&](state::GameData& c) { tradeCentre(c); c.TradeCenterLevel = 5; poor(c); }, "资金不足"},
        {"research Tunnel", [](state::GameData&) {}, "需要先建设研究所"},
        {"research Tunnel", [&](state::GameData& c) { lab(c); poor(c); }, "资金不足"},
        {"research upgrade-lab", [&](state::GameData& c) { lab(c); poor(c); }, "资金不足"},
        {"research cancel Tunnel", lab, ""},
        {"research pause", [](state::GameData& c) { c.ResearchSequence = state::List<state::Text>::Null(); }, "需要先建设研究所"},
        {"buy Money100W", [](state::GameData& c) { c.NowCityLevel = 3; c.CityDevPoint = 49.9f; }, "城市发展点数不足"},
        {"buy JewelryFirm", [](state::GameData& c) { c.CityDevPoint = 500; }, "城市等级为{UnlockLevel}时可兑换"},
        {"officer on", [](state::GameData&) {}, "城市等级到达{CityLevel}解锁"},
        {"officer on", poor, ""},
        {"officer off", [](state::GameData& c) { c.NowCityLevel = 7; }, ""},
        {"compete ResRace1 100", [](state::GameData& c) { c.AreaRangeData = state::List<state::Ref<state::AreaRangeData>>::Null(); }, "范围内没有符合条件的地块"},
        {"compete OfficeRace2", [](state::GameData&) {}, ""},
    };
    // One verb table serves all cases, while each case gets its own fixture, so no city state
    // leaks from one to the next.
    game::CommandVerbs verbs;
    RegisterEconomyVerbs(verbs);
    for (const RefusedCase& c : cases) {
        EconomyFixture f;
        c.setUp(f.city);
        game::CommandParse parsed = verbs.Parse(testing::Words(c.words));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed)) << c.words;
        game::Command& command = *std::get<std::unique_ptr<game::Command>>(parsed);
        // The command must write itself back as the very words it was parsed from.
        EXPECT_EQ(command.Describe(), c.words);
        // Taken after setUp and before the run, so that the comparison sees only what the command
        // itself changed.
        const std::vector<uint8_t> before = f.Encoded();
        const std::optional<game::Refusal> refusal = f.Run(command);
        // An ASSERT, because the lines below dereference the refusal.
        ASSERT_TRUE(refusal) << c.words;
        EXPECT_EQ(refusal->alertKey, c.alert) << c.words;
        // The detail is filled in even where the alert key is empty, so a silent refusal still
        // gives its reason to the caller.
        EXPECT_FALSE(refusal->detail.empty()) << c.words;
        EXPECT_EQ(f.Encoded(), before) << c.words;
        EXPECT_TRUE(f.ledger.empty()) << c.words;
    }
}

TEST(EconomyVerbs, WordsThatAreNoCommandSayWhy) {
    game::CommandVerbs verbs;
    RegisterEconomyVerbs(verbs);
    // Each entry breaks one rule of its verb: a missing word, an unknown name, a word too many
    // ("twice"), an index that is no number ("x") or a percent escape cut short ("Bad%2").
    const std::vector<std::vector<std::string>> wrong = {
        {"loan"},          {"loan", "x"},          {"contract", "sign", "Gold", "export"},
        {"contract", "sign", "Car"}, {"research", "Teleport"}, {"buy", "Castle"},
        {"officer", "maybe"}, {"compete", "ResRace9"}, {"compete", "ResRace1", "-"}, {"tradecentre"},
        {"money-grant", "twice"},
        {"allow", "Car", "export", "maybe"},
        {"rename-district", "CBD", "x", "Row"}, {"rename-district", "CBD", "0", "Bad%2"}, {"rename-district", "CBD", "0"},
    };
    for (const auto& words : wrong) {
        const game::CommandParse parsed = verbs.Parse(words);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << words.front();
        EXPECT_NE(std::get<std::string>(parsed).find("usage"), std::string::npos);
    }
    // Eleven is the number of different first words used across the two tests here; a new verb
    // changes this count.
    EXPECT_EQ(verbs.Usages().size(), 11u);
    // A district's name reads back whole from its written form.
    const game::CommandParse renamed = verbs.Parse(std::vector<std::string>{"rename-district", "CBD", "0", "East%20%231%20%25%20Row"});
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(renamed));
    // %20, %23 and %25 stand for a space, # and %, so the name is "East #1 % Row". Escaping keeps
    // it a single word, and Describe has to escape it again in the same way.
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(renamed)->Describe(), "rename-district CBD 0 East%20%231%20%25%20Row");
}

}  // namespace
}  // namespace veltrane::economy
