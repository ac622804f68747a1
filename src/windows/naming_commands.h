#pragma once

#include "game/command.h"
#include "game/game_context.h"
#include "game/name_word.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The name the player gives the city, a command so the journal plays a naming again as it went (a
// district's is the economy's `rename-district`, a save's the game's `save-title`).
namespace veltrane::windows {

// "city-name NAME": the city's name. The first naming of a new city has the secretary answer,
// marks the city named and, on the tutorial map, asks whether to play the tutorial.
class CityNameCommand final : public game::Command {
public:
    explicit CityNameCommand(std::string name) : name_(std::move(name)) {}
    std::string Describe() const override { return "city-name " + game::NameWord(name_); }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string name_;
};

void RegisterNamingVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::windows
