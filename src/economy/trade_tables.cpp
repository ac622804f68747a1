/*
 * Finds a product's direct raw material by scanning the pairs: Car gives Steel, not Iron.
 */
#include "economy/trade_tables.h"

namespace veltrane::economy {

std::optional<std::string_view> TradeTables::MaterialOf(std::string_view product) {
    for (const auto& [made, material] : MaterialRecord) {
        if (made == product) return material;
    }
    return std::nullopt;
}

}  // namespace veltrane::economy
