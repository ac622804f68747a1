/*
 * Keeps the player's export and import bans as two lists of product names in the city.
 * ExportAllowed and ImportAllowed read them during the trade pass, and AllowTradeCommand changes
 * them. The `allow` verb turns typed words into that command, which touches no trade amounts
 * itself.
 */
#include "economy/trade_permissions.h"

#include "economy/economy_services.h"
#include "economy/trade_tables.h"
#include "engine/files.h"

#include <algorithm>

namespace veltrane::economy {
namespace {

bool IsProduct(std::string_view name) {
    return std::any_of(TradeTables::TradeCategoryUnitPrice.begin(), TradeTables::TradeCategoryUnitPrice.end(),
                       [name](const ProductPrice& product) { return product.name == name; });
}

}  // namespace

// The list holds what is forbidden, so a product that was never switched off may be exported, and
// an unknown name counts as allowed too.
bool ExportAllowed(const state::GameData& city, std::string_view product) {
    return !city.ForbiddenExportList->contains(product);
}

bool ImportAllowed(const state::GameData& city, std::string_view product) {
    return !city.ForbiddenImportList->contains(product);
}

// Uses the word order of the verb, as in "allow Steel export off".
std::string AllowTradeCommand::Describe() const {
    return "allow " + product_ + (isExport_ ? " export" : " import") + (allowed_ ? " on" : " off");
}

// The constructor accepts any string, so the name is tested here as well as in the parser.
game::CommandQuote AllowTradeCommand::Check(game::GameContext& context) const {
    if (!context.Get<EconomyCity>().city) return game::Refusal{"", "no city is open"};
    if (!IsProduct(product_)) return game::Refusal{"", product_ + " is no product"};
    return std::nullopt;
}

// Looks up neither the city nor the product name for validity, so Check has to pass first.
void AllowTradeCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    auto& forbidden = isExport_ ? *city.ForbiddenExportList : *city.ForbiddenImportList;
    if (allowed_) {
        forbidden.erase(product_);
    } else {
        forbidden.insert(product_);
    }
}

void RegisterTradePermissionVerbs(game::CommandVerbs& verbs) {
    // Words must match exactly, including case. A returned string tells what was wrong with the
    // input.
    verbs.Add("allow", "PRODUCT export|import on|off", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 3) return std::string("a product, export or import, and on or off expected");
        if (!IsProduct(args[0])) return engine::QuoteWord(args[0]) + " is no product";
        if (args[1] != "export" && args[1] != "import") return engine::QuoteWord(args[1]) + " is neither export nor import";
        if (args[2] != "on" && args[2] != "off") return std::string("on or off expected");
        // Comparing with one word of each pair is enough, as other words were turned away above.
        return std::unique_ptr<game::Command>(std::make_unique<AllowTradeCommand>(args[0], args[1] == "export", args[2] == "on"));
    });
}

}  // namespace veltrane::economy
