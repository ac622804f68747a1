/*
 * Checks the container that holds one part per type, the list that fills it, and the path a
 * command takes through it. Parts are found by type, made on Install or Emplace, or attached from
 * outside, and Get throws where Find returns null. Commands build on this: the runner asks for a
 * quote, tests the money, takes the charges, executes, and tells the listeners held in the
 * context. The small types below stand in for real parts and commands, so that each rule shows in
 * a value, an address or an order of entries.
 */
#include "game/game_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command.h"
#include "game/game_parts.h"
#include "game/part_list.h"

namespace veltrane::game {
namespace {

// Starts at 0, so a test can tell a part that was kept from one made afresh.
struct Counter {
    int value = 0;
};

// Has no default constructor, so the context needs the argument that Emplace passes on.
struct Named {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
};

TEST(GameContext, EachContextHoldsItsOwnParts) {
    GameContext first;
    GameContext second;
    first.Install<Counter>().value = 3;
    EXPECT_EQ(first.Get<Counter>().value, 3);
    EXPECT_EQ(second.Find<Counter>(), nullptr);
    EXPECT_EQ(second.Install<Counter>().value, 0);
    EXPECT_EQ(first.Install<Counter>().value, 3) << "installing a part the context holds keeps it";
    second.Emplace<Named>("two");
    EXPECT_EQ(first.Find<Named>(), nullptr);
    EXPECT_EQ(second.Find<Named>()->name, "two");
    // Unlike Install, Emplace replaces the part already held.
    second.Emplace<Named>("again");
    EXPECT_EQ(second.Find<Named>()->name, "again");
}

// A part made later may hold on to an earlier one until it goes.
struct Early {
    // Must be set before the context goes, because the destructor writes through it without a null
    // test.
    std::vector<std::string>* out = nullptr;
    ~Early() { out->push_back("early"); }
};
struct Late {
    std::vector<std::string>* out = nullptr;
    ~Late() { out->push_back("late"); }
};

TEST(GameContext, PartsGoInTheReverseOrderOfMaking) {
    // Declared outside the inner scope, since the parts still write to it while the context is
    // being destroyed.
    std::vector<std::string> seen;
    {
        GameContext context;
        context.Install<Early>().out = &seen;
        context.Install<Late>().out = &seen;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"late", "early"}));
}

class Service {
public:
    // An abstract type cannot be made by the context, so an implementation owned elsewhere has to
    // be attached.
    virtual ~Service() = default;
    virtual int Answer() const = 0;
};
class FortyTwo final : public Service {
public:
    int Answer() const override { return 42; }
};

// A part that reads another part of its own context when it is made.
struct Reader {
    // Binds a reference into the context, so Counter must be installed first and must outlive this
    // part. Destruction in reverse order of making keeps that true. Without a Counter, Get throws
    // and no Reader comes into being.
    explicit Reader(GameContext& context) : counter(context.Get<Counter>()) {}
    Counter& counter;
};

TEST(GameContext, ServicesAreAttachedNotOwnedAndAMissingOneIsAFault) {
    GameContext context;
    EXPECT_THROW(context.Get<Service>(), MissingPart);
    FortyTwo service;
    {
        // The guard is declared after the service, and its scope ends first, so the context never
        // points at a service that has gone.
        AttachedPart<Service> attached(context, service);
        EXPECT_EQ(context.Get<Service>().Answer(), 42);
        // Comparing addresses shows that the context hands out the attached object itself and not
        // a copy.
        EXPECT_EQ(&context.Get<Service>(), &service);
    }
    EXPECT_EQ(context.Find<Service>(), nullptr) << "the guard ends the attachment with the service";
    try {
        context.Get<Service>();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPart& missing) {
        // Looks for the qualified type name inside the message, leaving the rest of the wording
        // free to change.
        EXPECT_NE(std::string(missing.what()).find("veltrane::game::(anonymous namespace)::Service"), std::string::npos)
            << missing.what();
    }
}

TEST(GameContext, APartMayReadItsOwnContextWhenItIsMade) {
    GameContext first;
    GameContext second;
    first.Install<Counter>().value = 7;
    EXPECT_EQ(first.Install<Reader>().counter.value, 7);
    second.Install<Counter>();
    // Both contexts hold a Counter by now, so only the address proves that the Reader was bound to
    // the one in its own context.
    EXPECT_EQ(&second.Install<Reader>().counter, &second.Get<Counter>());
    // Removing a part leaves the part it refers to in place.
    first.Remove<Reader>();
    EXPECT_EQ(first.Find<Reader>(), nullptr);
    EXPECT_EQ(first.Get<Counter>().value, 7);
}

// What the fault says of a part read before anybody installed it.
std::string MissingName(const GameContext& context) {
    try {
        context.Get<Counter>();
    } catch (const MissingPart& missing) {
        return missing.what();
    }
    // Returned when nothing is thrown, so that the caller's search for the type name fails with a
    // readable text.
    return "no exception";
}

TEST(GameContext, APartReadBeforeItIsInstalledIsAFaultWithItsName) {
    GameContext context;
    EXPECT_NE(MissingName(context).find("veltrane::game::(anonymous namespace)::Counter"), std::string::npos)
        << MissingName(context);
    EXPECT_EQ(context.Find<Counter>(), nullptr) << "reading a missing part makes none";
    EXPECT_THROW(context.Install<Reader>(), MissingPart) << "nor does a part that reads it when made";
    EXPECT_EQ(context.Find<Reader>(), nullptr);
}

TEST(PartList, AContextIsAssembledInTheListsOrderAndTheListNamesWhatAContextLacks) {
    PartList lower;
    lower.Add<Counter>();
    // The list is copied and then extended, which lets a larger set of parts build on a smaller
    // one. Names come out in the order of adding, those of the copied list first.
    PartList parts = lower;
    parts.Add<Reader, Early>();
    EXPECT_EQ(parts.Names(), (std::vector<std::string>{"veltrane::game::(anonymous namespace)::Counter",
                                                       "veltrane::game::(anonymous namespace)::Reader",
                                                       "veltrane::game::(anonymous namespace)::Early"}));
    std::vector<std::string> seen;
    {
        // Parts are made in list order. With Reader ahead of Counter this constructor would throw
        // MissingPart.
        GameContext context(parts);
        EXPECT_EQ(&context.Get<Reader>().counter, &context.Get<Counter>()) << "the part read on making came first";
        context.Get<Early>().out = &seen;
        EXPECT_TRUE(parts.MissingFrom(context).empty());
        context.Remove<Reader>();
        EXPECT_EQ(parts.MissingFrom(context), std::vector<std::string>{"veltrane::game::(anonymous namespace)::Reader"});
    }
    // One entry only: the Early of this context wrote it when the inner scope ended.
    EXPECT_EQ(seen, std::vector<std::string>{"early"});

    GameContext context;
    context.Install<Counter>().value = 5;
    // Makes just the parts that are lacking, here Reader and Early, and the Reader binds to the
    // Counter already present.
    parts.InstallIn(context);
    EXPECT_EQ(context.Get<Counter>().value, 5) << "a part the context holds stays";
    // This second Early also writes when it goes, so it needs a target. The vector is declared
    // before the context and outlives it.
    context.Get<Early>().out = &seen;
}

class AddCommand final : public Command {
public:
    explicit AddCommand(int amount) : amount_(amount) {}
    std::string Describe() const override { return "add " + std::to_string(amount_); }
    CommandQuote Check(GameContext& context) const override {
        // A sum of exactly 0 is accepted. With a value of 2, an amount of -5 gives -3 and is
        // refused.
        if (context.Get<Counter>().value + amount_ < 0) return Refusal{"资金不足", "below zero"};
        return std::nullopt;
    }
    // Does not test the sum again; it relies on the runner having called Check first.
    void Execute(GameContext& context) override { context.Get<Counter>().value += amount_; }

private:
    int amount_;
};

TEST(CommandPath, ARefusedCommandChangesNothingAndIsHeard) {
    // The standard parts bring the CommandListeners used below; Counter is added because
    // AddCommand reads and changes it.
    PartList parts = GameParts();
    parts.Add<Counter>();
    GameContext context(parts);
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
    // One entry for each command: a refused one reaches the refused listener and not the executed
    // one.
    EXPECT_EQ(heard, (std::vector<std::string>{"add 2", "add -5: 资金不足"}));
}

// A command quoting the charges it is given, which writes down the money it finds when it runs.
class ChargedCommand final : public Command {
public:
    explicit ChargedCommand(CommandQuote quote) : quote_(std::move(quote)) {}
    std::string Describe() const override { return "charged"; }
    CommandQuote Check(GameContext&) const override { return quote_; }
    void Execute(GameContext& context) override { moneyWhenRun = context.Get<CommandPurse>().money(); }
    // Stays empty until Execute runs, which keeps "never ran" apart from "ran with no money left".
    std::optional<float> moneyWhenRun;

private:
    CommandQuote quote_;
};

struct PurseRig {
    PurseRig() {
        // Both functions capture this rig, so it must stay where it was built. Amounts are signed
        // from the city's side: a negative one takes money and a positive one gives it.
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
    // The total of 60 + 40 = 100 just equals the money, which is enough. The two parts are still
    // charged one by one, and the balance is 0 before Execute reads it.
    ChargedCommand pairs(CommandQuote::PricedInParts(std::nullopt, {60, 40}));
    EXPECT_EQ(QuoteCommand(rig.context, pairs).cost, 100);
    ASSERT_TRUE(RunCommand(rig.context, pairs).Succeeded());
    EXPECT_EQ(rig.charged, (std::vector<float>{-60, -40}));
    EXPECT_EQ(pairs.moneyWhenRun, 0.0f);

    // The balance is 0 after the first command, so even a price of 1 is not covered.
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
    // With money 0 and a price of 10 the lack of money is reported first. Once the money is 10 the
    // later rule answers, and still nothing is charged.
    EXPECT_EQ(RunCommand(rig.context, sign).refusal->alertKey, "资金不足");
    rig.money = 10;
    EXPECT_EQ(RunCommand(rig.context, sign).refusal->alertKey, "已达最大合约数量");
    EXPECT_EQ(rig.charged.size(), 2u);
    EXPECT_FALSE(sign.moneyWhenRun);
}

TEST(CommandPath, AGainOrAFreeActionGoesAheadWhateverTheCityOwesAndAQuoteNamesItsOwnAlert) {
    PurseRig rig;
    rig.money = -50;
    // A cost of -30 becomes a charge of +30, moving the balance from -50 to -20. The money test
    // does not stop it, though the city is in debt.
    ChargedCommand gain(CommandQuote::Priced(std::nullopt, -30));
    ASSERT_TRUE(RunCommand(rig.context, gain).Succeeded());
    EXPECT_EQ(rig.charged, std::vector<float>{30});
    ChargedCommand nothing(CommandQuote::Priced(std::nullopt, 0));
    ASSERT_TRUE(RunCommand(rig.context, nothing).Succeeded());
    // -0.0f equals 0.0f in this comparison, so what counts is that a second entry exists.
    EXPECT_EQ(rig.charged, (std::vector<float>{30, -0.0f})) << "a price of 0 is charged all the same";
    ChargedCommand free{CommandQuote(std::nullopt)};
    ASSERT_TRUE(RunCommand(rig.context, free).Succeeded());
    EXPECT_EQ(rig.charged.size(), 2u) << "a free action makes no charge";

    CommandQuote worded = CommandQuote::Priced(std::nullopt, 10);
    // Replaces the usual alert key for lack of money. The balance of -20 does not cover 10, so
    // this key is the one reported.
    worded.lackOfMoneyKey = "资金不足，无法提前还款";
    ChargedCommand repay(worded);
    const std::optional<Refusal> refusal = RunCommand(rig.context, repay).refusal;
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->alertKey, "资金不足，无法提前还款");
}

TEST(CommandPath, VerbsParseTheirArgumentsOrSayWhyNot) {
    CommandVerbs verbs;
    // The return type is written out because the two returns differ: a string is the reason for
    // failure, a pointer is the command. The arguments arrive without the verb.
    const auto parseAdd = [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("expected one amount");
        return std::make_unique<AddCommand>(std::stoi(args[0]));
    };
    EXPECT_TRUE(verbs.Add("add", "AMOUNT", parseAdd));
    // A verb that is already registered is turned down.
    EXPECT_FALSE(verbs.Add("add", "AMOUNT", parseAdd));
    const std::vector<std::string> good{"add", "4"};
    const std::vector<std::string> shortLine{"add"};
    const std::vector<std::string> unknown{"sub", "4"};
    CommandParse parsed = verbs.Parse(good);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Command>>(parsed));
    EXPECT_EQ(std::get<std::unique_ptr<Command>>(parsed)->Describe(), "add 4");
    // The parser gives only its reason; Parse appends the usage, built from the verb and the
    // argument text given to Add.
    EXPECT_EQ(std::get<std::string>(verbs.Parse(shortLine)), "expected one amount (usage: add AMOUNT)");
    EXPECT_EQ(std::get<std::string>(verbs.Parse(unknown)), "unknown verb 'sub'");
}

}  // namespace
}  // namespace veltrane::game
