/*
 * Counts the low, mid and high jobs of each workplace and matches the residents of homes with them
 * by wealth. CalEnoughTiles puts one tile's jobs into the shared maps, and CalNotEnoughTiles
 * matches the homes against those maps and writes filled and free jobs back to the tiles.
 * Update_Pre has to empty the maps first, and the job tiles must all be counted before the
 * matching, which would otherwise miss their jobs.
 */
#include "simulation/work_manager.h"

#include "simulation/zone_demand.h"
#include "tables/block_static_data.h"
#include "tables/city_level_static_data.h"
#include "tables/research_static_data.h"
#include "tables/work_coefficients.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace veltrane::simulation {
namespace {

using tables::BlockStaticData;
using tables::JobCounts;

// The fields of one job class on a job tile.
struct JobClassFields {
    float state::TileData::*jobs;
    float state::TileData::*filled;
    float state::TileData::*rest;
};
// In the order low, mid, high, which CalNotEnoughTiles relies on when it uses one index for this
// table and its worker maps.
constexpr std::array<JobClassFields, 3> kJobClasses{{
    {&state::TileData::LowWork, &state::TileData::ComeForLowWork, &state::TileData::LowWorkRest},
    {&state::TileData::MidWork, &state::TileData::ComeForMidWork, &state::TileData::MidWorkRest},
    {&state::TileData::HighWork, &state::TileData::ComeForHighWork, &state::TileData::HighWorkRest},
}};

}  // namespace

void WorkManager::Update_Pre() {
    for (map::SupplyMap* table : {&state_.IDHaveLLowJobs, &state_.IDHaveLMidJobs, &state_.IDHaveLHighJobs,
                                  &state_.IDHaveLLowWorker, &state_.IDHaveLMidWorker, &state_.IDHaveLHighWorker}) {
        table->clear();
    }
    // Looked up once per pass, because DistrictFactor needs the answer for each tile of a CBD.
    state_.HasSpiralTower = world_.city.GetBlockTypeRecordCount_All("SpiralTower") > 0;
}

bool WorkManager::IsValidTile(const state::TileData& Tile) {
    if (Tile.BlockType == "Res") return false;
    // Zones count even while IsBuilding is set; other tiles only when it is not.
    if (BlockStaticData::IsFuncArea(Tile.BlockType.view())) return true;
    return !Tile.IsBuilding;
}

JobCounts WorkManager::BaseJobs(const state::TileData& Tile) const {
    const std::string_view type = Tile.BlockType.view();
    if (BlockStaticData::IsFuncArea(type)) {
        return tables::WorkCoefficients::ZoneBaseJobs(Tile.WealthLevel.view(), Tile.NowLevel, Tile.LocalCom, Tile.LocalGood,
                                                      Tile.LocalOffice);
    }
    JobCounts jobs;
    if (type == "Gov") {
        const tables::LevelRecord level = tables::CityLevelStaticData::ReturnLevelUpData_ByIndex(world_.city.NowCityLevel);
        // A missing column counts as 0 jobs, and a fraction is cut off.
        jobs.low = std::trunc(level.Find("LowJob").value_or(0.0f));
        jobs.mid = std::trunc(level.Find("MidJob").value_or(0.0f));
        jobs.high = std::trunc(level.Find("HighJob").value_or(0.0f));
    }
    if (type == "ResearchLab") {
        // A lab level outside the table's (a damaged save's) gives the lab no jobs.
        if (const auto* workers = tables::ResearchStaticData::ResearchLabWorkerNum_ByLevel(world_.city.ResearchLabLevel)) {
            jobs = {static_cast<float>((*workers)[0]), static_cast<float>((*workers)[1]), static_cast<float>((*workers)[2])};
        }
        // Leaves before the catalogue branch, so the factor for installed technologies does not
        // reach the lab.
        return jobs;
    }
    if (world_.context.Get<tables::BlockRegistry>().AllBuildingList.Contains(type)) {
        const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(type);
        const float total = record.Float32("Jobs");
        jobs.low += std::floor(total * record.Float32("Low"));
        jobs.mid += std::floor(total * record.Float32("Mid"));
        // The high class takes the remainder, so rounding loses no job: a total of 50 with shares
        // 0.5 and 0.33 gives 25, 16 and 9.
        jobs.high = total - jobs.low - jobs.mid;
        // One installed technology is enough, and more do not add to it. The result can be a
        // fraction, such as 37.5 from 25, which CalEnoughTiles rounds down.
        if (!Tile.HaveTech.Get().empty()) {
            jobs.low *= 1.5f;
            jobs.mid *= 1.5f;
            jobs.high *= 1.5f;
        }
    }
    return jobs;
}

float WorkManager::DistrictFactor(const state::TileData& Tile) const {
    const std::string_view type = Tile.BlockType.view();
    // The CBD is decided first and alone: a tile that also lies in an InnovationValley does not
    // get that district's share, even when the CBD gives it 0.
    if (state::ListHolds(Tile.GuihuaSpecialEffectList, "CBD")) {
        if (!world_.hooks.DistrictElement("CBD", type)) return 0;
        // Shares of the base jobs: 100 jobs become 155 with the tower and 140 without it.
        return state_.HasSpiralTower ? 0.55f : 0.40f;
    }
    if (state::ListHolds(Tile.GuihuaSpecialEffectList, "InnovationValley") &&
        world_.hooks.DistrictElement("InnovationValley", type)) {
        return 0.3f;
    }
    return 0;
}

void WorkManager::CalEnoughTiles(state::TileData& Tile) {
    JobCounts amount = BaseJobs(Tile);
    const float district = DistrictFactor(Tile);
    amount = {amount.low + amount.low * district, amount.mid + amount.mid * district, amount.high + amount.high * district};

    float bonus = 100;
    const int32_t level = world_.hooks.GDPBonusLevel();
    if (level >= 1 && world_.hooks.IndustryType(Tile.BlockType.view()) == 3 && world_.hooks.MaxIndustryGDP() == 3) {
        // A percentage that grows with the level: a bonus of 10 at level 2 gives 120, so 50 jobs
        // become 60.
        bonus = world_.hooks.EconomyTypeGDPBonus * static_cast<float>(level) + 100;
    }
    // The only rounding after the district and economy factors, so their fractions are not lost in
    // between.
    JobCounts fresh{std::floor(amount.low * bonus / 100), std::floor(amount.mid * bonus / 100),
                    std::floor(amount.high * bonus / 100)};
    if (Tile.SkipCheck()) fresh = {};

    // Job counts do not fall while the city has demand, unless the tile was just changed.
    if (AllZeroDemand(world_.city) || Tile.AllowWorkReduce) {
        Tile.LowWork = fresh.low;
        Tile.MidWork = fresh.mid;
        Tile.HighWork = fresh.high;
    } else {
        // Keeps the larger count of each class by itself: 40 low jobs stay 40 when the fresh count
        // is 30.
        Tile.LowWork = std::max(Tile.LowWork, fresh.low);
        Tile.MidWork = std::max(Tile.MidWork, fresh.mid);
        Tile.HighWork = std::max(Tile.HighWork, fresh.high);
    }
    Tile.TotalWork = Tile.LowWork + Tile.MidWork + Tile.HighWork;
    // The permission to reduce lasts for one count; left set, it would let later passes lower the
    // jobs too.
    Tile.AllowWorkReduce = false;

    // Stored even when the count is 0, because CalNotEnoughTiles uses the keys of the low map as
    // its list of job tiles.
    state_.IDHaveLLowJobs.insert_or_assign(Tile.ID, Tile.LowWork);
    state_.IDHaveLMidJobs.insert_or_assign(Tile.ID, Tile.MidWork);
    state_.IDHaveLHighJobs.insert_or_assign(Tile.ID, Tile.HighWork);
    // Cleared before the homes are matched again, so that flows of the last matching do not stay
    // on this tile.
    world_.records.ClearRecord(Tile, map::SupplierRecord(map::FlowKind::Work));
}

void WorkManager::CalNotEnoughTiles() {
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& home = world_.Tile(i);
        if (home.BlockType != "Res") continue;
        const Wealth wealth = WealthOf(home);
        map::SupplyMap& workers = ByWealth(wealth, state_.IDHaveLLowWorker, state_.IDHaveLMidWorker, state_.IDHaveLHighWorker,
                                           state_.IDHaveLLowWorker);
        // Read-only: the matching takes the job counts as given and collects the residents in the
        // worker map.
        const map::SupplyMap& jobs =
            ByWealth(wealth, state_.IDHaveLLowJobs, state_.IDHaveLMidJobs, state_.IDHaveLHighJobs, state_.IDHaveLLowJobs);
        world_.records.MatchOutForRecord(home, map::FlowKind::Work, workers, jobs);
    }

    const std::array<const map::SupplyMap*, 3> workerMaps{&state_.IDHaveLLowWorker, &state_.IDHaveLMidWorker,
                                                          &state_.IDHaveLHighWorker};
    for (size_t c = 0; c < kJobClasses.size(); ++c) {
        const JobClassFields& fields = kJobClasses[c];
        for (const auto& [id, residents] : *workerMaps[c]) {
            state::TileData* tile = world_.TileById(id);
            // An id that no longer leads to a tile is passed over.
            if (!tile) continue;
            tile->*fields.filled = residents;
            // Held at 0 when more residents point here than there are jobs: 30 jobs and 35
            // residents leave none free, not -5.
            tile->*fields.rest = std::max(tile->*fields.jobs - residents, 0.0f);
        }
    }
    // A job tile that no home of a class points to has all its jobs of that class free.
    for (const auto& [id, jobs] : state_.IDHaveLLowJobs) {
        state::TileData* tile = world_.TileById(id);
        if (!tile) continue;
        for (size_t c = 0; c < kJobClasses.size(); ++c) {
            // Tiles in the worker map got their figures in the loop above, and a reset here would
            // wipe them. The others would otherwise keep those of an earlier pass.
            if (workerMaps[c]->contains(id)) continue;
            tile->*kJobClasses[c].filled = 0;
            tile->*kJobClasses[c].rest = tile->*kJobClasses[c].jobs;
        }
    }
}

}  // namespace veltrane::simulation
