#pragma once

#include "localisation/text_context.h"
#include "localisation/text_lookup.h"
#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/range_table.h"
#include "simulation/city_services.h"
#include "simulation/com_manager_v2.h"
#include "simulation/demand_manager.h"
#include "simulation/edu_manager.h"
#include "simulation/growth_city.h"
#include "simulation/man_manager_v2.h"
#include "simulation/office_manager.h"
#include "simulation/population_manager_v2.h"
#include "simulation/produce_manager.h"
#include "simulation/satisfaction_manager.h"
#include "simulation/work_manager.h"
#include "state/system_data.h"

#include <memory>
#include <vector>

namespace veltrane::simulation::testing {

// The demand pass of the daily cycle over the world's city, as the clock runs it: the totals the
// growth passes read. The built tiles it handled, in list order.
inline std::vector<state::TileData*> DemandStep(const GrowthCity& world) {
    DemandManager& demand = world.context.Get<DemandManager>();
    demand.UpdateInit(world.context, world.city);
    for (const state::Ref<state::TileData>& tile : *world.city.mapData->TileDataList) {
        if (DemandManager::IsValidTile(*tile)) demand.Update(world.context, world.city, tile, true);
    }
    demand.UpdateCal(world.context, world.city);
    std::vector<state::TileData*> built;
    for (const state::Ref<state::TileData>& tile : demand.BuiltTile()) built.push_back(tile.get());
    return built;
}

// Days of a city, each a daily cycle in the order of the day clock, one continuous cycle, and the
// month's work every 30 days.
class GrowthRun {
public:
    // The demand pass finds the city's map tools in the context, as the game scene installs them.
    explicit GrowthRun(const GrowthCity& world) : world_(world) {
        world.context.Get<map::EffectRangeIDData>().Install(
            std::shared_ptr<const map::RangeTable>(std::shared_ptr<const map::RangeTable>(), world.ranges.Table()), {});
        CityServices::Install(world.context, world.city, settings_, texts_)
            .AttachMap(std::move(*map::CityMap::Build(world.Map()).map));
        built_ = DemandStep(world);
    }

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
    state::SystemData settings_;
    localisation::TextLookup lookup_{localisation::GeneratedTextTables()};
    localisation::TextContext texts_{lookup_, "EN"};
    std::vector<state::TileData*> built_;
};

}  // namespace veltrane::simulation::testing
