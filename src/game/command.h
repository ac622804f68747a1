#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/game_context.h"

namespace veltrane::game {

// The standard alert of an action the city lacks the money for.
inline constexpr std::string_view kLackOfMoney = "资金不足";

// Why a command was refused: the text key of the alert the player sees (e.g. "资金不足") and, for
// traces and tests, the particulars in plain words.
struct Refusal {
    std::string alertKey;
    std::string detail;
    // The text's placeholders with what replaces them once the key is translated, as the player
    // reads them ({"{CityLevel}", "..."}).
    std::vector<std::pair<std::string, std::string>> values{};
    // Shown as a one-line notice rather than an alert dialog.
    bool notice = false;
};

// The query step's answer (a command's check and the runner's quote): what is against the action,
// and what it moves on the city's money. A paid action's check gives its price whether or not
// something else is against it, so a window shows the price the city lacks the money for; the
// runner refuses for lack of money, once, and makes exactly these charges.
struct CommandQuote {
    CommandQuote() = default;
    // A free action's check: the refusal, or nothing against it.
    CommandQuote(std::nullopt_t) {}
    CommandQuote(Refusal refused) : refusal(std::move(refused)) {}
    CommandQuote(std::optional<Refusal> refused) : refusal(std::move(refused)) {}
    // A paid action's check: its price as one charge (a gain is a negative price). A price of 0
    // is still charged: the money path shows and records every charge it makes.
    static CommandQuote Priced(std::optional<Refusal> refused, float price);
    // The same with charges the money path makes one by one, each floored there on its own (the
    // batch exchange pays pair by pair).
    static CommandQuote PricedInParts(std::optional<Refusal> refused, std::vector<float> parts);

    std::optional<Refusal> refusal;
    // What is against the action that the player meets only once the price is covered: the rules
    // that come after the money (a contract signed already, a full contract list, a facility the
    // map has as many of as it may).
    std::optional<Refusal> refusalAfterMoney;
    // What the action takes from the city's money in all: the sum of the charges.
    float cost = 0;
    // The amounts taken, in the order the runner takes them; none for a free action.
    std::vector<float> charges;
    // The alert of a price above the city's money: the standard one unless the action words its
    // own, or "" when the player is not told (the control just does not act).
    std::string lackOfMoneyKey = std::string(kLackOfMoney);
};

// One player action on the city. Every way of acting (windows, keys, command files, tests) makes
// a command and hands it to RunCommand, so one check guards each action however it arrives.
class Command {
public:
    virtual ~Command() = default;
    // The action in the command-file form, e.g. "build 927 PowerStation".
    virtual std::string Describe() const = 0;
    // Why the action cannot be done now, if anything, and what it would charge if it ran now.
    // The city's money is the runner's to test. Changes nothing.
    virtual CommandQuote Check(GameContext& context) const = 0;
    // Does the action; called only right after a check and a money test that found nothing
    // against it, with its charges already made. It pays nothing itself.
    virtual void Execute(GameContext& context) = 0;
};

// The city's money as the runner sees it: what the city holds, and the game's one writer of it
// (which floors each amount). Put into the context where the city is opened.
#define VELTRANE_COMMAND_PURSE(GROUP, HOOK, UI_HOOK, OPTIONAL) \
    HOOK(money, float())                                       \
    HOOK(change, void(float amount))
struct CommandPurse {
    VELTRANE_HOOKS(CommandPurse, "CommandPurse", VELTRANE_COMMAND_PURSE)
};

// What the context does with the commands it runs: the game shows a refusal to the player (the
// one place that does) and keeps the journal of what was executed; a headless run reports.
#define VELTRANE_COMMAND_LISTENERS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                    \
    UI_HOOK(refused, void(const Command&, const Refusal&))                                            \
    OPTIONAL(executed, "only a run that keeps a journal or a report listens", void(const Command&))
struct CommandListeners {
    VELTRANE_HOOKS(CommandListeners, "CommandListeners", VELTRANE_COMMAND_LISTENERS)
};

// The command's check with the runner's money test: what the command would meet now, and what it
// would charge. Changes nothing; a window shows this price before the player acts, the runner
// charges no other.
CommandQuote QuoteCommand(GameContext& context, const Command& command);

// What became of a command: carried out, or refused and why.
struct CommandResult {
    std::optional<Refusal> refusal;
    bool Succeeded() const { return !refusal; }
    bool Refused() const { return refusal.has_value(); }
};

// Quotes the command and, when nothing is against it, charges the quote and executes it.
CommandResult RunCommand(GameContext& context, Command& command);

// A word of a command file read as a whole number (an optional sign, then digits only).
std::optional<int32_t> ParseWholeNumber(std::string_view word);

// Reads a command from its verb's arguments; a parse error is a plain-words reason.
using CommandParse = std::variant<std::unique_ptr<Command>, std::string>;
using CommandParser = std::function<CommandParse(std::span<const std::string> args)>;

// The verbs of the command files. Each library that has player actions registers its verbs.
class CommandVerbs {
public:
    // False when the verb was already taken.
    bool Add(std::string verb, std::string usage, CommandParser parser);
    // A command, or why the words are not one ("unknown verb 'x'", the verb's usage).
    CommandParse Parse(std::span<const std::string> words) const;
    // Every verb with its usage, in verb order.
    std::vector<std::pair<std::string, std::string>> Usages() const;

private:
    struct Verb {
        std::string name;
        std::string usage;
        CommandParser parser;
    };
    std::vector<Verb> verbs_;  // kept sorted by name
};

}  // namespace veltrane::game
