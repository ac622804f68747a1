#pragma once

#include "game/game_context.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <vector>

namespace veltrane::simulation {

// Turns the per-tile results of the passes into the city's totals: jobs, residential attraction,
// commerce, goods and office demand, pupils, pollution, the month's costs, the education of
// labour and citizens and the mayor score. A pass is UpdateInit, Update for every built tile in
// list order, UpdateCal; the totals reach the city only at UpdateCal. One per game context.
// Update puts off the counterparts' side of the flows it clears: a pass spread over frames calls
// SettleRecords before it yields, UpdateCal settles what is left.
class DemandManager {
public:
    void UpdateInit(game::GameContext& context, state::GameData& city);
    static bool IsValidTile(const state::TileData& tile) { return tile.BlockType != "none"; }
    // One built tile. Day-counted grace counters count only on newDay (the first pass of a date).
    void Update(game::GameContext& context, state::GameData& city, const state::Ref<state::TileData>& tile, bool newDay);
    void UpdateCal(game::GameContext& context, state::GameData& city);
    // The flows that Update cleared leave their counterparts, each counterpart's record in one
    // sweep; other passes and the windows may read the records after this.
    static void SettleRecords(game::GameContext& context);

    // The tiles handled since the last UpdateInit, in the order handled; the jobs step of the next
    // daily cycle walks them.
    const std::vector<state::Ref<state::TileData>>& BuiltTile() const { return BuiltTile_; }

    float MapTotalCitizenEduValue = 0;
    float MapTotalLaborEduValue = 0;
    float MapTotalLabor = 0;
    float TotalLowComDemand = 0, TotalMidComDemand = 0, TotalHighComDemand = 0;
    float TotalLowComDemandMet = 0, TotalMidComDemandMet = 0, TotalHighComDemandMet = 0;
    float TotalLowWork = 0, TotalMidWork = 0, TotalHighWork = 0;
    float TotalLowWorkUse = 0, TotalMidWorkUse = 0, TotalHighWorkUse = 0;
    float TotalGoodsDemand = 0;
    float TotaloodsProduce = 0;
    float TotalComGetGoods = 0;
    float TotalPollution = 0;
    float TotalLowOfficeDemand = 0, TotalMidOfficeDemand = 0, TotalHighOfficeDemand = 0;
    float TotalLowOfficeDemandMet = 0, TotalMidOfficeDemandMet = 0, TotalHighOfficeDemandMet = 0;
    float AllStudingPrimaryStudent = 0, AllStudingMiddleStudent = 0, AllStudingUniversityStudent = 0;
    float TotalEnergyCost = 0, TotalIndustryCost = 0, TotalPublicServiceCost = 0, TotalEduCost = 0,
          TotalEnvironmentCost = 0, TotalTransportationCost = 0, TotalCulturalCost = 0, TotalTourismCost = 0,
          TotalUniqueBuildingCost = 0;
    float TotalBlockMaintence = 0;
    float TotalFacilitiesMaintence = 0;
    float TotalMayorScore = 0, TotalMayorScoreDivision = 0;
    bool HasFirmamentTower = false;
    bool HasDiamondTower = false;

private:
    void AddOfficeDemand(float base, float lowFactor, float midFactor, float highFactor, int wealth, float labourEdu);
    void AddUpkeep(game::GameContext& context, const state::TileData& tile);

    std::vector<state::Ref<state::TileData>> BuiltTile_;
};

}  // namespace veltrane::simulation
