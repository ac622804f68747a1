/*
 * Adds up what each built tile holds, uses and lacks, then writes the sums and the rates derived
 * from them to the city and map data. UpdateInit starts from a fresh object, Update refreshes the
 * tile's own derived fields while adding to the running totals, and UpdateCal publishes them.
 * Within Update the order matters: the labour education of a tile must be known before its office
 * demand is judged, and zone tiles are then handed to DensityManager for their level. Work flows
 * cleared on a tile stay pending at the other end until SettleRecords runs, which UpdateCal does
 * before anything else.
 */
#include "simulation/demand_manager.h"

#include "engine/log.h"
#include "map/block_tool.h"
#include "map/land_price_tool.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/density_manager.h"
#include "simulation/growth_hooks.h"
#include "tables/block_static_data.h"
#include "tables/work_static_data.h"

#include <cmath>
#include <limits>

namespace veltrane::simulation {
namespace {

using map::CallHook;
using map::LandPriceTool;
using state::TileData;
using tables::BlockStaticData;
using tables::WorkStaticData;

// The tile's wealth level as 0 (low), 1 (mid), 2 (high), or -1 for none.
int WealthIndex(const TileData& tile) {
    // The result indexes the three-element tables in Update, so low, mid and high must keep this
    // order there, and a caller has to rule out -1 before using it.
    if (LandPriceTool::IsLowWealthLevel(tile)) return 0;
    if (LandPriceTool::IsMidWealthLevel(tile)) return 1;
    if (LandPriceTool::IsHighWealthLevel(tile)) return 2;
    return -1;
}

// Cuts toward zero on both sides, so 2.7 gives 2 and -2.7 gives -2, where a floor would give -3.
// NaN becomes 0 so that it does not reach the city's figures.
float TruncateToWhole(float value) {
    if (std::isnan(value)) return 0;
    return std::trunc(value);
}

// A middle school's range holds itself and four rings of tiles.
constexpr size_t kMiddleSchoolRangeTiles = 61;

}  // namespace

// Assigning a new object clears every total and the list of built tiles together, so a field added
// to the class with a default value is reset without further work. The tower flags have to be read
// after that assignment, or it would wipe them. The monument flag lives on the land price service
// and is therefore not part of the reset.
void DemandManager::UpdateInit(game::GameContext& context, state::GameData& city) {
    *this = DemandManager{};
    CityServices::Of(context).LandPrice().IsMonumentTowerUnLock = city.GetBlockTypeRecordCount_All("MonumentTower") >= 1;
    HasFirmamentTower = city.GetBlockTypeRecordCount_All("FirmamentTower") >= 1;
    HasDiamondTower = city.GetBlockTypeRecordCount_All("DiamondTower") >= 1;
}

void DemandManager::AddOfficeDemand(float base, float lowFactor, float midFactor, float highFactor, int wealth,
                                    float labourEdu) {
    // Labour education below 4 creates no office demand at all. Above that the levels add up
    // rather than exclude each other: a high-wealth tile with enough education asks for low, mid
    // and high offices at once. Each share is floored per tile, so a base of 105 with a factor of
    // 0.1 adds 10, and fractions from several tiles never combine into a whole.
    if (labourEdu < 4) return;
    const bool mid = wealth >= 1 && labourEdu >= LandPriceTool::MidScienceNeed;
    const bool high = wealth == 2 && labourEdu >= LandPriceTool::HighScienceNeed;
    TotalLowOfficeDemand += std::floor(base * lowFactor);
    if (mid) TotalMidOfficeDemand += std::floor(base * midFactor);
    if (high) TotalHighOfficeDemand += std::floor(base * highFactor);
}

void DemandManager::AddUpkeep(game::GameContext& context, const TileData& tile) {
    const std::string_view type = tile.BlockType.view();
    if (!context.Get<tables::BlockRegistry>().AllBuildingList.Contains(type)) return;
    // The research lab's upkeep is the research cost.
    const float cost = type == "ResearchLab" ? 0.0f : context.Get<GrowthHooks>().MaintainCost(tile);
    // The category text of the building table picks the cost bucket, so a new category needs a
    // branch here, a total and a term in UpdateCal's sum; until then its cost is traced and
    // missing from the city's TotalCost.
    const std::string_view category = BlockStaticData::FindBigBuildingData(type).Text("Type");
    if (category == "Energy") {
        TotalEnergyCost += cost;
    } else if (category == "Industry") {
        TotalIndustryCost += cost;
    } else if (category == "PublicService") {
        TotalPublicServiceCost += cost;
    } else if (category == "Edu") {
        TotalEduCost += cost;
    } else if (category == "Environment") {
        TotalEnvironmentCost += cost;
    } else if (category == "Traffic") {
        TotalTransportationCost += cost;
    } else if (category == "Cultural") {
        TotalCulturalCost += cost;
    } else if (category == "Guanguang") {
        TotalTourismCost += cost;
    } else if (category == "Unique") {
        TotalUniqueBuildingCost += cost;
    } else {
        game::Trace(context, "未知的成本类型：" + std::string(category));
    }
    // Runs for an unknown category too, so this sum can be larger than the nine buckets together.
    TotalBlockMaintence += cost;
}

void DemandManager::Update(game::GameContext& context, state::GameData& city, const state::Ref<TileData>& tileRef,
                           bool newDay) {
    TileData& tile = *tileRef;
    CityServices& services = CityServices::Of(context);
    BuiltTile_.push_back(tileRef);
    // A counterpart of a zone loses a twin from nearly every zone around it: one sweep each.
    services.Records().ClearZeroWorkRecordLater(tile);

    TotalLowWork += tile.LowWork;
    TotalMidWork += tile.MidWork;
    TotalHighWork += tile.HighWork;
    TotalLowWorkUse += tile.ComeForLowWork;
    TotalMidWorkUse += tile.ComeForMidWork;
    TotalHighWorkUse += tile.ComeForHighWork;

    // A home's work figures mean the reverse of a workplace's: its residents of working age and
    // how many of them go out to work. For other tiles TotalWork is left as it stands and only the
    // arrivals of the three job levels are added up.
    const bool home = tile.BlockType == BlockStaticData::ResString;
    if (home) {
        tile.TotalWork = tile.WorkAgePopulation;
        tile.TotalWorker = tile.OutForWork;
    } else {
        tile.TotalWorker = tile.ComeForLowWork + tile.ComeForMidWork + tile.ComeForHighWork;
    }
    // Must follow both assignments above, since it divides what they set; a tile without jobs or
    // workers gets a rate of 0 instead of a division by zero.
    tile.WorkRate = tile.TotalWork > 0 ? tile.TotalWorker / tile.TotalWork : 0.0f;

    float labour = 0;
    float labourEdu = 0;
    // Averages the education of the workers' homes, weighted by how many come from each. With 30
    // workers from a home of level 6 and 10 from one of level 2 the tile gets (180 + 20) / 40 = 5.
    // A home id that the grid does not find still counts as labour but adds no education.
    for (const auto& [homeId, amount] : *tile.ComeForWorkRecord) {
        labour += amount;
        if (const TileData* from = services.Grid().TileById(homeId)) labourEdu += amount * from->EduLevel;
    }
    tile.TotalLabor = labour;
    tile.LaborEduLevel = labour > 0 ? labourEdu / labour : 0.0f;
    // The city keeps the sum and the weight apart and divides only in UpdateCal, because averaging
    // the tiles' averages would give a small workplace as much say as a large one.
    MapTotalLabor += labour;
    MapTotalLaborEduValue += labourEdu;
    if (home) MapTotalCitizenEduValue += tile.PopulationStatic * tile.EduLevel;

    float goods = 0;
    const int wealth = WealthIndex(tile);
    // Tiles without a wealth level skip commerce and office figures, and their goods demand is
    // written as 0 below. For the others the wealth index selects both the factor and the running
    // total, so each tile feeds one level of commerce demand and supply.
    if (wealth >= 0) {
        const float resCom[] = {WorkStaticData::LowResCom, WorkStaticData::MidResCom, WorkStaticData::HighResCom};
        const float comMan[] = {WorkStaticData::LowComMan, WorkStaticData::MidComMan, WorkStaticData::HighComMan};
        float* comDemand[] = {&TotalLowComDemand, &TotalMidComDemand, &TotalHighComDemand};
        float* comMet[] = {&TotalLowComDemandMet, &TotalMidComDemandMet, &TotalHighComDemandMet};
        float* officeMet[] = {&TotalLowOfficeDemandMet, &TotalMidOfficeDemandMet, &TotalHighOfficeDemandMet};
        tile.LocalComDemand = std::floor(tile.PopulationStatic * resCom[wealth]);
        *comDemand[wealth] += tile.LocalComDemand;
        *comMet[wealth] += tile.LocalCom;
        // Reads the LaborEduLevel set earlier in this call, so the labour loop has to stay above.
        // Shops create office demand from their commerce, industry from its goods, and other zones
        // create none.
        if (tile.BlockType == BlockStaticData::ComString) {
            AddOfficeDemand(tile.LocalCom, WorkStaticData::LowComOffice, WorkStaticData::MidComOffice,
                            WorkStaticData::HighComOffice, wealth, tile.LaborEduLevel);
        } else if (tile.BlockType == BlockStaticData::ManString) {
            AddOfficeDemand(tile.LocalGood, WorkStaticData::ManLowOffice, WorkStaticData::ManMidOffice,
                            WorkStaticData::ManHighOffice, wealth, tile.LaborEduLevel);
        }
        goods = std::floor(tile.LocalCom * comMan[wealth]);
        *officeMet[wealth] += tile.LocalOffice;
    }
    tile.LocalGoodDemand = goods;
    TotalGoodsDemand += goods;
    TotaloodsProduce += tile.LocalGood;
    TotalComGetGoods += tile.GoodDemand_MeetByLocal;

    AddUpkeep(context, tile);

    TotalPollution += tile.Pollution;
    AllStudingPrimaryStudent += tile.OutForPrimarySchool;
    AllStudingMiddleStudent += tile.OutForMiddleSchool;
    AllStudingUniversityStudent += tile.OutForUniversity;

    if (BlockStaticData::IsFuncArea(tile.BlockType.view())) {
        // Weights the mayor score by the tile's progress, so a full tower counts for more than a
        // nearly empty house. It is read before the density update, which may change the tile's
        // level and reset its happiness and wealth.
        const float progress = BlockStaticData::BlockProgressValue(tile);
        TotalMayorScore += tile.MayorScore * progress;
        TotalMayorScoreDivision += progress;
        context.Get<DensityManager>().UpdateDensityLevel(context, tile, newDay);
    }
    // A tile of a reaching kind that has at most one tile in its reach is queued for another
    // check, unless it is marked to be skipped.
    if (BlockStaticData::Contains(BlockStaticData::CanReachList, tile.BlockType.view()) &&
        tile.CanReachTilesID->size() <= 1 && !tile.SkipCheck()) {
        map::AddWaitForCheckTile(city, tile);
    }
    // The full range is 1 + 6 + 12 + 18 + 24 = 61 tiles. A range of any other size is worked out
    // again at each update of the school.
    if (tile.BlockType == "MiddleSchool" && tile.CanReachTilesID->size() != kMiddleSchoolRangeTiles) {
        services.Paths().CalEffectRange(tile);
    }
}

void DemandManager::SettleRecords(game::GameContext& context) { CityServices::Of(context).Records().SettleUnlinks(); }

void DemandManager::UpdateCal(game::GameContext& context, state::GameData& city) {
    // Comes first so that the costs hook and whoever reads the records after the pass find both
    // ends of each flow in agreement.
    SettleRecords(context);
    ClockHooks& hooks = context.Get<ClockHooks>();
    state::MapData& map = *city.mapData;
    map.HaveBuildTileCount = static_cast<int32_t>(BuiltTile_.size());
    city.LaborEduLevel = MapTotalLabor > 0 ? MapTotalLaborEduValue / MapTotalLabor : 0.0f;
    // The sum was weighted by each home's PopulationStatic, while the divisor is the map's own
    // Population, which has to be up to date before this call.
    city.CitizenEduLevel = map.Population > 0 ? MapTotalCitizenEduValue / map.Population : 0.0f;

    city.TotalEnergyCost = TotalEnergyCost;
    city.TotalIndustryCost = TotalIndustryCost;
    city.TotalPublicServiceCost = TotalPublicServiceCost;
    city.TotalEduCost = TotalEduCost;
    city.TotalEnvironmentCost = TotalEnvironmentCost;
    city.TotalTransportationCost = TotalTransportationCost;
    city.TotalCulturalCost = TotalCulturalCost;
    city.TotalTourismCost = TotalTourismCost;
    city.TotalUniqueBuildingCost = TotalUniqueBuildingCost;
    // Starts TotalCost anew; the research, loan, import and officer lines below add to it and must
    // stay after this assignment.
    city.TotalCost = TotalEnergyCost + TotalIndustryCost + TotalPublicServiceCost + TotalEduCost + TotalEnvironmentCost +
                     TotalTransportationCost + TotalCulturalCost + TotalTourismCost + TotalUniqueBuildingCost;

    city.TotalResearchCost = city.PauseResearch ? 0.0f : CallHook(hooks.ResearchManager.ResearchCostCheck, city.ResearchLabLevel);
    city.TotalCost += city.TotalResearchCost;
    // Empty references and entries no longer marked as loans are passed over, so only running
    // loans cost a monthly repayment.
    float loans = 0;
    for (const state::Ref<state::LoanData>& loan : *city.LoanDataList) {
        if (loan && loan->IsLoan) loans += loan->MonthlyRepaymentNum;
    }
    city.TotalLoanCost = loans;
    city.TotalCost = city.TotalLoanCost + city.TotalCost + city.TotalImportCost;
    city.TotalOfficerCost = city.AutoUpgradeDensity ? CallHook(hooks.OfficerWindowClass.Salary) : 0.0f;
    city.TotalCost += city.TotalOfficerCost;
    // Has to follow the last addition to TotalCost, so that the complete costs are in the city
    // when they are recorded.
    CallHook(hooks.Budget.RecordCosts);

    city.TotalLowWork = TotalLowWork;
    city.TotalMidWork = TotalMidWork;
    city.TotalHighWork = TotalHighWork;
    // Attraction is twice the whole number of jobs beyond the working population of that level:
    // 120.7 jobs for 100 people give 20, then 40. A shortage of jobs makes it negative.
    city.LowPopAttr = 2 * TruncateToWhole(TotalLowWork - map.LowWorkPopulation);
    city.MidPopAttr = 2 * TruncateToWhole(TotalMidWork - map.MidWorkPopulation);
    city.HighPopAttr = 2 * TruncateToWhole(TotalHighWork - map.HighWorkPopulation);

    city.TotalLowWorkUse = TotalLowWorkUse;
    city.TotalMidWorkUse = TotalMidWorkUse;
    city.TotalHighWorkUse = TotalHighWorkUse;
    city.AllStudingPrimaryStudent = AllStudingPrimaryStudent;
    city.AllStudingMiddleStudent = AllStudingMiddleStudent;
    city.AllStudingUniversityStudent = AllStudingUniversityStudent;

    city.LowWorkRate = map.LowWorkPopulation > 0 ? TotalLowWorkUse / map.LowWorkPopulation : 0.0f;
    city.MidWorkRate = map.MidWorkPopulation > 0 ? TotalMidWorkUse / map.MidWorkPopulation : 0.0f;
    city.HighWorkRate = map.HighWorkPopulation > 0 ? TotalHighWorkUse / map.HighWorkPopulation : 0.0f;
    // Needed before the overall rate below, which divides by this sum.
    map.TotalWorkPopulation = map.LowWorkPopulation + map.MidWorkPopulation + map.HighWorkPopulation;
    city.TotalWorkRate = map.TotalWorkPopulation > 0
                             ? (TotalLowWorkUse + TotalMidWorkUse + TotalHighWorkUse) / map.TotalWorkPopulation
                             : 0.0f;

    city.TotalLowComDemand = TotalLowComDemand;
    city.TotalMidComDemand = TotalMidComDemand;
    city.TotalHighComDemand = TotalHighComDemand;
    city.TotalLowComDemandMet = TotalLowComDemandMet;
    city.TotalMidComDemandMet = TotalMidComDemandMet;
    city.TotalHighComDemandMet = TotalHighComDemandMet;
    // These are the unmet parts. Supply is not capped by demand, so a demand of 50 against 60
    // supplied gives -10, which stands for a surplus.
    city.LowComDemand = TotalLowComDemand - TotalLowComDemandMet;
    city.MidComDemand = TotalMidComDemand - TotalMidComDemandMet;
    city.HighComDemand = TotalHighComDemand - TotalHighComDemandMet;

    city.GoodsProduce = TotaloodsProduce;
    city.ComGetGoods = TotalComGetGoods;
    city.TotalGoodsDemand = TotalGoodsDemand;
    city.TotalGoodsDemandUnMet = TotalGoodsDemand - TotaloodsProduce;
    city.TotalPollution = TotalPollution;

    // The towers raise the running totals themselves, before the copy and the unmet figures below,
    // so both include the bonus. Calling this method twice without UpdateInit between would apply
    // it twice: 100 becomes 125, then 156.25.
    if (HasFirmamentTower) TotalMidOfficeDemand *= 1.25f;
    if (HasDiamondTower) TotalHighOfficeDemand *= 1.25f;
    city.TotalLowOfficeDemand = TotalLowOfficeDemand;
    city.TotalMidOfficeDemand = TotalMidOfficeDemand;
    city.TotalHighOfficeDemand = TotalHighOfficeDemand;
    city.TotalLowOfficeDemandMet = TotalLowOfficeDemandMet;
    city.TotalMidOfficeDemandMet = TotalMidOfficeDemandMet;
    city.TotalHighOfficeDemandMet = TotalHighOfficeDemandMet;
    city.TotalLowOfficeDemandUnmet = TotalLowOfficeDemand - TotalLowOfficeDemandMet;
    city.TotalMidOfficeDemandUnmet = TotalMidOfficeDemand - TotalMidOfficeDemandMet;
    city.TotalHighOfficeDemandUnmet = TotalHighOfficeDemand - TotalHighOfficeDemandMet;

    city.TotalBuildingMaintence = TotalFacilitiesMaintence;
    city.TotalBlockMaintence = TotalBlockMaintence;
    // Progress-weighted mean, cut to a whole number: scores of 80 at progress 300 and 50 at
    // progress 100 give 29000 / 400 = 72.5, stored as 72. Without zone progress the score is 0.
    city.AverageMayorScore =
        TotalMayorScoreDivision > 0 ? TruncateToWhole(TotalMayorScore / TotalMayorScoreDivision) : 0.0f;
}

}  // namespace veltrane::simulation
