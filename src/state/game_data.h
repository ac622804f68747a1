/*
 * Holds the city's state as one record, together with the small queries and edits that keep its
 * linked collections in step. The fields come from one macro list, expanded once to declare them
 * and once to describe them to field-walking code such as the deep copy. Tiles are referred to by
 * id in the registries and queues, and looked up through mapData when the tile itself is needed.
 * Registering, closing and queueing a tile are separate calls, so a caller that changes a tile's
 * state must make each call that applies.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/economy_records.h"
#include "state/map_data.h"
#include "state/record_members.h"
#include "state/sub_records.h"
#include "state/value_kinds.h"

namespace veltrane::state {

// The service cover sets of the city and which block types feed them.
enum class CoverKind { Transport, School, Police, FireStation, Hospital, Park };
// The cover set a block type feeds, tested in the order of CoverKind; nothing for others.
std::optional<CoverKind> CoverKindOfBlockType(std::string_view blockType);

// A new member belongs in this list, not straight in the struct. The deep copy of a shared record
// first copies the struct as it stands and then replaces, field by field from the list, whatever
// refers to records; a Ref declared elsewhere would stay shared between a city and its copy.
// AreaRangeData's type is written with state:: because the member bears the type's own name, which
// would otherwise change meaning inside the struct. The defaults of SaveDate and mapData are
// calls: a default-made city takes the present local time and gets a MapData of its own.
#define VELTRANE_GAME_DATA_MEMBERS(M)                                  \
    M(bool, GamePause, true)                                           \
    M(float, GameSpeed, 1.0f)                                          \
    M(int32_t, GameDifficulty, 0)                                      \
    M(float, Date, 0.0f)                                               \
    M(DateTime, SaveDate, DateTime::Now())                             \
    M(float, TotalPlayTime, 0.0f)                                      \
    M(bool, Is1_0_6Version, true)                                      \
    M(bool, OpenTutorial, false)                                       \
    M(Text, CityName, "新城市")                                           \
    M(bool, HaveNameCity, false)                                       \
    M(bool, AutoUpgradeDensity, false)                                 \
    M(int32_t, MapSize, 0)                                             \
    M(int32_t, MaxCityLevel, 0)                                        \
    M(int32_t, NowCityLevel, 0)                                        \
    M(Ref<MapData>, mapData, std::make_shared<MapData>())              \
    M(bool, ShowGrid, true)                                            \
    M(Text, DisplayName)                                               \
    M(float, Money, 2000000.0f)                                        \
    M(bool, IsFirstBankruptIn24Month, false)                           \
    M(bool, IsBankrupt, false)                                         \
    M(bool, IsTimeMachineAlertShowed, false)                           \
    M(bool, IsOfficeUnlockAlertShowed, false)                          \
    M(float, Balance, 0.0f)                                            \
    M(float, CityDevPoint, 0.0f)                                       \
    M(float, MaxLandPrice, 0.0f)                                       \
    M(int32_t, MaxLandPriceID, -1)                                     \
    M(float, TotalLandPrice, 0.0f)                                     \
    M(float, AverageLandPrice, 0.0f)                                   \
    M(List<float>, LandPriceHistory)                                   \
    M(float, TotalResTax, 0.0f)                                        \
    M(float, TotalComTax, 0.0f)                                        \
    M(float, TotalManTax, 0.0f)                                        \
    M(float, TotalOfficeTax, 0.0f)                                     \
    M(float, TotalBuildingIncome, 0.0f)                                \
    M(float, TotalTourismIncome, 0.0f)                                 \
    M(float, TotalIncome, 0.0f)                                        \
    M(float, TotalEnergyIncome, 0.0f)                                  \
    M(float, TotalEnergyCost, 0.0f)                                    \
    M(float, TotalEnergyBalance, 0.0f)                                 \
    M(float, TotalIndustryCost, 0.0f)                                  \
    M(float, TotalPublicServiceCost, 0.0f)                             \
    M(float, TotalEduCost, 0.0f)                                       \
    M(float, TotalEnvironmentCost, 0.0f)                               \
    M(float, TotalCulturalCost, 0.0f)                                  \
    M(float, TotalTourismCost, 0.0f)                                   \
    M(float, TotalLoanCost, 0.0f)                                      \
    M(float, TotalUniqueBuildingCost, 0.0f)                            \
    M(float, TotalResearchCost, 0.0f)                                  \
    M(float, TotalBuildingUpgradeCost, 0.0f)                           \
    M(float, TotalAdministrationCost, 0.0f)                            \
    M(float, TotalTransportationCost, 0.0f)                            \
    M(float, TotalOfficerCost, 0.0f)                                   \
    M(float, TotalBuildingMaintence, 0.0f)                             \
    M(float, TotalBlockMaintence, 0.0f)                                \
    M(float, TotalCost, 0.0f)                                          \
    M(float, TotalGDP, 0.0f)                                           \
    M(int32_t, MaxGDPID, -1)                                           \
    M(float, MaxGDP, 0.0f)                                             \
    M(float, PerLandGDP, 0.0f)                                         \
    M(float, PerCapitaGDP, 0.0f)                                       \
    M((Map<std::string, float>), FirstIndustryGDPDict)                 \
    M((Map<std::string, float>), SecondIndustryGDPDict)                \
    M((Map<std::string, float>), ThirdIndustryGDPDict)                 \
    M(float, TotalFirstIndustryGDP, 0.0f)                              \
    M(float, TotalSecondIndustryGDP, 0.0f)                             \
    M(float, TotalThirdIndustryGDP, 0.0f)                              \
    M(float, AverageMayorScore, 0.0f)                                  \
    M(float, HaveBuildSpeedDownExemption, 0.0f)                        \
    M(List<int32_t>, WaitForCheckCanReachTileID_Transport)             \
    M(Set<int32_t>, WaitForCheckCanReachTileID_Transport_Hash)         \
    M(Set<int32_t>, SubwayReducePointsTilesID)                         \
    M(Set<int32_t>, SubwayReduce2PointsTilesID)                        \
    M(Set<int32_t>, LinkToTradeCenterTilesID)                          \
    M(List<int32_t>, WaitForCheckCanReachTileID)                       \
    M(Set<int32_t>, WaitForCheckCanReachTileID_Hash)                   \
    M((Map<int32_t, bool>), WaitForCheckCanReachTileIDAndMode)         \
    M(float, LowPopAttr, 0.0f)                                         \
    M(float, MidPopAttr, 0.0f)                                         \
    M(float, HighPopAttr, 0.0f)                                        \
    M(float, LowBaby, 0.0f)                                            \
    M(float, MidBaby, 0.0f)                                            \
    M(float, HighBaby, 0.0f)                                           \
    M(List<Ref<TaskData>>, TaskDataList)                               \
    M(int32_t, NoGenerateTaskMonth, 0)                                 \
    M(float, TotalLowWork, 0.0f)                                       \
    M(float, TotalMidWork, 0.0f)                                       \
    M(float, TotalHighWork, 0.0f)                                      \
    M(float, TotalLowWorkUse, 0.0f)                                    \
    M(float, TotalMidWorkUse, 0.0f)                                    \
    M(float, TotalHighWorkUse, 0.0f)                                   \
    M(float, LowWorkRate, 0.0f)                                        \
    M(float, MidWorkRate, 0.0f)                                        \
    M(float, HighWorkRate, 0.0f)                                       \
    M(float, TotalWorkRate, 0.0f)                                      \
    M(float, LaborEduLevel, 0.0f)                                      \
    M(float, CitizenEduLevel, 0.0f)                                    \
    M(float, BuildSpeed, 100.0f)                                       \
    M(float, PopulationAddSpeed, 20.0f)                                \
    M(float, LowComDemand, 0.0f)                                       \
    M(float, MidComDemand, 0.0f)                                       \
    M(float, HighComDemand, 0.0f)                                      \
    M(float, TotalLowComDemand, 0.0f)                                  \
    M(float, TotalMidComDemand, 0.0f)                                  \
    M(float, TotalHighComDemand, 0.0f)                                 \
    M(float, TotalLowComDemandMet, 0.0f)                               \
    M(float, TotalMidComDemandMet, 0.0f)                               \
    M(float, TotalHighComDemandMet, 0.0f)                              \
    M(float, ComAddSpeed, 10.0f)                                       \
    M(float, TotalGoodsDemand, 0.0f)                                   \
    M(float, TotalGoodsDemandUnMet, 0.0f)                              \
    M(float, GoodsProduce, 0.0f)                                       \
    M(float, ComGetGoods, 0.0f)                                        \
    M(float, ManAddSpeed, 10.0f)                                       \
    M(float, TotalPollution, 0.0f)                                     \
    M(int32_t, LowTechIndustryCount, 0)                                \
    M(int32_t, MidTechIndustryCount, 0)                                \
    M(int32_t, HighTechIndustryCount, 0)                               \
    M(float, LowTechIndustryGoodsProduce, 0.0f)                        \
    M(float, MidTechIndustryGoodsProduce, 0.0f)                        \
    M(float, HighTechIndustryGoodsProduce, 0.0f)                       \
    M(float, TotalLowOfficeDemand, 0.0f)                               \
    M(float, TotalLowOfficeDemandMet, 0.0f)                            \
    M(float, TotalLowOfficeDemandUnmet, 0.0f)                          \
    M(float, TotalMidOfficeDemand, 0.0f)                               \
    M(float, TotalMidOfficeDemandMet, 0.0f)                            \
    M(float, TotalMidOfficeDemandUnmet, 0.0f)                          \
    M(float, TotalHighOfficeDemand, 0.0f)                              \
    M(float, TotalHighOfficeDemandMet, 0.0f)                           \
    M(float, TotalHighOfficeDemandUnmet, 0.0f)                         \
    M(float, WaterCut, 0.0f)                                           \
    M(int32_t, TradeCenterLevel, 0)                                    \
    M((Map<std::string, float>), TotalProduceDict)                     \
    M((Map<std::string, float>), TotalDemandDict)                      \
    M((Map<std::string, float>), TotalQualityDict)                     \
    M((Map<std::string, float>), TotalMaintainCostDict)                \
    M(float, TotalGoodProduce, 0.0f)                                   \
    M(float, TotalGoodDemand, 0.0f)                                    \
    M(float, TotalTradeAmount, 0.0f)                                   \
    M(float, TradePriceFactor, 0.0f)                                   \
    M(Set<Text>, ForbiddenExportList)                                  \
    M(Set<Text>, ForbiddenImportList)                                  \
    M(Set<int32_t>, PoliceCoverRange)                                  \
    M(Set<int32_t>, FireStationCoverRange)                             \
    M(Set<int32_t>, HospitalCoverRange)                                \
    M(Set<int32_t>, ParkCoverRange)                                    \
    M(Set<int32_t>, TransportCoverRange)                               \
    M(float, AllPrimaryStudent, 0.0f)                                  \
    M(float, AllMiddleStudent, 0.0f)                                   \
    M(float, AllUniversityStudent, 0.0f)                               \
    M(float, AllStudingPrimaryStudent, 0.0f)                           \
    M(float, AllStudingMiddleStudent, 0.0f)                            \
    M(float, AllStudingUniversityStudent, 0.0f)                        \
    M(float, AllPrimaryCapacity, 0.0f)                                 \
    M(float, AllMiddleCapacity, 0.0f)                                  \
    M(float, AllUniversityCapacity, 0.0f)                              \
    M(Set<int32_t>, PrimaryCoverTileID)                                \
    M(Set<int32_t>, MiddleCoverTileID)                                 \
    M(Set<int32_t>, PrimaryMiddleCoverTileID)                          \
    M(bool, HaveFullStudentSchool, false)                              \
    M(List<Ref<EventData>>, ListEventData)                             \
    M(List<Text>, ListNewsReport)                                      \
    M(List<Ref<EventData>>, ListAlertData)                             \
    M(List<Ref<EventData>>, ListPeopleSayData)                         \
    M(bool, WorkTrafficLineToggle, true)                               \
    M(bool, ComTrafficLineToggle, true)                                \
    M(bool, ManTrafficLineToggle, true)                                \
    M(bool, PrimaryTrafficToggle, true)                                \
    M(bool, MiddleTrafficToggle, true)                                 \
    M(bool, UniversityTrafficToggle, true)                             \
    M(bool, PathLineTrafficToggle, true)                               \
    M(bool, OnlySelfTrafficToggle, true)                               \
    M(bool, GuihuaSpecialEffectToggle, true)                           \
    M(bool, BuildSpecialEffectToggle, true)                            \
    M(List<Text>, FinishedTutorial)                                    \
    M(bool, OpenTutorialWindow, false)                                 \
    M(bool, ClickRangeButton, false)                                   \
    M(bool, OpenDemandWindow, false)                                   \
    M(bool, CloseDemandWindow, false)                                  \
    M(bool, HaveSignTradeContract, false)                              \
    M(bool, CloseGridDetailWindow, false)                              \
    M(bool, OpenBusCostWindow, false)                                  \
    M(bool, OpenInfoHelpWindow, false)                                 \
    M(bool, OpenWorkLayer, false)                                      \
    M(bool, OpenAreaDict, false)                                       \
    M(bool, CloseTimeMachine, false)                                   \
    M(bool, OpenMayorScore, false)                                     \
    M(bool, ClickSatisfactionButton, false)                            \
    M(bool, CloseSatisfactionWindow, false)                            \
    M(bool, ClickLandPriceInfo, false)                                 \
    M(bool, ClickIQInfo, false)                                        \
    M(bool, ClickCityDevPointInfo, false)                              \
    M(bool, ClickWealthMax, false)                                     \
    M(bool, OpenLimitAdjustWindow, false)                              \
    M(bool, HaveMidTechMan, false)                                     \
    M(bool, HaveBusStation, false)                                     \
    M(bool, SelectCommercialZone, false)                               \
    M(bool, HaveLookFarmIncome, false)                                 \
    M(bool, HaveLookNetIncomeLayer, false)                             \
    M(bool, HaveLookCityIncome, false)                                 \
    M(bool, HaveLookCommercialLayer, false)                            \
    M(bool, HaveLookEducationLayer, false)                             \
    M(bool, HaveLookEducationHelp, false)                              \
    M(bool, HaveLookLaborEducation, false)                             \
    M(bool, HaveLookIQAnimation, false)                                \
    M(bool, HaveLookOfficeHelp, false)                                 \
    M(bool, HaveLookLandPriceHelp, false)                              \
    M(bool, HaveExchangeTile, false)                                   \
    M(bool, HaveFindBusStation, false)                                 \
    M(bool, HaveLookCommuteRange2, false)                              \
    M(bool, First1000Population, false)                                \
    M(bool, First5000Population, false)                                \
    M(bool, First10000Population, false)                               \
    M(bool, First20000Population, false)                               \
    M(float, TotalHotelTourist, 0.0f)                                  \
    M(float, TotalTouristMax, 0.0f)                                    \
    M(List<int32_t>, HotelEffectTilesID)                               \
    M((Map<int32_t, int32_t>), HotelEffectTilesIDDic)                  \
    M(List<Ref<state::AreaRangeData>>, AreaRangeData)                  \
    M(List<Ref<TradeData>>, TradeDataList)                             \
    M((Map<std::string, Ref<TradeData>>), TradeDataString_To_DataDict) \
    M(float, TotalLocalProduce, 0.0f)                                  \
    M(float, TotalLocalSales, 0.0f)                                    \
    M(float, TotalExportAmount, 0.0f)                                  \
    M(float, TotalExportIncome, 0.0f)                                  \
    M(float, TotalImportAmount, 0.0f)                                  \
    M(float, TotalImportCost, 0.0f)                                    \
    M(float, TotalTradeBalance, 0.0f)                                  \
    M(float, TradeAmountMax, 0.0f)                                     \
    M(float, TotalIndustryBalance, 0.0f)                               \
    M(List<Ref<RandomTradeEVentData>>, WaitforAddEventData)            \
    M(List<Ref<TradeContractData>>, TradeContractDataList_Export)      \
    M(List<Ref<TradeContractData>>, TradeContractDataList_Import)      \
    M(List<Text>, TradeContractDataStringList_Sign)                    \
    M(int32_t, ResearchLabLevel, 0)                                    \
    M(float, ResearchPointsHave, 0.0f)                                 \
    M(float, ResearchPointsAdd, 0.0f)                                  \
    M(bool, AddMaxQueue, false)                                        \
    M(List<Ref<ResearchData>>, ResearchDataList)                       \
    M(Text, ResearchingName)                                           \
    M(List<Text>, ResearchSequence)                                    \
    M(bool, FinishAllResearch, false)                                  \
    M(List<Text>, ListOneTimeEventData)                                \
    M((Map<std::string, bool>), SyncAllUpgradeDict)                    \
    M(bool, PauseResearch, true)                                       \
    M((Map<std::string, List<int32_t>>), BlockTypeRecordDict)          \
    M((Map<std::string, List<int32_t>>), BlockTypeRecordDict_Close)    \
    M(List<Text>, FirstBuildBlockTypeList)                             \
    M(List<TextIdsPair>, GeneratedRangeList)                           \
    M((Map<std::string, List<Text>>), RangeNameDict)                   \
    M(List<Ref<HistoryData>>, HistoryDatas)                            \
    M(List<Ref<ExchangeBuildingData>>, ExchangeBuildingDataList)       \
    M(float, CitizenHonor, 0.0f)                                       \
    M(List<Ref<LoanData>>, LoanDataList)                               \
    M((Map<int32_t, List<Ref<SimpleTileData>>>), SimpleTileDataDict)   \
    M(bool, HaveRemovalAll, false)                                     \
    M(bool, HaveRadiation, false)                                      \
    M(bool, HaveUploadRank, false)                                     \
    M(float, Salary_Sent, 0.0f)                                        \
    M(float, LowWealthProtectDate, -1.0f)                              \
    M(float, MidWealthProtectDate, -1.0f)                              \
    M(float, HighWealthProtectDate, -1.0f)

// The whole saved state of one running city.
struct GameData {
    // The fields are public, so a direct write to one half of a linked pair must be matched in the
    // other: each WaitForCheckCanReachTileID list with its _Hash set, and TradeDataList with
    // TradeDataString_To_DataDict. Plain assignment of a GameData copies its Refs, which leaves
    // both cities with one shared map and shared records; Clone::DeepCopyByBinary gives a separate
    // city. mapData can be null, which is why HaveTradeCenter tests it before use.
    VELTRANE_GAME_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)

    // Block-type registries. The id is added once, or removed; a key without an entry gets
    // an empty one either way. The bookkeeping alone: the game's actions register through
    // ChangeBlockTypeRecordDict(context, ...) (game/block_type_registry.h), which also keeps
    // the cover sets once the game scene is ready.
    void ChangeBlockTypeRecordDict(std::string_view KeyName, int32_t ID, bool IsAdd);
    // Closing a tile adds its id here and leaves it in BlockTypeRecordDict, which is what lets
    // GetBlockTypeRecordCount_UnActice work by subtraction. Neither call touches the other
    // registry, so taking a tile away for good needs a removal from both. A closed id left behind
    // would keep the count low: with 3 tiles registered and 1 such id, the result is 2 instead of
    // 3.
    void ChangeBlockTypeRecordDict_Close(std::string_view KeyName, int32_t ID, bool IsAdd);
    // The registry's own list for the block type; an empty list when it has none.
    const std::vector<int32_t>& GetBlockTypeRecordList(std::string_view KeyName) const;
    // Closed tiles are counted as well. A type that was never registered and one whose last tile
    // was removed both give 0, so the count does not tell whether the key has an entry.
    int32_t GetBlockTypeRecordCount_All(std::string_view KeyName) const;
    // Registered tiles of the type that are not closed.
    int32_t GetBlockTypeRecordCount_UnActice(std::string_view KeyName) const;
    // The tile's position among the tiles of its block type, -1 when not registered.
    int32_t GetBlockTypeRecordIndex(const TileData& Tile) const;
    // A trade centre is registered and the first one is neither closed nor a blueprint.
    bool HaveTradeCenter() const;

    // Reach work queues: each list keeps the order queued, its set the same ids.
    void AddWaitForCheckCanReachTileID_Transport(int32_t ID);
    // An id that already waits keeps its place: adding 4, 9 and 4 again leaves the list 4, 9. This
    // queue and the transport one are independent, so the same id may wait in both and has to be
    // removed from each.
    void AddWaitForCheckCanReachTileID(int32_t ID);
    // Takes the id out of the list and the set alike, so it can be queued again later and then
    // goes to the end. An id that is not waiting changes nothing. The list is searched from its
    // front, so emptying a long queue from the back costs a full walk for each id.
    void RemoveWaitForCheckCanReachTileID_Transport(int32_t ID);
    // Erases from the list in place, which moves the later ids down by one. A loop over
    // WaitForCheckCanReachTileID that calls this must not carry on with its old iterators or skip
    // ahead by index: after removing position 0 of 4, 9, the id 9 is at position 0.
    void RemoveWaitForCheckCanReachTileID(int32_t ID);

    // Per-product totals; a product without an entry gives 0.
    float GetTotalProduce(std::string_view ProductName) const;
    // Asking for a product does not create its entry, so the getters leave the city unchanged. The
    // result alone cannot tell a product with a stored total of 0 from one that has no entry.
    float GetTotalDemand(std::string_view ProductName) const;
    // Gives the stored figure as it is; no average over the amount produced is formed here.
    float GetTotalQuality(std::string_view ProductName) const;
    // Reads the entry of one product only; a sum over products has to be formed by the caller.
    float GetTotalMaintainCost(std::string_view ProductName) const;
    // Replaces the stored total, where TradeData::ModifyDemandFrom adds to its entry. To raise a
    // total of 40 by 5, read it with GetTotalDemand and pass 45; passing 5 would leave 5.
    // PowerRest and WaterRest read this map directly, so a new demand shows in their next result
    // without a further call.
    void ModifyTotalDemand(std::string_view ProductName, float Value);
    // Replaces the total in the same way. Passing 0 keeps an entry holding 0 instead of removing
    // the product from the map.
    void ModifyTotalQuality(std::string_view ProductName, float Value);
    // Also replaces. The value is stored as given, without the floor at 0 that the point counters
    // have.
    void ModifyTotalMaintainCost(std::string_view ProductName, float Value);
    // Spare electricity and water, never below 0.
    float PowerRest() const;
    // Worked out on each call from the totals stored under "Water", so there is no cached figure
    // to refresh. A shortage and an exact balance both give 0: 80 produced against 95 needed reads
    // the same as 80 against 80. To learn how large a shortage is, subtract GetTotalProduce from
    // GetTotalDemand.
    float WaterRest() const;

    // Adds the trade record to the index under its product; false, changing nothing, when
    // the product is already there.
    bool AddString_To_DataDict(const Ref<TradeData>& Data);
    // Appends the key unless the list already holds it, so signing the same contract twice leaves
    // one entry. Only the list of keys changes; the isSign flag of the TradeContractData record
    // stays as it was and has to be set separately.
    void AddTradeContractDataList_Sign(std::string_view key);

    // One-line notices: a text is queued once at a time.
    void AddListOneTimeEventData(std::string_view EventName);
    // Removes repeated texts and keeps the rest, so notices are still waiting afterwards. A list
    // filled through AddListOneTimeEventData alone has no repeats and comes out the same; the call
    // matters for texts that got into the list another way. Each text is compared with those
    // already kept, so the cost grows quickly on a long list of different texts.
    void ClearListOneTimeEventData();

    // A key that was never set gives false, the same as one set to false, and asking does not
    // create an entry. Code that must tell the two apart has to look in SyncAllUpgradeDict itself.
    bool GetSyncAllUpgradeDictValue(std::string_view KeyName) const;
    // Overwrites an earlier value for the key. Setting false stores false and does not remove the
    // key, so the map keeps an entry for each name ever set through here.
    void SetSyncAllUpgradeDictValue(std::string_view KeyName, bool BoolValue);

    // The point counters never fall below 0.
    void UpdateCityDevPoint(float point);
    // The argument is a change to add, not a new value, and a negative one takes points away. What
    // would go below 0 is lost, not owed: from 3, a change of -5 gives 0, and a later +2 gives 2.
    // The same two changes in the other order also end at 0, so the order of calls can alter the
    // result.
    void UpdateCitizenHonor(float honor);
};

// Makes the fields of the list known to ForEachField, which Clone::DeepCopyByBinary uses to find
// those that refer to records. One memo serves the whole walk: whichever field reaches a TradeData
// first makes its copy, and the other field receives that same copy. TradeDataList and the index
// therefore share records in the copied city just as they do in the source.
VELTRANE_RECORD_INFO(GameData, VELTRANE_GAME_DATA_MEMBERS)

// The trade index repeats the trade records of the trade list.
template <>
struct RecordRepeats<GameData> {
    using Repeated = TradeData;
    // Names the member as text, which the language does not tie to the field, so renaming
    // TradeDataList in the member list means changing this string too. The rule behind it is that
    // a record in TradeDataString_To_DataDict is also in TradeDataList. AddString_To_DataDict does
    // not check that or add to the list, so its caller must put the record in both.
    static constexpr std::string_view kOriginals = "TradeDataList";
};

}  // namespace veltrane::state
