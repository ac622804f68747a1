/*
 * Prices, tests and runs player commands, and turns command-file words into them. RunCommand
 * quotes the command through its Check, then either reports the refusal or makes the charges,
 * executes and tells the listener. CommandVerbs keeps its verbs sorted, so adding and parsing both
 * find their place by binary search.
 */
#include "engine/files.h"
#include "game/command.h"

#include <algorithm>
#include <charconv>

namespace veltrane::game {
namespace {

// An amount in its shortest exact form: "150000", "1988888.9".
std::string Figure(float amount) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from its end pointer.
    const auto [end, error] = std::to_chars(text, text + sizeof text, amount);
    return error == std::errc() ? std::string(text, end) : std::to_string(amount);
}

}  // namespace

CommandQuote CommandQuote::Priced(std::optional<Refusal> refused, float price) {
    return PricedInParts(std::move(refused), {price});
}

CommandQuote CommandQuote::PricedInParts(std::optional<Refusal> refused, std::vector<float> parts) {
    CommandQuote quote(std::move(refused));
    // Gains offset prices in the sum: parts {100, -30} cost 70, yet both stay separate charges.
    for (const float part : parts) quote.cost += part;
    quote.charges = std::move(parts);
    return quote;
}

CommandQuote QuoteCommand(GameContext& context, const Command& command) {
    CommandQuote quote = command.Check(context);
    // Returned with cost and charges still filled in, so a window can show the price of a refused
    // action.
    if (quote.refusal) return quote;
    // Only a price is tested: a free action and a gain go ahead whatever the city owes.
    if (quote.cost > 0) {
        // The purse is looked up for a positive cost alone, so quoting a free action works without
        // one.
        const float money = context.Get<CommandPurse>().money();
        // A price equal to the money passes: 800 is refused at 799 and accepted at 800.
        if (quote.cost > money) {
            quote.refusal = Refusal{quote.lackOfMoneyKey, "costs " + Figure(quote.cost) + ", the city has " + Figure(money)};
            return quote;
        }
    }
    // The refusal is empty by now, so nothing is lost by overwriting it. A full contract list is
    // thus reported once the price is covered, while a poorer city hears of the money first.
    quote.refusal = std::exchange(quote.refusalAfterMoney, std::nullopt);
    return quote;
}

CommandResult RunCommand(GameContext& context, Command& command) {
    const CommandListeners* listeners = context.Find<CommandListeners>();
    CommandQuote quote = QuoteCommand(context, command);
    if (quote.refusal) {
        if (listeners && listeners->refused) listeners->refused(command, *quote.refusal);
        // Moved out after the listener has read it; the other order would hand the listener an
        // emptied refusal.
        return CommandResult{std::move(quote.refusal)};
    }
    // Charged before the action runs, as each action paid first before the runner took it over:
    // what the action reads of the city (a snapshot taken at a level-up) sees the money changed.
    if (!quote.charges.empty()) {
        // Tests the list, not the sum: a price of 0 still has one charge and needs the purse.
        const CommandPurse& purse = context.Get<CommandPurse>();
        // The purse adds what it is given, so a price of 50 goes in as -50 and a gain of -20 as
        // 20.
        for (const float charge : quote.charges) purse.change(-charge);
    }
    command.Execute(context);
    if (listeners && listeners->executed) listeners->executed(command);
    return CommandResult{};
}

std::optional<int32_t> ParseWholeNumber(std::string_view word) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Both tests are needed: "12a" reads as 12 but stops before the end, and a value beyond
    // int32_t sets the error. An empty word fails too.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

bool CommandVerbs::Add(std::string verb, std::string usage, CommandParser parser) {
    auto place = std::lower_bound(verbs_.begin(), verbs_.end(), verb,
                                  [](const Verb& v, const std::string& name) { return v.name < name; });
    // The first registration wins; a second one leaves the list untouched.
    if (place != verbs_.end() && place->name == verb) return false;
    verbs_.insert(place, Verb{std::move(verb), std::move(usage), std::move(parser)});
    return true;
}

CommandParse CommandVerbs::Parse(std::span<const std::string> words) const {
    if (words.empty()) return std::string("no verb");
    // Needs the same ordering as Add, or the search could miss a registered verb.
    auto place = std::lower_bound(verbs_.begin(), verbs_.end(), words.front(),
                                  [](const Verb& v, const std::string& name) { return v.name < name; });
    if (place == verbs_.end() || place->name != words.front()) {
        return "unknown verb " + engine::QuoteWord(words.front());
    }
    CommandParse parsed = place->parser(words.subspan(1));
    if (std::holds_alternative<std::string>(parsed)) {
        // The parser gives just the reason; the usage is added here for every verb alike.
        return std::get<std::string>(parsed) + " (usage: " + place->name + " " + place->usage + ")";
    }
    return parsed;
}

std::vector<std::pair<std::string, std::string>> CommandVerbs::Usages() const {
    std::vector<std::pair<std::string, std::string>> usages;
    for (const Verb& verb : verbs_) usages.emplace_back(verb.name, verb.usage);
    return usages;
}

}  // namespace veltrane::game
