/*
 * Rebuilds the city's list of exchange items from the static table and answers questions about it
 * by name. Init carries over which items were already exchanged, and HaveExchange and FindItem
 * then read the rebuilt list.
 */
#include "economy/exchange_shop.h"

#include "tables/block_static_data.h"
#include "tables/exchange_building_static_data.h"

#include <memory>
#include <vector>

namespace veltrane::economy {

void ExchangeBuildingManager::Init(state::GameData& city) {
    std::vector<state::Ref<state::ExchangeBuildingData>> made;
    for (const state::ExchangeBuildingData& item : tables::ExchangeBuildingStaticData::AllData()) {
        // Works on a copy, so one city's exchange flag never reaches the shared table.
        auto copy = std::make_shared<state::ExchangeBuildingData>(item);
        // Only the flag is taken from the saved entry; its other fields come fresh from the table.
        // Saved items whose name the table lacks drop out.
        for (const auto& saved : *city.ExchangeBuildingDataList) {
            if (saved && saved->Name == item.Name) copy->IsExchange = saved->IsExchange;
        }
        const tables::TableValue* description =
            tables::BlockStaticData::FindBigBuildingData(item.Name.view()).Find("Description");
        // Without a text description the copy keeps the introduction from the table.
        if (description && description->Kind() == tables::ValueKind::Text) copy->Introduce = description->TextValue();
        made.push_back(std::move(copy));
    }
    // Swapped in last because the loop still reads the old list. Pointers obtained from FindItem
    // before this do not refer to the new items.
    city.ExchangeBuildingDataList = std::move(made);
}

bool ExchangeBuildingManager::HaveExchange(const state::GameData& city, std::string_view BuildingName) {
    const state::ExchangeBuildingData* item = FindItem(city, BuildingName);
    // A name that is not in the list counts as not exchanged.
    return item && item->IsExchange;
}

state::ExchangeBuildingData* ExchangeBuildingManager::FindItem(const state::GameData& city, std::string_view Name) {
    for (const auto& item : *city.ExchangeBuildingDataList) {
        if (item && item->Name == Name) return item.get();
    }
    return nullptr;
}

// Zero means that the item is not a money pack.
float ExchangeBuildingManager::MoneyOfPack(std::string_view Name) {
    if (Name == "Money20W") return 200000.0f;
    if (Name == "Money100W") return 1000000.0f;
    return 0.0f;
}

}  // namespace veltrane::economy
