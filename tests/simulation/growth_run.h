#pragma once

#include "simulation/com_manager_v2.h"
#include "simulation/edu_manager.h"
#include "simulation/growth_city.h"
#include "simulation/man_manager_v2.h"
#include "simulation/office_manager.h"
#include "simulation/population_manager_v2.h"
#include "simulation/produce_manager.h"
#include "simulation/satisfaction_manager.h"
#include "simulation/work_manager.h"
#include "simulation/zone_demand.h"
#include "tables/block_static_data.h"
#include "tables/work_static_data.h"

#include <cmath>
#include <vector>

namespace veltrane::simulation::testing {

// The city totals the growth passes read, computed as the demand step of the daily cycle computes
// them (jobs, residents' demand by wealth, commerce, goods and office demand, work rates, labour
// education, the mayor-score average), without the upkeep, density and reach work of that step.
inline std::vector<state::TileData*> DemandStep(const GrowthCity& world) {
    using tables::WorkStaticData;
    state::GameData& city = world.city;
    std::vector<state::TileData*> built;
    float lowWork = 0, midWork = 0, highWork = 0, lowUse = 0, midUse = 0, highUse = 0;
    float comDemand[3] = {}, comMet[3] = {}, officeDemand[3] = {}, officeMet[3] = {};
    float goodsDemand = 0, goodsProduce = 0, score = 0, scoreWeight = 0, pupils[3] = {};
    for (size_t i = 0; i < world.TileCount(); ++i) {
        state::TileData& tile = world.Tile(i);
        if (tile.BlockType == "none") continue;
        built.push_back(&tile);
        world.records.ClearZeroWorkRecord(tile);
        lowWork += tile.LowWork;
        midWork += tile.MidWork;
        highWork += tile.HighWork;
        lowUse += tile.ComeForLowWork;
        midUse += tile.ComeForMidWork;
        highUse += tile.ComeForHighWork;
        if (tile.BlockType == "Res") {
            tile.TotalWork = tile.WorkAgePopulation;
            tile.TotalWorker = tile.OutForWork;
        } else {
            tile.TotalWorker = tile.ComeForLowWork + tile.ComeForMidWork + tile.ComeForHighWork;
        }
        tile.WorkRate = tile.TotalWork > 0 ? tile.TotalWorker / tile.TotalWork : 0;
        float labour = 0, education = 0;
        for (const auto& [homeId, amount] : tile.ComeForWorkRecord.Get()) {
            labour += amount;
            if (const state::TileData* home = world.TileById(homeId)) education += amount * home->EduLevel;
        }
        tile.TotalLabor = labour;
        tile.LaborEduLevel = labour > 0 ? education / labour : 0;
        float goods = 0;
        const Wealth wealth = WealthOf(tile);
        if (wealth != Wealth::Other) {
            const auto w = static_cast<size_t>(wealth);
            tile.LocalComDemand = std::floor(tile.PopulationStatic * WorkStaticData::LowResCom);
            comDemand[w] += tile.LocalComDemand;
            comMet[w] += tile.LocalCom;
            const float base = tile.BlockType == "Com" ? tile.LocalCom : tile.BlockType == "Man" ? tile.LocalGood : 0;
            if (base > 0 && tile.LaborEduLevel >= 4) officeDemand[0] += std::floor(base * WorkStaticData::LowComOffice);
            goods = std::floor(tile.LocalCom * WorkStaticData::LowComMan);
            officeMet[w] += tile.LocalOffice;
        }
        tile.LocalGoodDemand = goods;
        pupils[0] += tile.OutForPrimarySchool;
        pupils[1] += tile.OutForMiddleSchool;
        pupils[2] += tile.OutForUniversity;
        goodsDemand += goods;
        goodsProduce += tile.LocalGood;
        if (tables::BlockStaticData::IsFuncArea(tile.BlockType.view())) {
            const float progress = tables::BlockStaticData::BlockProgressValue(tile);
            score += tile.MayorScore * progress;
            scoreWeight += progress;
        }
    }
    const state::MapData& map = world.Map();
    city.TotalLowWork = lowWork;
    city.TotalMidWork = midWork;
    city.TotalHighWork = highWork;
    city.LowPopAttr = 2 * std::trunc(lowWork - map.LowWorkPopulation);
    city.MidPopAttr = 2 * std::trunc(midWork - map.MidWorkPopulation);
    city.HighPopAttr = 2 * std::trunc(highWork - map.HighWorkPopulation);
    city.TotalLowWorkUse = lowUse;
    city.TotalMidWorkUse = midUse;
    city.TotalHighWorkUse = highUse;
    city.LowComDemand = comDemand[0] - comMet[0];
    city.MidComDemand = comDemand[1] - comMet[1];
    city.HighComDemand = comDemand[2] - comMet[2];
    city.TotalGoodsDemand = goodsDemand;
    city.TotalGoodsDemandUnMet = goodsDemand - goodsProduce;
    city.TotalLowOfficeDemandUnmet = officeDemand[0] - officeMet[0];
    city.TotalMidOfficeDemandUnmet = officeDemand[1] - officeMet[1];
    city.TotalHighOfficeDemandUnmet = officeDemand[2] - officeMet[2];
    city.AllStudingPrimaryStudent = pupils[0];
    city.AllStudingMiddleStudent = pupils[1];
    city.AllStudingUniversityStudent = pupils[2];
    city.AverageMayorScore = scoreWeight > 0 ? std::trunc(score / scoreWeight) : 0;
    return built;
}

// Days of a city, each a daily cycle in the order of the day clock, one continuous cycle, and the
// month's work every 30 days.
class GrowthRun {
public:
    explicit GrowthRun(const GrowthCity& world) : world_(world) { built_ = DemandStep(world); }

    void Day() {
        state::GameData& city = world_.city;
        city.Date += 1;
        const bool monthEnd = static_cast<int32_t>(city.Date) % 30 == 0;
        if (monthEnd) {
            EduManager(world_).CalStudentAndUpdateEduLevel(true);
            for (size_t i = 0; i < world_.TileCount(); ++i) world_.Tile(i).HappinessChange(world_.Tile(i).HappinessChangePerMonth);
        }
        WorkManager work(world_);
        work.Update_Pre();
        for (state::TileData* tile : built_) {
            if (WorkManager::IsValidTile(*tile)) work.CalEnoughTiles(*tile);
        }
        work.Update_After();
        PopulationManager_V2(world_).Update();
        ManManager_V2(world_).Update();
        ComManager_V2(world_).Update();
        OfficeManager(world_).Update();
        EduManager(world_).Update(false);
        built_ = DemandStep(world_);

        world_.Map().TileLandPriceSort();
        SatisfactionManager satisfaction(world_);
        satisfaction.UpdateBuildIngUnlockState();
        for (size_t i = 0; i < world_.TileCount(); ++i) {
            if (SatisfactionManager::IsValidTile(world_.Tile(i))) satisfaction.Update(world_.Tile(i));
        }
        ProduceManager produce(world_);
        produce.Update_Pre();
        for (size_t i = 0; i < world_.TileCount(); ++i) {
            if (ProduceManager::IsValidTile(world_.Tile(i))) produce.Update(world_.Tile(i));
        }
        produce.Update_Finish();
    }

private:
    const GrowthCity& world_;
    std::vector<state::TileData*> built_;
};

}  // namespace veltrane::simulation::testing
