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

// One player action on the city. Every way of acting (windows, keys, command files, tests) makes
// a command and hands it to RunCommand, so one check guards each action however it arrives.
class Command {
public:
    virtual ~Command() = default;
    // The action in the command-file form, e.g. "build 927 PowerStation".
    virtual std::string Describe() const = 0;
    // Why the action cannot be done now, or nothing. Changes nothing.
    virtual std::optional<Refusal> Check(GameContext& context) const = 0;
    // What the action will take from the city's money if it runs now; nothing for a free one or
    // one with nothing to act on. Asked whatever the check says, so that a window shows the price
    // the city lacks the money for; changes nothing.
    virtual float Cost(GameContext&) const { return 0; }
    // Does the action; called only right after a Check that found nothing against it.
    virtual void Execute(GameContext& context) = 0;
};

// What the context does with the commands it runs: the game shows a refusal to the player (the
// one place that does) and keeps the journal of what was executed; a headless run reports.
#define VELTRANE_COMMAND_LISTENERS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                    \
    UI_HOOK(refused, void(const Command&, const Refusal&))                                            \
    OPTIONAL(executed, "only a run that keeps a journal or a report listens", void(const Command&))
struct CommandListeners {
    VELTRANE_HOOKS(CommandListeners, "CommandListeners", VELTRANE_COMMAND_LISTENERS)
};

// The query step: what the command would meet now, and what it would charge. Changes nothing;
// a window shows this price before the player acts, the runner charges no other.
struct CommandQuote {
    std::optional<Refusal> refusal;
    float cost = 0;
};
CommandQuote QuoteCommand(GameContext& context, const Command& command);

// Checks the command and, when nothing is against it, executes it. The refusal, if any.
std::optional<Refusal> RunCommand(GameContext& context, Command& command);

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
