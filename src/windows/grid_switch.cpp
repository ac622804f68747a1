/*
 * Supplies the command that flips the open city's ShowGrid flag, with Check confirming that a city
 * exists before Execute changes it.
 */
#include "windows/grid_switch.h"

#include "economy/economy_services.h"

#include <string>

namespace veltrane::windows {
namespace {

class SwitchGrid final : public game::Command {
public:
    std::string Describe() const override { return "grid"; }

    std::optional<game::Refusal> Check(game::GameContext& context) const override {
        const economy::EconomyCity* opened = context.Find<economy::EconomyCity>();
        // Both a missing EconomyCity and one without a city are refused, because Execute needs a
        // city to write to.
        if (!opened || !opened->city) return game::Refusal{"", "no city is open"};
        return std::nullopt;
    }

    void Execute(game::GameContext& context) override {
        state::GameData& city = economy::CityOf(context);
        city.ShowGrid = !city.ShowGrid;
    }
};

}  // namespace

std::unique_ptr<game::Command> SwitchGridCommand() { return std::make_unique<SwitchGrid>(); }

}  // namespace veltrane::windows
