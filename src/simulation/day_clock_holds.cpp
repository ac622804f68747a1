/*
 * Keeps a list of named conditions that can stop the day clock, and lets a command supply one of
 * them. The clock polls Holding and reports the outcome through Heard; the command sets
 * CommandedHold, which counts once HoldByCommands has added its flag.
 */
#include "simulation/day_clock_holds.h"

#include <algorithm>
#include <span>
#include <string>

namespace veltrane::simulation {

void DayClockHolds::Set(std::string name, Flag holding) {
    auto it = std::ranges::find_if(flags_, [&](const auto& flag) { return flag.first == name; });
    if (it != flags_.end()) {
        // A replaced flag keeps its place, and with it its rank in Holding.
        it->second = std::move(holding);
    } else {
        flags_.emplace_back(std::move(name), std::move(holding));
    }
}

void DayClockHolds::Remove(std::string_view name) {
    std::erase_if(flags_, [&](const auto& flag) { return flag.first == name; });
}

std::optional<std::string_view> DayClockHolds::Holding() const {
    for (const auto& [name, holding] : flags_) {
        // An empty function counts as not holding; calling it would throw. The returned view
        // points into the list, so it must not be kept across Set or Remove.
        if (holding && holding()) return name;
    }
    return std::nullopt;
}

void DayClockHolds::Heard(bool held) {
    if (held == held_) return;
    // Stored before the callback, so HeardHeld already gives the new state inside `changed`.
    held_ = held;
    if (changed) changed(held);
}

namespace {

class ClockHold final : public game::Command {
public:
    explicit ClockHold(bool on) : on_(on) {}
    std::string Describe() const override { return on_ ? "hold on" : "hold off"; }
    game::CommandQuote Check(game::GameContext&) const override { return std::nullopt; }
    void Execute(game::GameContext& context) override { context.Get<CommandedHold>().on = on_; }

private:
    bool on_;
};

}  // namespace

std::unique_ptr<game::Command> ClockHoldCommand(bool on) { return std::make_unique<ClockHold>(on); }

void HoldByCommands(game::GameContext& context) {
    context.Get<DayClockHolds>().Set("CommandFile.Hold", [&context] { return context.Get<CommandedHold>().on; });
}

void RegisterClockHoldVerbs(game::CommandVerbs& verbs) {
    verbs.Add("hold", "on|off", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return std::string("hold takes on or off");
        return ClockHoldCommand(args[0] == "on");
    });
}

}  // namespace veltrane::simulation
