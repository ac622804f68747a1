#pragma once

#include "state/game_data.h"
#include "state/sub_records.h"

#include <string_view>

namespace veltrane::economy {

// The development-point shop: two money packs to buy again and again, and buildings that are
// marked exchanged once bought, which unlocks them.
struct ExchangeBuildingManager {
    // Remakes the city's shop list from the table, keeping what was already exchanged.
    static void Init(state::GameData& city);
    // Whether the first item of that name was exchanged; false when there is none.
    static bool HaveExchange(const state::GameData& city, std::string_view BuildingName);
    static state::ExchangeBuildingData* FindItem(const state::GameData& city, std::string_view Name);
    // The money a pack adds; 0 for an item that is no money pack.
    static float MoneyOfPack(std::string_view Name);
    static bool IsMoneyPack(std::string_view Name) { return Name.find("Money") != std::string_view::npos; }
};

}  // namespace veltrane::economy
