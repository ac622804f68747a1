#include "game/game_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command.h"

namespace veltrane::game {
namespace {

struct Counter {
    int value = 0;
};

struct Named {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
};

TEST(GameContext, EachContextHoldsItsOwnParts) {
    GameContext first;
    GameContext second;
    first.Get<Counter>().value = 3;
    EXPECT_EQ(first.Get<Counter>().value, 3);
    EXPECT_EQ(second.Find<Counter>(), nullptr);
    EXPECT_EQ(second.Get<Counter>().value, 0);
    second.Emplace<Named>("two");
    EXPECT_EQ(first.Find<Named>(), nullptr);
    EXPECT_EQ(second.Find<Named>()->name, "two");
    second.Emplace<Named>("again");
    EXPECT_EQ(second.Find<Named>()->name, "again");
}

// A part made later may hold on to an earlier one until it goes.
struct Early {
    std::vector<std::string>* out = nullptr;
    ~Early() { out->push_back("early"); }
};
struct Late {
    std::vector<std::string>* out = nullptr;
    ~Late() { out->push_back("late"); }
};

TEST(GameContext, PartsGoInTheReverseOrderOfMaking) {
    std::vector<std::string> seen;
    {
        GameContext context;
        context.Get<Early>().out = &seen;
        context.Get<Late>().out = &seen;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"late", "early"}));
}

class Service {
public:
    virtual ~Service() = default;
    virtual int Answer() const = 0;
};
class FortyTwo final : public Service {
public:
    int Answer() const override { return 42; }
};

// A part that reads another part of its own context when it is made.
struct Reader {
    explicit Reader(GameContext& context) : counter(context.Get<Counter>()) {}
    Counter& counter;
};

TEST(GameContext, ServicesAreAttachedNotOwnedAndAMissingOneIsAFault) {
    GameContext context;
    EXPECT_THROW(context.Need<Service>(), MissingPart);
    FortyTwo service;
    {
        AttachedPart<Service> attached(context, service);
        EXPECT_EQ(context.Need<Service>().Answer(), 42);
        EXPECT_EQ(&context.Need<Service>(), &service);
    }
    EXPECT_EQ(context.Find<Service>(), nullptr) << "the guard ends the attachment with the service";
    try {
        context.Need<Service>();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPart& missing) {
        EXPECT_NE(std::string(missing.what()).find("veltrane::game::(anonymous namespace)::Service"), std::string::npos)
            << missing.what();
    }
}

TEST(GameContext, APartMayReadItsOwnContextWhenItIsMade) {
    GameContext first;
    GameContext second;
    first.Get<Counter>().value = 7;
    EXPECT_EQ(first.Get<Reader>().counter.value, 7);
    EXPECT_EQ(&second.Get<Reader>().counter, &second.Get<Counter>());
    first.Remove<Reader>();
    EXPECT_EQ(first.Find<Reader>(), nullptr);
    EXPECT_EQ(first.Get<Counter>().value, 7);
}

class AddCommand final : public Command {
public:
    explicit AddCommand(int amount) : amount_(amount) {}
    std::string Describe() const override { return "add " + std::to_string(amount_); }
    CommandQuote Check(GameContext& context) const override {
        if (context.Get<Counter>().value + amount_ < 0) return Refusal{"资金不足", "below zero"};
        return std::nullopt;
    }
    void Execute(GameContext& context) override { context.Get<Counter>().value += amount_; }

private:
    int amount_;
};

TEST(CommandPath, ARefusedCommandChangesNothingAndIsHeard) {
    GameContext context;
    std::vector<std::string> heard;
    context.Get<CommandListeners>().refused = [&](const Command& c, const Refusal& r) {
        heard.push_back(c.Describe() + ": " + r.alertKey);
    };
    context.Get<CommandListeners>().executed = [&](const Command& c) { heard.push_back(c.Describe()); };
    AddCommand add(2);
    AddCommand take(-5);
    EXPECT_TRUE(RunCommand(context, add).Succeeded());
    const std::optional<Refusal> refusal = RunCommand(context, take).refusal;
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->alertKey, "资金不足");
    EXPECT_EQ(context.Get<Counter>().value, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"add 2", "add -5: 资金不足"}));
}

// A command quoting the charges it is given, which writes down the money it finds when it runs.
class ChargedCommand final : public Command {
public:
    explicit ChargedCommand(CommandQuote quote) : quote_(std::move(quote)) {}
    std::string Describe() const override { return "charged"; }
    CommandQuote Check(GameContext&) const override { return quote_; }
    void Execute(GameContext& context) override { moneyWhenRun = context.Need<CommandPurse>().money(); }
    std::optional<float> moneyWhenRun;

private:
    CommandQuote quote_;
};

struct PurseRig {
    PurseRig() {
        context.Emplace<CommandPurse>(CommandPurse{[this] { return money; }, [this](float amount) {
                                                       charged.push_back(amount);
                                                       money += amount;
                                                   }});
    }
    GameContext context;
    float money = 100;
    std::vector<float> charged;
};

TEST(CommandPath, TheRunnerTestsTheMoneyOnceAndTakesEachChargeBeforeTheActionRuns) {
    PurseRig rig;
    ChargedCommand pairs(CommandQuote::PricedInParts(std::nullopt, {60, 40}));
    EXPECT_EQ(QuoteCommand(rig.context, pairs).cost, 100);
    ASSERT_TRUE(RunCommand(rig.context, pairs).Succeeded());
    EXPECT_EQ(rig.charged, (std::vector<float>{-60, -40}));
    EXPECT_EQ(pairs.moneyWhenRun, 0.0f);

    ChargedCommand dear(CommandQuote::Priced(std::nullopt, 1));
    const CommandQuote quote = QuoteCommand(rig.context, dear);
    ASSERT_TRUE(quote.refusal);
    EXPECT_EQ(quote.refusal->alertKey, "资金不足");
    EXPECT_FALSE(quote.refusal->notice);
    EXPECT_EQ(quote.cost, 1) << "the price the city lacks is still quoted";
    EXPECT_TRUE(RunCommand(rig.context, dear).Refused());
    EXPECT_FALSE(dear.moneyWhenRun);
    EXPECT_EQ(rig.charged.size(), 2u);

    // A rule that comes after the money is met only once the price is covered.
    CommandQuote full = CommandQuote::Priced(std::nullopt, 10);
    full.refusalAfterMoney = Refusal{"已达最大合约数量", "full"};
    ChargedCommand sign(full);
    EXPECT_EQ(RunCommand(rig.context, sign).refusal->alertKey, "资金不足");
    rig.money = 10;
    EXPECT_EQ(RunCommand(rig.context, sign).refusal->alertKey, "已达最大合约数量");
    EXPECT_EQ(rig.charged.size(), 2u);
    EXPECT_FALSE(sign.moneyWhenRun);
}

TEST(CommandPath, AGainOrAFreeActionGoesAheadWhateverTheCityOwesAndAQuoteNamesItsOwnAlert) {
    PurseRig rig;
    rig.money = -50;
    ChargedCommand gain(CommandQuote::Priced(std::nullopt, -30));
    ASSERT_TRUE(RunCommand(rig.context, gain).Succeeded());
    EXPECT_EQ(rig.charged, std::vector<float>{30});
    ChargedCommand nothing(CommandQuote::Priced(std::nullopt, 0));
    ASSERT_TRUE(RunCommand(rig.context, nothing).Succeeded());
    EXPECT_EQ(rig.charged, (std::vector<float>{30, -0.0f})) << "a price of 0 is charged all the same";
    ChargedCommand free{CommandQuote(std::nullopt)};
    ASSERT_TRUE(RunCommand(rig.context, free).Succeeded());
    EXPECT_EQ(rig.charged.size(), 2u) << "a free action makes no charge";

    CommandQuote worded = CommandQuote::Priced(std::nullopt, 10);
    worded.lackOfMoneyKey = "资金不足，无法提前还款";
    ChargedCommand repay(worded);
    const std::optional<Refusal> refusal = RunCommand(rig.context, repay).refusal;
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->alertKey, "资金不足，无法提前还款");
}

TEST(CommandPath, VerbsParseTheirArgumentsOrSayWhyNot) {
    CommandVerbs verbs;
    const auto parseAdd = [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("expected one amount");
        return std::make_unique<AddCommand>(std::stoi(args[0]));
    };
    EXPECT_TRUE(verbs.Add("add", "AMOUNT", parseAdd));
    EXPECT_FALSE(verbs.Add("add", "AMOUNT", parseAdd));
    const std::vector<std::string> good{"add", "4"};
    const std::vector<std::string> shortLine{"add"};
    const std::vector<std::string> unknown{"sub", "4"};
    CommandParse parsed = verbs.Parse(good);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Command>>(parsed));
    EXPECT_EQ(std::get<std::unique_ptr<Command>>(parsed)->Describe(), "add 4");
    EXPECT_EQ(std::get<std::string>(verbs.Parse(shortLine)), "expected one amount (usage: add AMOUNT)");
    EXPECT_EQ(std::get<std::string>(verbs.Parse(unknown)), "unknown verb 'sub'");
}

}  // namespace
}  // namespace veltrane::game
