#include "simulation/population_manager_v2.h"

#include "simulation/power_manager.h"
#include "simulation/zone_demand.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace veltrane::simulation {
namespace {

// The city's residential demand that a home of the wealth reads: 0 for a home of no wealth level.
float DemandRead(const state::GameData& city, Wealth wealth) {
    float none = 0;
    float low = city.LowPopAttr;
    float mid = city.MidPopAttr;
    float high = city.HighPopAttr;
    return ByWealth(wealth, low, mid, high, none);
}

// The demand that a home's arrivals and departures change.
float& DemandChanged(state::GameData& city, Wealth wealth) {
    return ByWealth(wealth, city.LowPopAttr, city.MidPopAttr, city.HighPopAttr, city.HighPopAttr);
}

}  // namespace

void PopulationManager_V2::CalDifferentAgePeople(state::TileData& Tile) {
    const float people = Tile.PopulationStatic;
    Tile.PrimaryPopulation = std::floor(people / 8);
    Tile.MiddlePopulation = std::floor(people / 16);
    Tile.UniversityPopulation = std::floor(people / 16);
    Tile.WorkAgePopulation = std::floor(people / 2);
}

void PopulationManager_V2::Update() {
    if (!state_.Started) {
        state_.Started = true;
        const float steps = world_.city.Date > 1 ? std::fmod(world_.city.Date - 1, ProtectDate) : 0.0f;
        state_.LowWealthProtectDate = state_.MidWealthProtectDate = state_.HighWealthProtectDate = std::floor(steps);
    }
    state_.LowWealthProtectDate += 1;
    state_.MidWealthProtectDate += 1;
    state_.HighWealthProtectDate += 1;
    state::GameData& city = world_.city;
    SpareSupply spare{city.PowerRest(), city.WaterRest()};
    for (state::TileData* tile : world_.TilesByLandPrice()) {
        if (tile->BlockType != "Res" || tile->IsBuilding) continue;
        const Wealth wealth = WealthOf(*tile);
        float none = 0;
        const float& counter = ByWealth(wealth, state_.LowWealthProtectDate, state_.MidWealthProtectDate,
                                        state_.HighWealthProtectDate, none);
        if (wealth != Wealth::Other && DemandRead(city, wealth) < 10 && counter < ProtectDate) continue;
        if (city.Date >= tile->GrowthLimitDate && !tile->IsBlueprint) TileUpdatePopulation(*tile, spare);
    }
    world_.Map().UpdatePopulation();
    for (float* counter : {&state_.LowWealthProtectDate, &state_.MidWealthProtectDate, &state_.HighWealthProtectDate}) {
        if (*counter >= ProtectDate) *counter = 0;
    }
}

void PopulationManager_V2::TileUpdatePopulation(state::TileData& TileToCal, SpareSupply& spare) {
    state::GameData& city = world_.city;
    const float people = TileToCal.PopulationStatic;
    const float demand = DemandRead(city, WealthOf(TileToCal));
    float wanted = 0;
    if (demand < 0) {
        wanted = std::max(demand, -people);
    } else {
        const float room = TileToCal.BlockLimit - people;
        if (room >= 0) {
            wanted = std::min(demand, room);
            if (!city.HaveTradeCenter()) {
                wanted = std::min(wanted, spare.power / PowerManager::PowerConsumeByOnePerson);
                wanted = std::min(wanted, spare.water / PowerManager::WaterConsumeByOnePerson);
            }
        } else {
            wanted = std::max(room, -people);
        }
    }

    float change = 0;
    const float jobless = TileToCal.FreeWorkPeople();
    change = jobless > 0 ? -2 * jobless : std::trunc(wanted);
    if (people > 2 * TileToCal.TotalWorker) change = -(people - 2 * TileToCal.TotalWorker);
    if (change == 0) return;

    if (change > 0) {
        Grow(TileToCal, change, spare);
        return;
    }
    if (TileToCal.ValueMinusProtect == 0) {
        // A home's first decline is forgiven.
        TileToCal.ValueMinusProtect = 1;
    } else {
        TileToCal.ChangePeopleStatic(change);
        world_.view.AddAniDownIcon(TileToCal, "Population", change);
        DemandChanged(city, WealthOf(TileToCal)) -= change;
    }
    CalDifferentAgePeople(TileToCal);
}

void PopulationManager_V2::Grow(state::TileData& home, float change, SpareSupply& spare) {
    const Wealth wealth = WealthOf(home);
    const std::vector<int32_t> reach = home.CanReachTilesID.Get();
    for (const int32_t id : reach) {
        state::TileData* job = world_.TileById(id);
        if (!job || job->IsBuilding || job->SkipCheck() || job->BlockType == "Res") continue;
        float& filled = ByWealth(wealth, job->ComeForLowWork, job->ComeForMidWork, job->ComeForHighWork, job->ComeForLowWork);
        const float jobs = ByWealth(wealth, job->LowWork, job->MidWork, job->HighWork, job->LowWork);
        const float free = jobs - filled;
        if (change >= 2 && free >= 1) {
            if (home.PopulationStatic == 0 && home.AllowBuild) {
                // The first residents start the home's construction.
                home.AllowBuild = false;
                home.IsBuilding = true;
            }
            const float arrivals = std::min(change, 2 * free);
            change -= arrivals;
            home.ChangePeopleStatic(arrivals);
            world_.view.AddAniUpIcon(home, "Population", arrivals);
            const float workers = arrivals * 0.5f;
            world_.records.ChangeFlow(map::FlowKind::Work, home, *job, workers);
            home.OutForWork += workers;
            world_.hooks.Trip("PopulationWork", home, *job);
            DemandChanged(world_.city, wealth) -= arrivals;
            filled += workers;
            spare.power = std::max(spare.power - arrivals * PowerManager::PowerConsumeByOnePerson, 0.0f);
            spare.water = std::max(spare.water - arrivals * PowerManager::WaterConsumeByOnePerson, 0.0f);
        }
        if (change == 0) break;
    }
    CalDifferentAgePeople(home);
}

}  // namespace veltrane::simulation
