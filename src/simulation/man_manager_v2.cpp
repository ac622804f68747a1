/*
 * Runs the industry step in two passes that meet in the supply maps. CalEnoughTiles lets each tile
 * grow or shed goods and publishes its stock as an offer, then CalNotEnoughTiles has the shops
 * claim from those offers and sets each tile to what was claimed. The counts and production sums
 * are gathered in the first pass and copied to the city at the end, so they describe the offers
 * before that trimming.
 */
#include "simulation/man_manager_v2.h"

#include "simulation/zone_demand.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace veltrane::simulation {

void ManManager_V2::Update() {
    // The passes only insert or overwrite entries, so without clearing, the id of a tile that is
    // gone would go on offering goods.
    state_.ManTileCanSupplyGood_ByID.clear();
    state_.ManTileAlreadySupplyGood_ByID.clear();
    state_.LowTechIndustryCount = state_.MidTechIndustryCount = state_.HighTechIndustryCount = 0;
    state_.LowTechIndustryGoodsProduce = state_.MidTechIndustryGoodsProduce = state_.HighTechIndustryGoodsProduce = 0;
    CalEnoughTiles();
    CalNotEnoughTiles();
    state::GameData& city = world_.city;
    city.LowTechIndustryCount = state_.LowTechIndustryCount;
    city.MidTechIndustryCount = state_.MidTechIndustryCount;
    city.HighTechIndustryCount = state_.HighTechIndustryCount;
    city.LowTechIndustryGoodsProduce = state_.LowTechIndustryGoodsProduce;
    city.MidTechIndustryGoodsProduce = state_.MidTechIndustryGoodsProduce;
    city.HighTechIndustryGoodsProduce = state_.HighTechIndustryGoodsProduce;
}

void ManManager_V2::CalEnoughTiles() {
    state::GameData& city = world_.city;
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& tile = world_.Tile(i);
        if (tile.BlockType != "Man" || tile.IsBlueprint) continue;
        const float size = tile.LocalGood;
        const float change = ZoneGrowthTarget(city, city.TotalGoodsDemandUnMet, size, tile.BlockLimit).change;
        float amount = 0;
        // Unsold goods take precedence over demand: a stock of 50 with 30 sold gives -20, whatever
        // the city still wants. This also applies to a tile under construction, while the
        // demand-driven change below does not.
        if (size - tile.OutputGoods > 0) {
            amount = tile.OutputGoods - size;  // goods that no customer took
        } else if (!tile.IsBuilding) {
            amount = std::floor(change);
        }
        if (amount > 0) Deliver(tile, amount);
        if (amount < 0) {
            tile.LocalGood = std::max(size + amount, 0.0f);
            world_.view.AddAniDownIcon(tile, "Goods", amount);
            // The amount is negative here, so shedding 20 raises the unmet demand by 20.
            city.TotalGoodsDemandUnMet -= amount;
        }

        // Published after the change above, so the offer includes what Deliver has just added and
        // excludes what was shed.
        state_.ManTileCanSupplyGood_ByID.insert_or_assign(tile.ID, tile.LocalGood);
        world_.records.ClearRecord(tile, map::SupplierRecord(map::FlowKind::Goods));
        switch (WealthOf(tile)) {
            case Wealth::Low:
                ++state_.LowTechIndustryCount;
                state_.LowTechIndustryGoodsProduce += tile.LocalGood;
                break;
            case Wealth::Mid:
                ++state_.MidTechIndustryCount;
                state_.MidTechIndustryGoodsProduce += tile.LocalGood;
                break;
            case Wealth::High:
                ++state_.HighTechIndustryCount;
                state_.HighTechIndustryGoodsProduce += tile.LocalGood;
                break;
            case Wealth::Other: break;
        }
    }
}

void ManManager_V2::Deliver(state::TileData& tile, float amount) {
    // The list is copied, so the walk does not depend on the tile's own list staying unchanged
    // during the calls below.
    const std::vector<int32_t> reach = tile.CanReachTilesID.Get();
    for (const int32_t id : reach) {
        state::TileData* shop = world_.TileById(id);
        if (!shop || shop->BlockType != "Com" || shop->IsBuilding) continue;
        const float want = shop->LocalGoodDemand - shop->GoodDemand_MeetByLocal;
        if (!(want > 0)) continue;
        // With 60 to deliver and a shop that wants 40 and has 15, 25 go here and 35 move on to the
        // next shop. What is left after the last shop is dropped, and the tile never grows by it.
        const float delivered = amount < want ? amount : want;
        world_.GrowZone(tile, &state::TileData::LocalGood, "Goods", delivered);
        amount -= delivered;
        world_.records.ChangeFlow(map::FlowKind::Goods, *shop, tile, delivered);
        shop->GoodDemand_MeetByLocal += delivered;
        world_.hooks.Trip("TruckGoods", tile, *shop);
        // The same delivered amount goes to the tile's growth, the flow record, the shop's met
        // demand and the city total; changing one alone would put them out of step.
        world_.city.TotalGoodsDemandUnMet -= delivered;
        if (amount <= 0) break;
    }
}

void ManManager_V2::CalNotEnoughTiles() {
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& shop = world_.Tile(i);
        if (shop.BlockType != "Com") continue;
        world_.records.MatchOutForRecord(shop, map::FlowKind::Goods, state_.ManTileAlreadySupplyGood_ByID,
                                         state_.ManTileCanSupplyGood_ByID);
    }
    // Starts only after every shop has matched, since one tile can supply several shops and its
    // claimed sum is final only then.
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& tile = world_.Tile(i);
        if (tile.BlockType != "Man") continue;
        if (const float* taken = state_.ManTileAlreadySupplyGood_ByID.find(tile.ID)) {
            // A tile that offered 50 and had 35 claimed ends with 35 in stock, 35 sold and no
            // rest.
            tile.LocalGood = tile.OutputGoods = *taken;
            tile.GoodsRest = 0;
        } else {
            tile.LocalGood = tile.OutputGoods = tile.GoodsRest = 0;
            world_.records.UnlinkRecord(tile, map::SupplierRecord(map::FlowKind::Goods));
        }
    }
}

void ManManager_V2::IsComInSupplyRange(state::TileData& Tile) {
    std::vector<int32_t> lost;
    for (const auto& [supplierId, amount] : Tile.OutForGoodsRecord.Get()) {
        const state::TileData* supplier = world_.TileById(supplierId);
        if (supplier && !world_.Reaches(*supplier, Tile.ID)) lost.push_back(supplierId);
    }
    // Unlinking waits until the walk is over, because it changes the very record being walked.
    for (const int32_t supplierId : lost) world_.records.UnlinkFlow(Tile, map::ConsumerRecord(map::FlowKind::Goods), supplierId);
}

}  // namespace veltrane::simulation
