#include "economy/economy_verbs.h"
#include "economy_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

struct ChargeCase {
    std::string words;
    std::function<void(state::GameData&)> setUp;
    // The alert of a price the city lacks the money for.
    std::string shortAlert = "资金不足";
};

void TradeCentre(state::GameData& city) {
    city.mapData->ReturnTileByID(5)->BlockType = "TradeCenter";
    city.ChangeBlockTypeRecordDict("TradeCenter", 5, true);
    city.TradeCenterLevel = 5;
}

std::unique_ptr<game::Command> Parsed(const std::string& words) {
    game::CommandVerbs verbs;
    RegisterEconomyVerbs(verbs);
    game::CommandParse parsed = verbs.Parse(testing::Words(words));
    if (!std::holds_alternative<std::unique_ptr<game::Command>>(parsed)) return nullptr;
    return std::move(std::get<std::unique_ptr<game::Command>>(parsed));
}

// What the money path takes for the quote: each charge floored on its own.
std::vector<float> Taken(const game::CommandQuote& quote) {
    std::vector<float> taken;
    for (const float charge : quote.charges) taken.push_back(std::floor(-charge));
    return taken;
}

// Every verb of the economy that costs money: one short of the quote is refused with its alert,
// the quote still standing and the encoded city as it was; exactly the quote is taken, once, as
// the quote says.
TEST(EconomyCharges, EachPaidVerbChargesWhatItsQuoteSays) {
    const auto lab = [](state::GameData& c) {
        testing::OpenResearchLab(c, 9);
        c.NowCityLevel = 11;
    };
    const ChargeCase cases[] = {
        {"repay 3", [](state::GameData& c) { (*c.LoanDataList)[2]->IsLoan = true; }, "资金不足，无法提前还款"},
        {"contract sign Car export", TradeCentre},
        {"tradecentre upgrade", TradeCentre},
        {"research Tunnel", lab},
        {"research upgrade-lab", lab},
        // The hire the city cannot pay just does not happen, unexplained.
        {"officer on", [](state::GameData& c) { c.NowCityLevel = 7; }, ""},
    };
    for (const ChargeCase& c : cases) {
        EconomyFixture f;
        c.setUp(f.city);
        const std::unique_ptr<game::Command> command = Parsed(c.words);
        ASSERT_TRUE(command) << c.words;
        f.city.Money = 1e9f;
        const game::CommandQuote quote = game::QuoteCommand(f.context, *command);
        ASSERT_FALSE(quote.refusal) << c.words << ": " << quote.refusal->detail;
        ASSERT_GT(quote.cost, 0.0f) << c.words;
        ASSERT_EQ(quote.charges, std::vector<float>{quote.cost}) << c.words;

        f.city.Money = quote.cost - 1;
        const std::vector<uint8_t> before = f.Encoded();
        const game::CommandQuote shortOf = game::QuoteCommand(f.context, *command);
        ASSERT_TRUE(shortOf.refusal) << c.words;
        EXPECT_EQ(shortOf.cost, quote.cost) << c.words << ": the price the city lacks is still shown";
        const std::optional<game::Refusal> refusal = f.Run(*command);
        ASSERT_TRUE(refusal) << c.words;
        EXPECT_EQ(refusal->alertKey, c.shortAlert) << c.words;
        EXPECT_FALSE(refusal->notice) << c.words;
        EXPECT_EQ(f.Encoded(), before) << c.words;
        EXPECT_TRUE(f.ledger.empty()) << c.words;

        f.city.Money = quote.cost;
        ASSERT_FALSE(f.Run(*command)) << c.words;
        EXPECT_EQ(f.ledger, Taken(quote)) << c.words;
        EXPECT_EQ(f.city.Money, quote.cost + Taken(quote).front()) << c.words;
    }
}

// The economy's gains (a loan, a refund, a money pack, the money grant) are negative prices the
// runner pays in the same way; a city in debt is never refused one.
TEST(EconomyCharges, EachGainIsPaidAsItsQuoteSaysWhateverTheCityOwes) {
    const ChargeCase cases[] = {
        {"loan 1", [](state::GameData&) {}},
        {"research cancel Tunnel",
         [](state::GameData& c) {
             testing::OpenResearchLab(c, 9);
             c.ResearchSequence->emplace_back("Tunnel");
         }},
        {"buy Money100W", [](state::GameData& c) {
             c.NowCityLevel = 3;
             c.CityDevPoint = 100;
         }},
        {"money-grant", [](state::GameData&) {}},
    };
    for (const ChargeCase& c : cases) {
        EconomyFixture f;
        c.setUp(f.city);
        f.city.Money = -1;
        const std::unique_ptr<game::Command> command = Parsed(c.words);
        ASSERT_TRUE(command) << c.words;
        const game::CommandQuote quote = game::QuoteCommand(f.context, *command);
        ASSERT_FALSE(quote.refusal) << c.words << ": " << quote.refusal->detail;
        ASSERT_LT(quote.cost, 0.0f) << c.words;
        ASSERT_FALSE(f.Run(*command)) << c.words;
        EXPECT_EQ(f.ledger, Taken(quote)) << c.words;
        EXPECT_EQ(f.city.Money, -1 - quote.cost) << c.words;
    }
}

}  // namespace
}  // namespace veltrane::economy
