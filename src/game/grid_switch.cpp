/*
 * Builds the command that flips the open city's ShowGrid flag. It takes no argument, since the new
 * value is the opposite of the current one, so running it twice restores the first state.
 */
#include "game/grid_switch.h"

#include "game/game_manager.h"

#include <string>

namespace veltrane::game {
namespace {

class SwitchGrid final : public Command {
public:
    std::string Describe() const override { return "grid"; }

    CommandQuote Check(GameContext& context) const override {
        const GameManager* manager = context.Find<GameManager>();
        // A context without a game manager is refused like a manager without a city.
        if (!manager || !manager->PlayerGameDataRef()) return Refusal{"", "no city is open"};
        return std::nullopt;
    }

    void Execute(GameContext& context) override {
        state::GameData& city = CityOf(context);
        city.ShowGrid = !city.ShowGrid;
    }
};

}  // namespace

std::unique_ptr<Command> SwitchGridCommand() { return std::make_unique<SwitchGrid>(); }

}  // namespace veltrane::game
