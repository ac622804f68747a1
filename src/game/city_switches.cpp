/*
 * Maps switch names to boolean members of the city's data through one table, which reading,
 * writing and parsing share. A command file's line goes through the verb's parser to
 * CitySwitchCommand, which binds the table's row to a SetCitySwitch, and Execute writes the
 * member. CitySwitchValue reads through the same row, so both directions agree on inverted
 * switches.
 */
#include "game/city_switches.h"

#include "game/game_manager.h"
#include "game/setting_commands.h"

#include <algorithm>
#include <array>

namespace veltrane::game {
namespace {

// One row of the table. The member pointer lets a single command class serve every switch, so a
// new switch needs a row and no code of its own.
struct CitySwitch {
    std::string_view name;
    bool state::GameData::*member;
    // The switch is on while the member is off.
    bool inverted = false;
};

// The last two rows share AddMaxQueue with opposite senses, so turning one on turns the other off.
constexpr std::array<CitySwitch, 12> kCitySwitches{{
    {"Tutorial", &state::GameData::OpenTutorial},
    {"WorkTrafficToggle", &state::GameData::WorkTrafficLineToggle},
    {"ComTrafficToggle", &state::GameData::ComTrafficLineToggle},
    {"ManTrafficToggle", &state::GameData::ManTrafficLineToggle},
    {"PrimaryTrafficToggle", &state::GameData::PrimaryTrafficToggle},
    {"MiddleTrafficToggle", &state::GameData::MiddleTrafficToggle},
    {"UniversityTrafficToggle", &state::GameData::UniversityTrafficToggle},
    {"PathLineTrafficToggle", &state::GameData::PathLineTrafficToggle},
    {"GuihuaEffectToggle", &state::GameData::GuihuaSpecialEffectToggle},
    {"BuildEffectToggle", &state::GameData::BuildSpecialEffectToggle},
    {"AddMaxQueueToggle", &state::GameData::AddMaxQueue},
    {"AddOneQueueToggle", &state::GameData::AddMaxQueue, true},
}};

// Matches the exact name, case included. The pointer leads into the constant table and stays valid
// for the whole run.
const CitySwitch* Find(std::string_view name) {
    const auto found = std::find_if(kCitySwitches.begin(), kCitySwitches.end(), [&](const CitySwitch& s) { return s.name == name; });
    return found == kCitySwitches.end() ? nullptr : &*found;
}

class SetCitySwitch final : public Command {
public:
    SetCitySwitch(const CitySwitch& target, bool value) : target_(target), value_(value) {}

    // Writes the form the "switch" verb parses, so the line read back makes the same command.
    std::string Describe() const override { return "switch " + std::string(target_.name) + (value_ ? " on" : " off"); }

    CommandQuote Check(GameContext& context) const override {
        if (!context.Find<GameManager>()) return Refusal{"", "no city is open"};
        return std::nullopt;
    }

    // The != flips the value for an inverted row: AddOneQueueToggle on gives true != true, so
    // AddMaxQueue becomes false.
    void Execute(GameContext& context) override { CityOf(context).*target_.member = value_ != target_.inverted; }

private:
    // A reference, not a copy: the row must outlive the command, as the rows of kCitySwitches do.
    const CitySwitch& target_;
    bool value_;
};

}  // namespace

bool IsCitySwitch(std::string_view name) { return Find(name) != nullptr; }

std::optional<bool> CitySwitchValue(const state::GameData& city, std::string_view name) {
    const CitySwitch* found = Find(name);
    if (!found) return std::nullopt;
    // Undoes Execute's flip: AddMaxQueue false gives false != true, so AddOneQueueToggle reads as
    // on.
    return (city.*found->member) != found->inverted;
}

std::unique_ptr<Command> CitySwitchCommand(std::string name, bool value) {
    const CitySwitch* found = Find(name);
    return found ? std::make_unique<SetCitySwitch>(*found, value) : nullptr;
}

void RegisterCitySwitchVerbs(CommandVerbs& verbs) {
    verbs.Add("switch", "NAME on|off", [](std::span<const std::string> args) -> CommandParse {
        // The count is tested first, so args[1] is not read when it is absent.
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) return std::string("switch takes a name and on or off");
        std::unique_ptr<Command> command = CitySwitchCommand(args[0], args[1] == "on");
        // Journals written before the blueprint switch was a setting's command hold it by its
        // switch's name.
        if (!command && args[0] == "Blueprint") command = SettingCommand("IsBlueprint", args[1] == "on");
        if (!command) return "switch: no city switch is named " + args[0];
        return command;
    });
}

}  // namespace veltrane::game
