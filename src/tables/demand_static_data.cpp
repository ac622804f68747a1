/*
 * Computes how much of a product one tile demands and records it. GetLocalDemand turns the product
 * name into an id, Demand picks the rule for that id, and a positive result is reported to the
 * services and added to the tile. Factories draw on their own recorded output, so a tile's
 * production must be recorded before its demand is asked for.
 */
#include "tables/demand_static_data.h"

#include "tables/block_static_data.h"

namespace veltrane::tables {

// The id is the name's position in ProductID_To_Name. The case numbers in Demand rely on that
// order, so reordering the list would attach rules to the wrong products.
std::optional<std::int32_t> DemandStaticData::ProductName_To_ID(std::string_view product) {
    for (std::size_t id = 0; id < ProductID_To_Name.size(); ++id) {
        if (ProductID_To_Name[id] == product) {
            return static_cast<std::int32_t>(id);
        }
    }
    return std::nullopt;
}

namespace {

// What the tile's building produced of its own product in this pass.
float OwnOutput(const state::TileData& tile) {
    const std::string_view product =
        BlockStaticData::FirstProduct(BlockStaticData::FindBigBuildingData(tile.BlockType.view()));
    return product.empty() ? 0.0f : tile.GetLocalProduce(product);
}

// Per-resident demand by wealth level; 0 for a tile of no wealth level.
float ByWealth(const state::TileData& tile, float low, float mid, float high) {
    // With the rates of case 14, 1,000 residents demand 10 at "Low", 50 at "Mid" and 200 at
    // "High".
    const float people = tile.PopulationStatic;
    if (tile.WealthLevel == "Low") {
        return people * low;
    }
    if (tile.WealthLevel == "Mid") {
        return people * mid;
    }
    if (tile.WealthLevel == "High") {
        return people * high;
    }
    return 0.0f;
}

float Demand(state::TileData& tile, std::int32_t id, LocalDemandServices& services) {
    const float people = tile.PopulationStatic;
    const std::string_view type = tile.BlockType.view();
    switch (id) {
        case 0:
            return services.CalPowerConsume(tile);
        case 1:
            return services.CalWaterConsume(tile);
        case 2:
            // The processing factory needs one unit of input per unit of its own output, and this
            // replaces the residents' demand instead of adding to it. The next two cases work the
            // same way.
            return type == "FlourMill" ? OwnOutput(tile) : people * DemandStaticData::FoodConsumeByOnePerson;
        case 3:
            return type == "CanningFactory" ? OwnOutput(tile) : people * DemandStaticData::AquaticConsumeByOnePerson;
        case 4:
            return type == "FurnitureFactory" ? OwnOutput(tile) : people * DemandStaticData::PlanksConsumeByOnePerson;
        case 5:
            return people * DemandStaticData::FlourConsumeByOnePerson;
        case 6:
            return people * DemandStaticData::CannedFoodConsumeByOnePerson;
        case 7:
            return type == "ChipFactory" ? OwnOutput(tile) : 0.0f;
        case 8:
            return type == "SteelWorks" ? OwnOutput(tile) : 0.0f;
        case 9:
            return type == "Refinery" ? OwnOutput(tile) : 0.0f;
        case 10:
            if (type == "ThermalPowSta") {
                // The plant demands a twentieth of its output: 1,000 produced needs 50.
                return OwnOutput(tile) * 0.05f;
            }
            if (type == "Man") {
                // The rate falls as wealth rises; a tile that is neither "High" nor "Mid",
                // including one without a level, takes 0.02.
                const float rate = tile.WealthLevel == "High" ? 0.01f : tile.WealthLevel == "Mid" ? 0.015f : 0.02f;
                return tile.LocalGood * rate;
            }
            return type == "Res" ? ByWealth(tile, 0.005f, 0.02f, 0.06f) : 0.0f;
        case 11:
            // Not tied to a block type: a tile with residents and a wealth level has this demand.
            return ByWealth(tile, 0.01f, 0.04f, 0.12f);
        case 12:
            return type == "CarFatory" ? OwnOutput(tile) : 0.0f;
        case 13:
            return type == "CellphoneFactory" ? OwnOutput(tile) : 0.0f;
        case 14:
            return ByWealth(tile, 0.01f, 0.05f, 0.2f);
        case 15:
            return ByWealth(tile, 0.005f, 0.02f, 0.06f);
        default:
            return 0.0f;
    }
}

}  // namespace

// An unknown product returns 0 and records nothing. Each call with a positive demand reports it
// again, so ask once per tile and product in a pass.
float DemandStaticData::GetLocalDemand(state::TileData& tile, std::string_view product, LocalDemandServices& services) {
    const std::optional<std::int32_t> id = ProductName_To_ID(product);
    if (!id) {
        return 0.0f;
    }
    const float demand = Demand(tile, *id, services);
    // Zero demand is returned but not recorded, so tiles that need nothing leave no entry from
    // here.
    if (demand > 0.0f) {
        services.ModifyDemandFrom(product, tile.BlockType_WithWealthLevel(), demand);
        tile.AddLocalDemand(product, demand);
    }
    return demand;
}

}  // namespace veltrane::tables
