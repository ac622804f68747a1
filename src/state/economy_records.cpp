/*
 * Adds amounts to a trade record's per-key supply and demand maps and builds a contract's key from
 * its name and direction.
 */
#include "state/economy_records.h"

namespace veltrane::state {

void TradeData::ModifySupplyFrom(std::string_view blockType, float amount) { (*SupplyFrom)[blockType] += amount; }

void TradeData::ModifyDemandFrom(std::string_view key, float amount) { (*DemandFrom)[key] += amount; }

// The name "Steel" with IsExport false gives "SteelImport".
std::string TradeContractData::GetNameWithExport() const { return Name.str() + (IsExport ? "Export" : "Import"); }

}  // namespace veltrane::state
