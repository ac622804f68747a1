/*
 * Describes one map cell as a flat record whose members come from a single list, expanded into the
 * struct and passed again to the record information. The methods are thin and work on a few
 * members each, leaving it to the caller to keep related totals up to date. The flow maps among
 * the members can also be reached by position through a table of member pointers, so passes can
 * loop over them without naming each. The saved list of all records is produced from that same
 * table, which ties the table's order to the saved order.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/record_members.h"
#include "state/value_kinds.h"

namespace veltrane::state {

// A forward declaration is enough because only a pointer appears here. Code that uses what it
// points to needs state/economy_records.h, as tile_data.cpp does for AddLocalProduce.
struct TradeData;

// A flow record: another tile's id to an amount of people, shopping, goods or pupils.
using FlowRecord = Map<int32_t, float>;
// Has to equal the number of entries in kFlowRecords. With a larger count the compiler would
// silently fill the rest of the table with null member pointers, and RecordAt would then go
// through one of them; a smaller count fails to compile. Valid positions are 0 to 13.
inline constexpr std::size_t kFlowRecordCount = 14;

// The block types that are zones and take a wealth level in their key.
inline constexpr std::array<std::string_view, 4> kZoneTypes = {"Res", "Com", "Man", "Office"};

// The construction animation's seven front or back pieces at rest.
inline List<float> SevenZeros() { return std::vector<float>(7, 0.0f); }
// Height of one layer of the construction crane's scaffolding, world units.
inline constexpr float kCraneLayerHeight = 0.485f;

// Each line gives a type, a name and, for many, a starting value. A type with a comma in it stands
// in its own parentheses, since the preprocessor would otherwise split Map<float, float> into two
// arguments. Starting values decide what a fresh tile is: terrain "Sea" makes IsLand false, and
// block type "none" meets the first condition of IsNoBuildTile. Comparisons are case-sensitive, so
// "none" for the block type and "None" for the terrain are not interchangeable. Every line but the
// last needs its trailing backslash, or the list ends early.
#define VELTRANE_TILE_DATA_MEMBERS(M)                    \
    M(int32_t, ID, 0)                                    \
    M(float, PosX, 0.0f)                                 \
    M(float, PosY, 0.0f)                                 \
    M(float, CorX, 0.0f)                                 \
    M(float, CorY, 0.0f)                                 \
    M(Text, TerrainType, "Sea")                          \
    M(Text, ResourceType, "None")                        \
    M(Text, BlockImage, "None")                          \
    M(Text, BlockPrefix, "None")                         \
    M(float, MayorScore, 0.0f)                           \
    M(float, Happiness, 0.0f)                            \
    M(float, HappinessChangePerMonth, 0.0f)              \
    M(float, HappinessBaseChange, 0.0f)                  \
    M(float, HappinessBonus, 0.0f)                       \
    M(float, Wealth, 0.0f)                               \
    M(bool, IsAutoWealthUp, false)                       \
    M(Text, BlockType, "none")                           \
    M(bool, IsBlueprint, false)                          \
    M(float, BlueprintCost, 0.0f)                        \
    M(List<Text>, NeighborBlockType)                     \
    M(List<float>, NeighborTrafficCost)                  \
    M(float, CreateDate, -1.0f)                          \
    M(int32_t, NowLevel, 0)                              \
    M(int32_t, MaxLevel, 0)                              \
    M(int32_t, LevelProtect, 0)                          \
    M(float, DensityProtect, 0.0f)                       \
    M(float, ValueMinusProtect, 0.0f)                    \
    M(float, BlockLimit, 0.0f)                           \
    M(bool, IsKeepBlockLimit, true)                      \
    M(bool, IsKeepBlockMin, false)                       \
    M(List<int32_t>, Range1TilesRecord_ContainSelf)      \
    M(List<int32_t>, Range2TilesRecord_ContainSelf)      \
    M(List<int32_t>, Range3TilesRecord_ContainSelf)      \
    M(List<int32_t>, Range4TilesRecord_ContainSelf)      \
    M(List<int32_t>, Range5TilesRecord_ContainSelf)      \
    M(float, GDPProduce, 0.0f)                           \
    M(float, GDP, 0.0f)                                  \
    M(float, GDPCounting, 0.0f)                          \
    M(bool, IsClose, false)                              \
    M(float, BuildingMaxIncome, 0.0f)                    \
    M(float, BuildingRealIncome, 0.0f)                   \
    M((Map<int32_t, Map<float, float>>), PopulationData) \
    M(float, PopulationStatic, 0.0f)                     \
    M(float, GrowthLimitDate, -1.0f)                     \
    M(float, Population, 0.0f)                           \
    M(float, LastPopulation, 0.0f)                       \
    M(float, TotalStudentPopulation, 0.0f)               \
    M(float, BeforEduPopulation, 0.0f)                   \
    M(float, PrimaryPopulation, 0.0f)                    \
    M(float, MiddlePopulation, 0.0f)                     \
    M(float, UniversityPopulation, 0.0f)                 \
    M(float, WorkAgePopulation, 0.0f)                    \
    M(float, RetirePopulation, 0.0f)                     \
    M(float, AvgAge, 0.0f)                               \
    M(float, EduLevel, 0.0f)                             \
    M(float, TotalEduLevel, 0.0f)                        \
    M(float, StudentEduLevel, 0.0f)                      \
    M(float, StudentTopEduLevel, 0.0f)                   \
    M(FlowRecord, OutForPrimaryRecord)                   \
    M(FlowRecord, OutForMiddleRecord)                    \
    M(FlowRecord, OutForUniversityRecord)                \
    M(FlowRecord, ComeForPrimaryRecord)                  \
    M(FlowRecord, ComeForMiddleRecord)                   \
    M(FlowRecord, ComeForUniversityRecord)               \
    M(FlowRecord, ComeForHotelRecord)                    \
    M(FlowRecord, OutForHotelRecord)                     \
    M((Map<float, float>), CanReachTiles)                \
    M((Map<float, float>), CanReachTilesIgnoreTerrian)   \
    M(List<int32_t>, CanReachTilesID_Sea)                \
    M(List<int32_t>, CanReachTilesID_Origin)             \
    M(List<int32_t>, CanReachTilesID)                    \
    M(List<int32_t>, CanReachTilesID_Temp)               \
    M(Set<int32_t>, CanReachTilesID_HashSet)             \
    M(List<int32_t>, CanReachTilesID_Border_Origin)      \
    M(List<int32_t>, CanReachTiles_Border_ID)            \
    M(float, PrimarySchoolCapacity, 0.0f)                \
    M(float, PrimarySchoolRest, 0.0f)                    \
    M(float, PrimarySchoolGap, 0.0f)                     \
    M(float, ComeForPrimarySchool, 0.0f)                 \
    M(float, OutForPrimarySchool, 0.0f)                  \
    M(float, MiddleSchoolCapacity, 0.0f)                 \
    M(float, MiddleSchoolRest, 0.0f)                     \
    M(float, MiddleSchoolGap, 0.0f)                      \
    M(float, ComeForMiddleSchool, 0.0f)                  \
    M(float, OutForMiddleSchool, 0.0f)                   \
    M(float, UniversityCapacity, 0.0f)                   \
    M(float, UniversityRest, 0.0f)                       \
    M(float, UniversityGap, 0.0f)                        \
    M(float, ComeForUniversity, 0.0f)                    \
    M(float, OutForUniversity, 0.0f)                     \
    M(float, NoEduRefreshDate, 0.0f)                     \
    M(float, StudentRate, 0.0f)                          \
    M(bool, AllowWorkReduce, false)                      \
    M(float, ReCalculateWorkDate, 0.0f)                  \
    M(float, TotalWork, 0.0f)                            \
    M(float, LowWork, 0.0f)                              \
    M(float, MidWork, 0.0f)                              \
    M(float, HighWork, 0.0f)                             \
    M(float, LowWorkRest, 0.0f)                          \
    M(float, MidWorkRest, 0.0f)                          \
    M(float, HighWorkRest, 0.0f)                         \
    M(float, WorkGap, 0.0f)                              \
    M(float, OutForWork, 0.0f)                           \
    M(float, ComeForWork, 0.0f)                          \
    M(float, ComeForLowWork, 0.0f)                       \
    M(float, ComeForMidWork, 0.0f)                       \
    M(float, ComeForHighWork, 0.0f)                      \
    M(float, TotalWorker, 0.0f)                          \
    M(float, WorkRate, 0.0f)                             \
    M(float, WorkFlow, 0.0f)                             \
    M(float, TotalLabor, 0.0f)                           \
    M(float, AvgSalary, 0.0f)                            \
    M(List<FlowRecord>, AllRecordList)                   \
    M(FlowRecord, OutForWorkRecord)                      \
    M(FlowRecord, ComeForWorkRecord)                     \
    M(float, LaborEduLevel, 0.0f)                        \
    M(float, BaseTax, 0.0f)                              \
    M(float, OriginMaintain, 0.0f)                       \
    M(float, BaseIncome, 0.0f)                           \
    M(float, ExtraIncome, 0.0f)                          \
    M(float, RealIncome, 0.0f)                           \
    M(float, OriginIncome, 0.0f)                         \
    M(float, WorkRateReduceIncome, 0.0f)                 \
    M(float, ComGoodstReduceIncome, 0.0f)                \
    M(float, TaxCompleteRate, 0.0f)                      \
    M(List<Text>, HaveFacilities)                        \
    M(float, PowerProduct, 0.0f)                         \
    M(float, WaterProduct, 0.0f)                         \
    M(float, BuildingPowerConsume, 0.0f)                 \
    M(float, BuildingWaterConsume, 0.0f)                 \
    M(float, TotalPowerConsume, 0.0f)                    \
    M(float, TotalWaterConsume, 0.0f)                    \
    M(float, OriginLandPrice, 0.0f)                      \
    M(bool, IsNuclearPowSta, false)                      \
    M(bool, IsSeaView, false)                            \
    M(float, BuildingLandPrice, 0.0f)                    \
    M(bool, IsUpdateBuildingLandPrice, false)            \
    M(float, BuildingLandPrice_Show, 0.0f)               \
    M(float, JobLandPrice, 0.0f)                         \
    M(float, JobLandPrice_Temp, 0.0f)                    \
    M(bool, GetJobLandPrice, false)                      \
    M(float, OfficeLandPrice, 0.0f)                      \
    M(float, OfficeLandPrice_Temp, 0.0f)                 \
    M(bool, GetOfficeLandPrice, false)                   \
    M(float, ComLandPrice, 0.0f)                         \
    M(float, ComLandPrice_Temp, 0.0f)                    \
    M(bool, GetComLandPrice, false)                      \
    M(float, PollutionReduceLandPrice, 0.0f)             \
    M(float, LandPrice, 0.0f)                            \
    M(Text, WealthLevel)                                 \
    M(Text, WealthLevelMAX)                              \
    M(float, WealthLevelUpdateProtect, 0.0f)             \
    M(float, Safety, 0.0f)                               \
    M(float, SafetySupply, 0.0f)                         \
    M(float, SafetyNeed, 0.0f)                           \
    M(float, FireControl, 0.0f)                          \
    M(float, FireControlSupply, 0.0f)                    \
    M(float, FireControlNeed, 0.0f)                      \
    M(float, Medical, 0.0f)                              \
    M(float, MedicalSupply, 0.0f)                        \
    M(float, MedicalNeed, 0.0f)                          \
    M(float, Cultural, 0.0f)                             \
    M(float, CulturalSupply, 0.0f)                       \
    M(float, CulturalNeed, 0.0f)                         \
    M(float, ParkLevel, 0.0f)                            \
    M(float, ParkNeed, 0.0f)                             \
    M(float, ParkSupply, 0.0f)                           \
    M(float, Traffic, 0.0f)                              \
    M(float, TrafficSupply, 0.0f)                        \
    M(float, TrafficNeed, 0.0f)                          \
    M(FlowRecord, OutForComRecord)                       \
    M(FlowRecord, ComeForComRecord)                      \
    M(float, LocalCom, 0.0f)                             \
    M(float, LocalComDemand, 0.0f)                       \
    M(float, ComServiceGap, 0.0f)                        \
    M(float, ComServiceRest, 0.0f)                       \
    M(float, ComeForCom, 0.0f)                           \
    M(float, OutForCom, 0.0f)                            \
    M(float, ComFlow, 0.0f)                              \
    M(FlowRecord, OutForGoodsRecord)                     \
    M(FlowRecord, ComeForGoodsRecord)                    \
    M(float, LocalGood, 0.0f)                            \
    M(float, LocalGoodDemand, 0.0f)                      \
    M(float, GoodDemand_MeetByLocal, 0.0f)               \
    M(float, GoodDemand_MeetByImport, 0.0f)              \
    M(float, GoodsGap, 0.0f)                             \
    M(float, GoodsRest, 0.0f)                            \
    M(float, OutputGoods, 0.0f)                          \
    M(float, InputGoods, 0.0f)                           \
    M(float, GoodsFlow, 0.0f)                            \
    M(float, CargoNeed, 0.0f)                            \
    M(float, Cargo, 0.0f)                                \
    M(float, CargoSupply, 0.0f)                          \
    M(float, Pollution, 0.0f)                            \
    M(float, ManPollution, 0.0f)                         \
    M(float, FixRest, 0.0f)                              \
    M(float, FixGap, 0.0f)                               \
    M(float, TotalRoadFlow, 0.0f)                        \
    M(float, TrafficCapacity, 1.0f)                      \
    M(float, TrafficCapacityBonus, 0.0f)                 \
    M(float, TrafficChengzaiLv, 0.0f)                    \
    M(float, TrafficCost, 1.0f)                          \
    M(float, TrafficPoints, 5.0f)                        \
    M(float, TrafficPointsSea, 6.0f)                     \
    M(float, TrafficPointsVehicleSupply, 0.0f)           \
    M(float, TrafficPointsRaceSupply, 0.0f)              \
    M(bool, IsCalTrafficPath, false)                     \
    M(bool, HaveFreeLowWork, false)                      \
    M((Map<std::string, float>), LocalProduceDict)       \
    M((Map<std::string, float>), LocalDemandDict)        \
    M(float, TradeCapacity, 0.0f)                        \
    M(List<TextIdsPair>, TrafficPathRecord)              \
    M(int32_t, TrafficPathCount, 0)                      \
    M(float, LocalOffice, 0.0f)                          \
    M(float, LocalOfficeDemand, 0.0f)                    \
    M(List<Text>, FacilitiesEffectList)                  \
    M(List<Text>, FacilitiesSpecialEffectList)           \
    M(List<Text>, NewFacilitiesSpeEffect)                \
    M(List<Text>, GuihuaSpecialEffectList)               \
    M(List<Text>, GuihuaSpecialEffectList_NoRepeat)      \
    M(List<Text>, NewGuiuaSpeEffect)                     \
    M((Map<std::string, int32_t>), TerrainEffectDic)     \
    M(List<Text>, RaceAwardEffectList)                   \
    M(float, JobSatisfaction, 0.0f)                      \
    M(float, SafeSatisfaction, 0.0f)                     \
    M(float, XiaoafangSatisfaction, 0.0f)                \
    M(float, JiankangSatisfaction, 0.0f)                 \
    M(float, ComSatisfaction, 0.0f)                      \
    M(float, TrafficSatisfaction, 0.0f)                  \
    M(float, PrimarySatisfaction, 0.0f)                  \
    M(float, MiddleSatisfaction, 0.0f)                   \
    M(float, UniversitySatisfaction, 0.0f)               \
    M(float, ComGoodSatisfaction_100Scale, 0.0f)         \
    M(float, CulturalSatisfaction, 0.0f)                 \
    M(float, EmploymentSatisfaction, 0.0f)               \
    M((Map<std::string, float>), SatisfactionDic)        \
    M(Text, MinSatisfaction)                             \
    M(float, MinSatisfactionRate, 100.0f)                \
    M(float, LocalHotel, 0.0f)                           \
    M(float, TouristMax, 0.0f)                           \
    M(float, ComeForHotel, 0.0f)                         \
    M(float, OutForHotel, 0.0f)                          \
    M(float, HotelRest, 0.0f)                            \
    M(float, HotelGap, 0.0f)                             \
    M(List<Text>, HaveTech)                              \
    M(List<Text>, HaveAnimaID)                           \
    M(bool, AllowBuild, false)                           \
    M(bool, IsBuilding, false)                           \
    M(bool, IsBuildToTop, false)                         \
    M(bool, FrontIsUp, false)                            \
    M(float, CurrentHeight, 0.0f)                        \
    M(List<float>, FrontPosition, SevenZeros())          \
    M(List<float>, BackPosition, SevenZeros())           \
    M(float, TadiaoPosition, 0.0f)                       \
    M(float, CraneLayer, 0.0f)                           \
    M(float, CraneLayerPause, 0.0f)                      \
    M((Map<int32_t, List<int32_t>>), FlowRecordPlaces)

// One cell of the map and whatever stands on it.
struct TileData {
    // A new member belongs in the list above and not here, because the record information at the
    // end of this header takes the same list and would otherwise miss it. A new flow record also
    // needs an entry in kFlowRecords, with kFlowRecordCount raised to match, before loops by
    // position or the saved list can see it.
    VELTRANE_TILE_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)

    // The tile's world position (PosX, PosY, 0).
    std::array<float, 3> GetPositon() const;
    // [CorX, CorY] truncated to whole numbers, the form ReturnTileByXY takes.
    std::vector<int32_t> CorXY() const;
    // False when TerrainType is exactly "None" or has "Sea" anywhere in it, so a name such as
    // "DeepSea" would count as sea too. A null or empty terrain type matches neither test and
    // therefore counts as land.
    bool IsLand() const;
    // Looks for the key "Seaside" in TerrainEffectDic and ignores the number stored under it, so
    // an entry of 0 still counts. TerrainType plays no part.
    bool IsNearSea() const;
    // Works like IsNearSea with the key "Mountain". The two keys are looked up separately, so a
    // tile can be near both at once.
    bool IsNearMountain() const;
    // Adds to Happiness, kept within 0 to 100.
    void HappinessChange(float PeopleNum);
    // The zone key ("MidCom") for the zone types, otherwise the block type alone.
    std::string BlockType_WithWealthLevel() const;
    // Closed tiles and blueprints are skipped by the simulation.
    bool SkipCheck() const { return IsClose || IsBlueprint; }
    // True only when BlockType is "none" and both HaveFacilities and GuihuaSpecialEffectList are
    // empty, so a single facility or effect on a tile without a building makes it false.
    // IsBlueprint and IsClose are not consulted; a caller that cares about them also has to ask
    // SkipCheck.
    bool IsNoBuildTile() const;
    // Adds residents, never leaving fewer than 0.
    void ChangePeopleStatic(float PeopleNum);
    // Sums the people whose age lies from MinAge to MaxAge, both ends included, over all inner
    // entries of each age. With ages 10 (5 and 3 people) and 20 (4 people), the range 10 to 19
    // gives 8 and 10 to 20 gives 12. MinAge above MaxAge gives 0. It walks PopulationData on each
    // call and reads none of the stored totals, such as WorkAgePopulation.
    float TotalAgePeople(int32_t MinAge, int32_t MaxAge) const;
    // Uses the stored totals, not OutForWorkRecord, so both must be up to date first. With 120 of
    // working age and 90 out for work it gives 30. The result is not held at 0 and goes negative
    // when OutForWork is the larger.
    float FreeWorkPeople() const { return WorkAgePopulation - OutForWork; }
    // The tile's own fourteen flow records, in their fixed order, reached in place. They are what
    // AllRecordList lists: a save writes them there (see SavedFromMembers below) rather than the
    // tile holding a second copy of every flow map, and a reader leaves that list empty, since
    // it is the very records again.
    std::array<FlowRecord*, kFlowRecordCount> GetAllRecordList();
    // Gives the same addresses in the same order for a tile that may only be read, as the saving
    // hook below needs. The pointers refer to this object's own members, so they last only as long
    // as it does and do not follow a copied or moved tile.
    std::array<const FlowRecord*, kFlowRecordCount> GetAllRecordList() const;
    // One of them by its position, in line for the flow passes' inner loops.
    FlowRecord& RecordAt(size_t record) { return this->*kFlowRecords[record]; }

    // This order is the meaning of each position passed to RecordAt and of each place in the saved
    // list, so changing it would make existing positions name other records. Work comes first,
    // with Out at 0 and Come at 1. The other six pairs run the other way round, Come at the even
    // position and Out at the odd one: goods 2 and 3, Com 4 and 5, primary 6 and 7, middle 8 and
    // 9, university 10 and 11, hotel 12 and 13.
    static constexpr std::array<FlowRecord TileData::*, kFlowRecordCount> kFlowRecords{
        &TileData::OutForWorkRecord,    &TileData::ComeForWorkRecord,       &TileData::ComeForGoodsRecord,
        &TileData::OutForGoodsRecord,   &TileData::ComeForComRecord,        &TileData::OutForComRecord,
        &TileData::ComeForPrimaryRecord, &TileData::OutForPrimaryRecord,    &TileData::ComeForMiddleRecord,
        &TileData::OutForMiddleRecord,  &TileData::ComeForUniversityRecord, &TileData::OutForUniversityRecord,
        &TileData::ComeForHotelRecord,  &TileData::OutForHotelRecord};
    // Gives 3 for "High", 2 for "Mid" and 1 for everything else. That covers a null, empty or
    // unknown level as well as "Low", so a caller that must tell these apart has to test
    // WealthLevel itself.
    float WealthLevelNum() const;
    // A product without an entry gives 0, so a stored 0 and a missing entry look the same to the
    // caller.
    float GetLocalProduce(std::string_view ProductName) const;
    // Adds to the tile's production and, when the product's trade record is given, to that
    // record's supply from this tile's block type.
    void AddLocalProduce(std::string_view ProductName, float Value, TradeData* trade);
    // Reads demand from its own dictionary, with 0 for an unknown product. Produce is not taken
    // off: with 8 produced and 5 demanded this still gives 5.
    float GetLocalDemand(std::string_view ProductName) const;
    // Adds to what is already there, so a pass that recalculates demand from scratch has to reset
    // LocalDemandDict first or the amounts pile up. A negative Value lowers the demand, even below
    // 0. Unlike AddLocalProduce it informs no trade record.
    void AddLocalDemand(std::string_view ProductName, float Value);
    // Tops the effect list up to Count occurrences of the name and registers it once in
    // the list without repeats.
    void AddEffectList(std::string_view EffectName, int32_t Count);
    // Takes out the first occurrence only, so an effect held three times is still held twice
    // afterwards. A name that is not in the list changes nothing, and the caller is not told.
    void RemoveEffectList(std::string_view EffectName);
    // Adds the name only when HaveTech does not hold it yet, so a second call with the same name
    // changes nothing.
    void AddTech(std::string_view TechName);
    // Removes one occurrence, which is enough as long as techs are added through AddTech. An
    // absent name is ignored without notice.
    void RemoveTech(std::string_view TechName);
};

// Takes the same list as the struct, so the two cannot drift apart.
VELTRANE_RECORD_INFO(TileData, VELTRANE_TILE_DATA_MEMBERS)

template <>
struct SavedFromMembers<TileData> {
    // Has to match the name in the member list letter for letter, since the compiler does not
    // check a plain string against the member. A rename of AllRecordList has to be made in both
    // places.
    static constexpr std::string_view kMember = "AllRecordList";
    // Hands out pointers and copies no maps, so the tile must outlive the result, and the amounts
    // are those at the time of reading, not of the call. The tile's own AllRecordList member is
    // not looked at.
    static std::array<const FlowRecord*, kFlowRecordCount> Value(const TileData& tile) { return tile.GetAllRecordList(); }
};

}  // namespace veltrane::state
