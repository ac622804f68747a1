/*
 * Raises one-way boolean flags of the city through commands, found by name or by member pointer in
 * one fixed table. Both routes end in the same RaiseMark command, so a flag set by a window and
 * one set by a command file follow the same path. There is no command here to lower a flag.
 */
#include "economy/city_marks.h"

#include "economy/economy_services.h"

#include <algorithm>
#include <array>
#include <string>

namespace veltrane::economy {
namespace {

struct CityMark {
    std::string_view name;
    bool state::GameData::*member;
};

// The field's own spelling becomes the name that the `mark` verb accepts, so renaming a field also
// changes what command files must say.
#define VELTRANE_MARK(member) CityMark{#member, &state::GameData::member}
// A flag missing from this table is unknown to both lookups, so a new mark has to be added here as
// well as to GameData.
constexpr std::array kCityMarks{
    VELTRANE_MARK(IsFirstBankruptIn24Month), VELTRANE_MARK(IsBankrupt),
    VELTRANE_MARK(IsTimeMachineAlertShowed), VELTRANE_MARK(IsOfficeUnlockAlertShowed),
    VELTRANE_MARK(HaveLookCityIncome),       VELTRANE_MARK(OpenInfoHelpWindow),
    VELTRANE_MARK(HaveLookEducationHelp),    VELTRANE_MARK(HaveLookOfficeHelp),
    VELTRANE_MARK(HaveLookLandPriceHelp),    VELTRANE_MARK(ClickLandPriceInfo),
    VELTRANE_MARK(OpenDemandWindow),         VELTRANE_MARK(CloseDemandWindow),
    VELTRANE_MARK(OpenTutorialWindow),       VELTRANE_MARK(ClickRangeButton),
    VELTRANE_MARK(CloseGridDetailWindow),    VELTRANE_MARK(OpenBusCostWindow),
    VELTRANE_MARK(OpenWorkLayer),            VELTRANE_MARK(OpenAreaDict),
    VELTRANE_MARK(CloseTimeMachine),         VELTRANE_MARK(OpenLimitAdjustWindow),
    VELTRANE_MARK(HaveBusStation),           VELTRANE_MARK(ClickSatisfactionButton),
    VELTRANE_MARK(ClickIQInfo),              VELTRANE_MARK(ClickCityDevPointInfo),
};
#undef VELTRANE_MARK

bool CityOpen(game::GameContext& context) {
    const EconomyCity* opened = context.Find<EconomyCity>();
    return opened && opened->city;
}

class RaiseMark final : public game::Command {
public:
    explicit RaiseMark(const CityMark& mark) : mark_(mark) {}

    std::string Describe() const override { return "mark " + std::string(mark_.name); }

    game::CommandQuote Check(game::GameContext& context) const override {
        if (!CityOpen(context)) return game::Refusal{"", "no city is open"};
        // A mark that is up already is a refusal and not a silent success, so a repeated `mark`
        // line in a command file is turned down.
        if (CityOf(context).*mark_.member) return game::Refusal{"", "the mark " + std::string(mark_.name) + " is up already"};
        return std::nullopt;
    }

    void Execute(game::GameContext& context) override { CityOf(context).*mark_.member = true; }

private:
    // Held by reference, so it must refer to an entry of kCityMarks, which lives as long as the
    // program; a temporary CityMark would dangle.
    const CityMark& mark_;
};

}  // namespace

std::unique_ptr<game::Command> CityMarkCommand(std::string_view name) {
    // The match is exact, including case. An unknown name gives null, which the verb turns into
    // its error text.
    const auto found = std::find_if(kCityMarks.begin(), kCityMarks.end(), [&](const CityMark& m) { return m.name == name; });
    return found == kCityMarks.end() ? nullptr : std::make_unique<RaiseMark>(*found);
}

// True says that the member is a mark, not that it was raised now: it is also returned with no
// city open or with the mark up.
bool RaiseCityMark(game::GameContext& context, bool state::GameData::*mark) {
    const auto found = std::find_if(kCityMarks.begin(), kCityMarks.end(), [&](const CityMark& m) { return m.member == mark; });
    if (found == kCityMarks.end()) return false;
    // Tested ahead of the command so that opening the same window again does not run one that
    // would be refused.
    if (!CityOpen(context) || CityOf(context).*mark) return true;
    RaiseMark command(*found);
    game::RunCommand(context, command);
    return true;
}

void RegisterCityMarkVerbs(game::CommandVerbs& verbs) {
    verbs.Add("mark", "NAME", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 1) return std::string("mark takes the mark's name");
        std::unique_ptr<game::Command> command = CityMarkCommand(args[0]);
        if (!command) return "mark: the city has no mark named " + args[0];
        return command;
    });
}

}  // namespace veltrane::economy
