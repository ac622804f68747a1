#pragma once

#include "game/command.h"

#include <string>
#include <string_view>

// The developer panel's grants to the running city, as commands so that a journal replays them.
namespace veltrane::economy {

enum class DeveloperGrant { Money, Honour, Points, Effects };

// `grant money` (10,000,000), `grant honour` (one citizen-honour certificate), `grant points`
// (100 development points), `grant effects` (every tile's effects rebuilt).
class DeveloperGrantCommand final : public game::Command {
public:
    explicit DeveloperGrantCommand(DeveloperGrant grant) : grant_(grant) {}
    std::string Describe() const override;
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    DeveloperGrant grant_;
};

inline constexpr float kDeveloperMoneyGrant = 10000000;

// `clear-high-score`: the best score of the open city's map back to 0, in the settings file.
class ClearHighScoreCommand final : public game::Command {
public:
    std::string Describe() const override { return "clear-high-score"; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;
};

void RegisterDeveloperVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::economy
