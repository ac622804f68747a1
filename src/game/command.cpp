#include "engine/files.h"
#include "game/command.h"

#include <algorithm>
#include <charconv>

namespace veltrane::game {

CommandQuote QuoteCommand(GameContext& context, const Command& command) {
    return CommandQuote{command.Check(context), command.Cost(context)};
}

std::optional<Refusal> RunCommand(GameContext& context, Command& command) {
    const CommandListeners* listeners = context.Find<CommandListeners>();
    if (std::optional<Refusal> refusal = command.Check(context)) {
        if (listeners && listeners->refused) listeners->refused(command, *refusal);
        return refusal;
    }
    command.Execute(context);
    if (listeners && listeners->executed) listeners->executed(command);
    return std::nullopt;
}

std::optional<int32_t> ParseWholeNumber(std::string_view word) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

bool CommandVerbs::Add(std::string verb, std::string usage, CommandParser parser) {
    auto place = std::lower_bound(verbs_.begin(), verbs_.end(), verb,
                                  [](const Verb& v, const std::string& name) { return v.name < name; });
    if (place != verbs_.end() && place->name == verb) return false;
    verbs_.insert(place, Verb{std::move(verb), std::move(usage), std::move(parser)});
    return true;
}

CommandParse CommandVerbs::Parse(std::span<const std::string> words) const {
    if (words.empty()) return std::string("no verb");
    auto place = std::lower_bound(verbs_.begin(), verbs_.end(), words.front(),
                                  [](const Verb& v, const std::string& name) { return v.name < name; });
    if (place == verbs_.end() || place->name != words.front()) {
        return "unknown verb " + engine::QuoteWord(words.front());
    }
    CommandParse parsed = place->parser(words.subspan(1));
    if (std::holds_alternative<std::string>(parsed)) {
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
