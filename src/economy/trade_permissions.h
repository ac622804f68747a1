#pragma once

#include "game/command.h"
#include "state/game_data.h"

#include <string>
#include <string_view>

// The player's permission to export or import each product (the industry overview's switches):
// a product taken off the list trades none of it that way from the next trade pass.
namespace veltrane::economy {

bool ExportAllowed(const state::GameData& city, std::string_view product);
bool ImportAllowed(const state::GameData& city, std::string_view product);

// `allow PRODUCT export|import on|off`.
class AllowTradeCommand final : public game::Command {
public:
    AllowTradeCommand(std::string product, bool isExport, bool allowed)
        : product_(std::move(product)), isExport_(isExport), allowed_(allowed) {}
    std::string Describe() const override;
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string product_;
    bool isExport_;
    bool allowed_;
};

void RegisterTradePermissionVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::economy
