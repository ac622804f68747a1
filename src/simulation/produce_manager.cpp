/*
 * Runs a production pass over the city's tiles: empties the running sums, adds what each tile
 * makes and needs, then hands the sums to the city. Update_Pre has to come before the first tile
 * and Update_Finish after the last, because Update only adds to the shared state. A catalogue
 * building's output is worked out by CalProduceValue, while the city hall's is fixed; both are
 * booked through Produce on the tile and in the totals.
 */
#include "simulation/produce_manager.h"

#include "simulation/power_manager.h"
#include "tables/block_static_data.h"
#include "tables/demand_static_data.h"

#include <algorithm>
#include <cmath>

namespace veltrane::simulation {
namespace {

using tables::BlockStaticData;

// What the tile's installed technologies add to a product, as an absolute amount.
float ResearchBonus(const state::TileData& tile, std::string_view product, const GrowthHooks& hooks) {
    // A technology counts only if this tile has it installed; finishing the research elsewhere is
    // not enough.
    const auto effect = [&](std::string_view tech) {
        return state::ListHolds(tile.HaveTech, tech) ? hooks.Research(tech) : 0.0f;
    };
    if (product == "Eletric") return effect("FireTech") + effect("UpgradeNuclearPowerUnits");
    if (product == "Water") {
        if (!tile.IsNearSea()) return 0;
        // The two water technologies do not add up: with this one installed the other is not
        // looked at.
        if (state::ListHolds(tile.HaveTech, "WaterPurify")) return hooks.Research("WaterPurify");
        return effect("BigWaterPurify");
    }
    if (product == "Grain") return effect("GreenHouse");
    if (product == "Seafood") return effect("EcoFarming");
    if (product == "Planks") return effect("MechanizedLogging");
    return 0;
}

// The terrain level of a terrain industry, at most 3.
float TerrainLevel(const state::TileData& tile) {
    for (const TerrainIndustry& industry : kNeedTerrianIndustry) {
        if (tile.BlockType != industry.building) continue;
        const int32_t* level = tile.TerrainEffectDic.Get().find(industry.terrain);
        if (!level) return 0;
        return *level > 2 ? 3.0f : static_cast<float>(*level);
    }
    return 0;
}

// In percentage points of the base amount. The sea is tested first, so a station near both sea and
// mountain gets 50, not 80.
float WindBonus(const state::TileData& tile) {
    if (tile.BlockType != "WindPowerStation") return 0;
    if (tile.IsNearSea()) return 50;
    return tile.IsNearMountain() ? 30.0f : 0.0f;
}

}  // namespace

void ProduceManager::Update_Pre() {
    // The display copies are not cleared here, so they keep the last finished pass while this one
    // runs.
    for (ProductTotals* totals : {&state_.TotalProduceDict, &state_.TotalDemandDict, &state_.TotalQualityDict, &state_.MaintainCostDict}) {
        totals->clear();
    }
    world_.city.WaterCut = 0;
    state_.TotalGoodProduce = state_.TotalGoodDemand = 0;
    for (const std::string_view product : tables::DemandStaticData::ProductID_To_Name) {
        if (state::TradeData* trade = FindTradeData(world_.city, product)) {
            trade->SupplyFrom->clear();
            trade->DemandFrom->clear();
        }
    }
}

void ProduceManager::Produce(state::TileData& tile, std::string_view product, float amount) {
    tile.AddLocalProduce(product, amount, FindTradeData(world_.city, product));
    state_.TotalProduceDict[product] += amount;
    // Weighted by the amount, so a tile with a large output moves the quality sum more than a
    // small one.
    state_.TotalQualityDict[product] += amount * tile.LaborEduLevel;
}

void ProduceManager::Update(state::TileData& tile) {
    // Emptied first, so a product the tile no longer makes does not linger from an earlier pass.
    tile.LocalProduceDict->clear();
    tile.LocalDemandDict->clear();
    const std::string_view type = tile.BlockType.view();
    if (type == "Gov") {
        // The city hall supplies a small town even before it has workers.
        Produce(tile, "Eletric", 200);
        Produce(tile, "Water", 200);
    } else if (world_.context.Get<tables::BlockRegistry>().AllBuildingList.Contains(type)) {
        const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(type);
        if (!record.IsNull("Products")) {
            const std::span<const std::string_view> products = record.TextList("Products");
            // A missing amounts column becomes an empty span, for which CalProduceValue returns 0
            // for each product.
            const std::span<const float> values = record.IsNull("ProductsValue") ? std::span<const float>() : record.FloatList("ProductsValue");
            for (size_t i = 0; i < products.size(); ++i) {
                Produce(tile, products[i], CalProduceValue(tile, values, i, products[i]));
                state_.MaintainCostDict[products[i]] += world_.hooks.MaintainCost(tile);
            }
        }
    } else {
        // Tiles outside the catalogue, such as zones, add their goods to two plain sums instead of
        // the totals by product.
        state_.TotalGoodProduce += tile.LocalGood;
        state_.TotalGoodDemand += tile.LocalGoodDemand;
    }

    CityLocalDemand services(world_.city);
    for (const std::string_view product : tables::DemandStaticData::ProductID_To_Name) {
        const float demand = tables::DemandStaticData::GetLocalDemand(tile, product, services);
        if (demand > 0) state_.TotalDemandDict[product] += demand;
    }
}

float ProduceManager::CalProduceValue(state::TileData& tile, std::span<const float> ProductsValue, size_t index,
                                      std::string_view productName) const {
    // A catalogue row with fewer amounts than products makes nothing of the products it lacks.
    if (tile.SkipCheck() || index >= ProductsValue.size()) return 0;
    const float base = ProductsValue[index];
    const float research = ResearchBonus(tile, productName, world_.hooks);
    const float terrain = TerrainLevel(tile);
    const float district = world_.hooks.DistrictBonus(tile);
    float economy = 0;
    // The bonus is for buildings of the industry type that leads the city's GDP, and needs a bonus
    // level of at least 1.
    if (world_.hooks.GDPBonusLevel() >= 1 && world_.hooks.IndustryType(tile.BlockType.view()) == world_.hooks.MaxIndustryGDP()) {
        economy = world_.hooks.EconomyTypeGDPBonus;
    }
    const float wind = WindBonus(tile);
    float pollution = 0;
    // Pollution is taken off the percentage: a farm with base 100, no bonuses and pollution 30
    // works at 70 percent.
    if (productName == "Grain" || productName == "Seafood") pollution = tile.Pollution;
    if (productName == "Water" && tile.Pollution > 0) {
        // Water works on polluted ground deliver nothing; the warning shows the loss.
        world_.city.WaterCut = base;
        return 0;
    }
    // The bonuses are percentage points on the base, while research is an absolute amount; the
    // work rate scales both. Base 100, terrain 2, research 10 and work rate 0.5 give 0.5 * (10 +
    // 100 * 120 / 100) = 65.
    float amount = tile.WorkRate * (research + base * (((((10 * terrain + 100) + district) + economy) + wind) - pollution) / 100);
    // Power and water keep at least a fifth of the base even without workers: base 200 at work
    // rate 0 still gives 40. Closed tiles and polluted water works have returned 0 before this.
    if (productName == "Eletric" || productName == "Water") amount = std::max(amount, base * 0.2f);
    // Pollution above the sum of the percentages makes the amount negative, which counts as no
    // output.
    return amount < 0 ? 0.0f : std::floor(amount);
}

void ProduceManager::Update_Finish() {
    state::GameData& city = world_.city;
    city.TotalGoodProduce = state_.TotalGoodProduce;
    city.TotalGoodDemand = state_.TotalGoodDemand;
    // Copied, not moved: the snapshots must survive the next Update_Pre, which empties the running
    // sums.
    state_.TotalProduceDict_ForDisPlay = state_.TotalProduceDict;
    state_.TotalDemandDict_ForDisPlay = state_.TotalDemandDict;
    state_.MaintainCostDict_ForDisPlay = state_.MaintainCostDict;
    *city.TotalProduceDict = state_.TotalProduceDict_ForDisPlay;
    *city.TotalDemandDict = state_.TotalDemandDict_ForDisPlay;
    *city.TotalMaintainCostDict = state_.MaintainCostDict_ForDisPlay;
    *city.TotalQualityDict = state_.TotalQualityDict;
}

}  // namespace veltrane::simulation
