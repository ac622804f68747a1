/*
 * Moves residents in and out of homes once per step. Update advances the cycle counters, measures
 * spare power, water and free jobs into one StepRoom, and visits the homes in land-price order.
 * TileUpdatePopulation decides how many should come or leave, and Grow places newcomers job by
 * job. All homes draw on the same StepRoom, so those visited earlier take their share first.
 */
#include "simulation/population_manager_v2.h"

#include "simulation/power_manager.h"
#include "simulation/zone_demand.h"

#include <algorithm>
#include <cmath>
#include <optional>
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
    // Each group is rounded down by itself, and the groups do not add up to the whole: 100
    // residents give 12, 6, 6 and 50.
    Tile.PrimaryPopulation = std::floor(people / 8);
    Tile.MiddlePopulation = std::floor(people / 16);
    Tile.UniversityPopulation = std::floor(people / 16);
    Tile.WorkAgePopulation = std::floor(people / 2);
}

void PopulationManager_V2::Update() {
    if (!state_.Started) {
        state_.Started = true;
        const state::GameData& saved = world_.city;
        // A negative low counter means none were saved, and it decides for all three levels.
        if (saved.LowWealthProtectDate >= 0) {
            state_.LowWealthProtectDate = saved.LowWealthProtectDate;
            state_.MidWealthProtectDate = saved.MidWealthProtectDate;
            state_.HighWealthProtectDate = saved.HighWealthProtectDate;
        } else {
            // On date 8 this gives 7 mod 5 = 2, which the increment below makes 3 for this step.
            const float steps = saved.Date > 1 ? std::fmod(saved.Date - 1, ProtectDate) : 0.0f;
            state_.LowWealthProtectDate = state_.MidWealthProtectDate = state_.HighWealthProtectDate = std::floor(steps);
        }
    }
    // Raised before the homes are checked: from 0, the counter reaches 5 on the fifth step, which
    // is the one that lets a low-demand level change.
    state_.LowWealthProtectDate += 1;
    state_.MidWealthProtectDate += 1;
    state_.HighWealthProtectDate += 1;
    state::GameData& city = world_.city;
    StepRoom room{city.PowerRest(), city.WaterRest(), std::vector<std::array<float, 3>>(world_.TileCount()), {}, {}};
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        const state::TileData& job = world_.Tile(i);
        if (job.IsBuilding || job.SkipCheck() || job.BlockType == "Res") continue;
        // A tile with more workers than jobs gets a negative value here. The city sum counts it as
        // 0, so that it does not cancel free jobs elsewhere.
        room.tileFree[i] = {job.LowWork - job.ComeForLowWork, job.MidWork - job.ComeForMidWork, job.HighWork - job.ComeForHighWork};
        for (size_t c = 0; c < 3; ++c) {
            room.cityFree[c] += std::max(room.tileFree[i][c], 0.0f);
            if (room.tileFree[i][c] >= 1) room.openJobs[c].push_back(static_cast<uint32_t>(i));
        }
    }
    world_.ForEachTileByLandPrice([&](state::TileData& tile) {
        if (tile.BlockType != "Res" || tile.IsBuilding) return;
        const Wealth wealth = WealthOf(tile);
        float none = 0;
        const float& counter = ByWealth(wealth, state_.LowWealthProtectDate, state_.MidWealthProtectDate,
                                        state_.HighWealthProtectDate, none);
        // Demand below 10, negative demand included, holds the level back until its counter is
        // full. A home of no wealth level is never held back by this check.
        if (wealth != Wealth::Other && DemandRead(city, wealth) < 10 && counter < ProtectDate) return;
        if (city.Date >= tile.GrowthLimitDate && !tile.IsBlueprint) TileUpdatePopulation(tile, room);
    });
    world_.Map().UpdatePopulation();
    // Reset only after the whole walk; doing it earlier would shut out the homes of that level
    // still to be visited.
    for (float* counter : {&state_.LowWealthProtectDate, &state_.MidWealthProtectDate, &state_.HighWealthProtectDate}) {
        if (*counter >= ProtectDate) *counter = 0;
    }
    city.LowWealthProtectDate = state_.LowWealthProtectDate;
    city.MidWealthProtectDate = state_.MidWealthProtectDate;
    city.HighWealthProtectDate = state_.HighWealthProtectDate;
}

void PopulationManager_V2::TileUpdatePopulation(state::TileData& TileToCal, StepRoom& room) {
    state::GameData& city = world_.city;
    const float people = TileToCal.PopulationStatic;
    const float demand = DemandRead(city, WealthOf(TileToCal));
    float wanted = 0;
    if (demand < 0) {
        wanted = std::max(demand, -people);
    } else {
        // With a limit of 100, 80 residents and a demand of 30, wanted is 20. With 110 residents
        // it is -10, even though there is demand.
        const float space = TileToCal.BlockLimit - people;
        if (space >= 0) {
            wanted = std::min(demand, space);
            if (!city.HaveTradeCenter()) {
                wanted = std::min(wanted, room.power / PowerManager::PowerConsumeByOnePerson);
                wanted = std::min(wanted, room.water / PowerManager::WaterConsumeByOnePerson);
            }
        } else {
            wanted = std::max(space, -people);
        }
    }

    float change = 0;
    const float jobless = TileToCal.FreeWorkPeople();
    // Residents without work outweigh demand: 3 jobless remove 6 people, since every worker stands
    // for two residents.
    change = jobless > 0 ? -2 * jobless : std::trunc(wanted);
    // This cap overrides both results above: 50 residents with a TotalWorker of 20 lose 10.
    if (people > 2 * TileToCal.TotalWorker) change = -(people - 2 * TileToCal.TotalWorker);
    if (change == 0) return;

    if (change > 0) {
        Grow(TileToCal, change, room);
        return;
    }
    if (TileToCal.ValueMinusProtect == 0) {
        // A home's first decline is forgiven.
        TileToCal.ValueMinusProtect = 1;
    } else {
        TileToCal.ChangePeopleStatic(change);
        world_.view.AddAniDownIcon(TileToCal, "Population", change);
        // The change is negative, so those who leave are added back to the demand.
        DemandChanged(city, WealthOf(TileToCal)) -= change;
    }
    CalDifferentAgePeople(TileToCal);
}

bool PopulationManager_V2::ReachesAnOpenJob(const state::TileData& home, size_t jobClass, const StepRoom& room) const {
    return std::any_of(room.openJobs[jobClass].begin(), room.openJobs[jobClass].end(), [&](uint32_t index) {
        // openJobs dates from the start of the step, so the current count is checked again;
        // earlier homes may have filled the tile.
        return room.tileFree[index][jobClass] >= 1 && world_.Reaches(home, world_.map.IdAt(index));
    });
}

void PopulationManager_V2::Grow(state::TileData& home, float change, StepRoom& room) {
    const Wealth wealth = WealthOf(home);
    // A home of no wealth level shares class 0 with the low one, matching the fallback to
    // ComeForLowWork further down.
    const size_t jobClass = wealth == Wealth::Mid ? 1 : wealth == Wealth::High ? 2 : 0;
    // Nothing in this step changes a reach list, so the home's own list is walked; asking the few
    // open job tiles first spares the walk of a long list that finds none.
    const std::vector<int32_t>& reach = home.CanReachTilesID.Get();
    constexpr size_t kWalkPerAsk = 8;
    // With 5 open job tiles, a list of up to 40 ids is walked straight away; a longer one only if
    // one of those tiles is still open and within reach.
    const bool walk = room.openJobs[jobClass].size() * kWalkPerAsk >= reach.size() || ReachesAnOpenJob(home, jobClass, room);
    // Fewer than two left to place move no one: the walk stops there.
    for (size_t at = 0; walk && at < reach.size() && room.cityFree[jobClass] >= 1 && change >= 2; ++at) {
        const std::optional<size_t> index = world_.map.IndexOfId(reach[at]);
        if (!index) continue;
        // A reference into the shared StepRoom, so the jobs taken below are gone for the homes
        // that follow.
        float& free = room.tileFree[*index][jobClass];
        if (change >= 2 && free >= 1) {
            state::TileData* job = &world_.Tile(*index);
            float& filled = ByWealth(wealth, job->ComeForLowWork, job->ComeForMidWork, job->ComeForHighWork, job->ComeForLowWork);
            // The first residents start the home's construction.
            if (home.PopulationStatic == 0 && home.AllowBuild) world_.StartBuilding(home);
            // Two arrivals per free job: with 10 to place and 3 jobs free, 6 move in, 3 of them
            // work here, and 4 go on to the next tile.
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
            free -= workers;
            room.cityFree[jobClass] -= workers;
            // Charged per arrival, because the next home's limit in TileUpdatePopulation is worked
            // out from what remains here.
            room.power = std::max(room.power - arrivals * PowerManager::PowerConsumeByOnePerson, 0.0f);
            room.water = std::max(room.water - arrivals * PowerManager::WaterConsumeByOnePerson, 0.0f);
        }
        if (change == 0) break;
    }
    CalDifferentAgePeople(home);
}

}  // namespace veltrane::simulation
