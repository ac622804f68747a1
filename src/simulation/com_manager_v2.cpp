/*
 * Runs the commerce pass: shops shrink or grow, homes are matched again with the shops they
 * already used, and the remaining supply is shared out by nearest-first trips. The supply tables
 * in state_ link the steps: CalEnoughTiles fills the "All" tables with each shop's size, and
 * CalNotEnoughTiles matches homes against them and writes the claimed amounts back to the shops.
 * Land prices are gathered while the shops are sized and put on the tiles at the end.
 */
#include "simulation/com_manager_v2.h"

#include "game/trace.h"
#include "simulation/cal_in_out.h"
#include "simulation/trace_number.h"
#include "simulation/zone_demand.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace veltrane::simulation {
namespace {

// The unmet commerce demand a shop grows toward, and the one its growth and shrinking change.
float DemandRead(const state::GameData& city, Wealth wealth) {
    float low = city.LowComDemand;
    float mid = city.MidComDemand;
    float high = city.HighComDemand;
    return ByWealth(wealth, low, mid, high, low);
}

float& DemandChanged(state::GameData& city, Wealth wealth) {
    // Returned by reference, so callers adjust the city's own total.
    return ByWealth(wealth, city.LowComDemand, city.MidComDemand, city.HighComDemand, city.HighComDemand);
}

}  // namespace

void ComManager_V2::Update() {
    // Amounts left from the previous run would otherwise count as supply or claims in this one.
    for (map::SupplyMap* table : {&state_.IDAllLowComSupply, &state_.IDAllMidComSupply, &state_.IDAllHighComSupply,
                                  &state_.IDAlreadyLowComSupply, &state_.IDAlreadyMidComSupply, &state_.IDAlreadyHighComSupply}) {
        table->clear();
    }
    // The order matters: homes need the stock tables filled by the shops' step, and the trips may
    // hand out only what the homes' records left unclaimed.
    CalEnoughTiles();
    CalNotEnoughTiles();
    CalInOut trips(world_);
    for (const TripKind kind : {TripKind::LowCom, TripKind::MidCom, TripKind::HighCom}) trips.StartCal(kind);
    CalComLandPrice_Temp();
}

void ComManager_V2::CalEnoughTiles() {
    state_.ComPriceEffectDic.clear();
    state::GameData& city = world_.city;
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& tile = world_.Tile(i);
        // Reset on every tile, before the shop filter, so that after the pass the flag marks just
        // the tiles priced in this run.
        tile.GetComLandPrice = false;
        if (tile.BlockType != "Com" || tile.IsBlueprint) continue;
        const Wealth wealth = WealthOf(tile);
        const float size = tile.LocalCom;
        const ZoneTarget target = ZoneGrowthTarget(city, DemandRead(city, wealth), size, tile.BlockLimit);
        if (target.aboveLimit) {
            game::Trace(world_.context, TraceNumber(city.Date) + " " + std::to_string(tile.ID) + " 商业减少值不能超过当前拥有值的绝对值 " +
                         TraceNumber(target.change));
        }
        float amount = 0;
        // Unsold commerce goes first: a shop of 50 with 42 taken gets -8, shrinks to 42 and does
        // not grow in this run. Only a shop with nothing unsold, and not under construction,
        // follows its growth target, rounded down to whole units.
        if (size - tile.ComeForCom > 0) {
            amount = tile.ComeForCom - size;  // commerce that no customer took
        } else if (!tile.IsBuilding) {
            amount = std::floor(target.change);
        }
        if (amount > 0) TakeCustomers(tile, amount);
        if (amount < 0) {
            tile.LocalCom = size + amount;
            if (tile.LocalCom < 0) {
                game::Trace(world_.context, "Tile " + std::to_string(tile.ID) + " LocalCom < 0");
                tile.LocalCom = 0;
            }
            world_.view.AddAniDownIcon(tile, "Com", amount);
            // The amount is negative here, so subtracting it raises the unmet demand: -8 adds 8.
            DemandChanged(city, wealth) -= amount;
        }

        tile.ComServiceRest = tile.LocalCom;
        // Without this test the last argument would file a shop of any other wealth among the Low
        // ones.
        if (wealth != Wealth::Other) {
            ByWealth(wealth, state_.IDAllLowComSupply, state_.IDAllMidComSupply, state_.IDAllHighComSupply, state_.IDAllLowComSupply)
                .insert_or_assign(tile.ID, tile.LocalCom);
        }
        // The shop's customers are dropped on its side only after the size check above has used
        // ComeForCom; the matching that follows builds them up again.
        world_.records.ClearRecord(tile, map::SupplierRecord(map::FlowKind::Com));
        tile.ComeForCom = 0;
        world_.SpreadLandPrice(tile, state_.ComPriceEffectDic);
    }
}

// Grows the shop only by what homes really take, so it may fall short of the amount. With 10 to
// place, a home wanting 6 takes 6, the next wanting 9 takes the last 4, and the loop ends.
void ComManager_V2::TakeCustomers(state::TileData& shop, float amount) {
    const Wealth wealth = WealthOf(shop);
    const std::vector<int32_t>& homes = world_.city.GetBlockTypeRecordList("Res");
    for (const int32_t id : homes) {
        state::TileData* home = world_.TileById(id);
        if (!home || home->IsBuilding || home->WealthLevel != shop.WealthLevel || !world_.Reaches(*home, shop.ID)) continue;
        const float want = home->LocalComDemand - home->OutForCom;
        // Written as a negation so that a NaN is skipped too.
        if (!(want > 0)) continue;
        const float served = amount < want ? amount : want;
        world_.GrowZone(shop, &state::TileData::LocalCom, "Com", served);
        amount -= served;
        world_.records.ChangeFlow(map::FlowKind::Com, *home, shop, served);
        // Raised at once, so the next shop in the same pass sees only the demand this home has
        // left.
        home->OutForCom += served;
        world_.hooks.Trip("PopulationCom", *home, shop);
        DemandChanged(world_.city, wealth) -= served;
        if (amount <= 0) break;
    }
}

void ComManager_V2::CalNotEnoughTiles() {
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& home = world_.Tile(i);
        if (home.BlockType != "Res") continue;
        const Wealth wealth = WealthOf(home);
        // A home of any other wealth falls back to the Low tables, in both lookups.
        map::SupplyMap& already = ByWealth(wealth, state_.IDAlreadyLowComSupply, state_.IDAlreadyMidComSupply,
                                           state_.IDAlreadyHighComSupply, state_.IDAlreadyLowComSupply);
        const map::SupplyMap& all =
            ByWealth(wealth, state_.IDAllLowComSupply, state_.IDAllMidComSupply, state_.IDAllHighComSupply, state_.IDAllLowComSupply);
        world_.records.MatchOutForRecord(home, map::FlowKind::Com, already, all);
    }
    for (const map::SupplyMap* already : {&state_.IDAlreadyLowComSupply, &state_.IDAlreadyMidComSupply, &state_.IDAlreadyHighComSupply}) {
        // A shop with an entry comes out fully taken: size and customers both equal the claimed
        // amount and nothing is left for the trips. A shop without one keeps the whole rest set in
        // CalEnoughTiles.
        for (const auto& [id, amount] : *already) {
            state::TileData* shop = world_.TileById(id);
            if (!shop) continue;
            shop->ComeForCom = shop->LocalCom = amount;
            shop->ComServiceRest = 0;
        }
    }
}

void ComManager_V2::CalComLandPrice_Temp() {
    // Tiles outside the dictionary keep their old ComLandPrice_Temp, so the price counts as
    // current only where GetComLandPrice is set.
    for (const auto& [id, price] : state_.ComPriceEffectDic) {
        if (state::TileData* tile = world_.TileById(id)) {
            tile->ComLandPrice_Temp = price;
            tile->GetComLandPrice = true;
        }
    }
}

}  // namespace veltrane::simulation
