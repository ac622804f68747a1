#pragma once

#include <cstdint>
#include <string_view>

#include "state/record_members.h"
#include "state/value_kinds.h"

// The small records saved inside the city record, and the achievement record of the settings.
namespace veltrane::state {

struct GameData;

struct AchieveData {
    Text Name;
    Text Introduce;
    bool IsComplete = false;
    float ValueNeed = 0.0f;
};

struct AreaRangeData {
    int32_t TileID = 0;
    Text RaceType = "None";
    int32_t Range = 0;
    List<int32_t> TileIDList;
    float LastTotalValue = 0.0f;
    float LastAveraScore = 0.0f;
    float TotalValue = 0.0f;
    float AveraScore = 0.0f;
    int32_t BestRank = 0;
};

struct EventData {
    Text Type = "None";
    float Date = 0.0f;
    Text Content;
    int32_t EventCode = -1;
    int32_t AfterCode = -1;
    Text ButtonText;
    Text PeopleName;
    bool IsAutoSkip = false;
};

struct ExchangeBuildingData {
    Text Name;
    Text Introduce;
    float PointsNeed = 0.0f;
    bool IsExchange = false;
    int32_t UnlockCityLevel = 0;
};

struct HistoryData {
    float Date = 0.0f;
    float Population = 0.0f;
    int32_t BuiltBlock = 0;
    float TotalLandPrice = 0.0f;
    float MaxLandPrice = 0.0f;
    float TotalIncome = 0.0f;
    float Score = 0.0f;
    float GDP = 0.0f;

    // Fills the snapshot from the city; Score stays as it is.
    void RecordData(const GameData& city);
};

struct RandomTradeEVentData {
    Text Name;
    Text Description;
    Text AffectedIndustry;
    float ExportPriceFluctuation = 0.0f;
    float ImportPriceFluctuation = 0.0f;
    float StartDate = 0.0f;
    float Duration = 0.0f;
    bool IsNotice = false;
};

struct ResearchData {
    Text Name;
    Text Introduce;
    bool IsResearching = false;
    int32_t ResearchTimes = 0;
    float PointsNeed = 0.0f;
    float MoneyNeed = 0.0f;
    int32_t ResearchLevelNeed = 1;
    float DaysNeed = 90.0f;
    float DaysGot = 0.0f;
    float Effect = 0.0f;
    bool IsLoop = true;
    bool IsResearchFinish = false;
    Text Icon = "Star";
    int32_t UnlockCityLevel = 0;
    Text UpgradeBuilding;
    float MaintainCost = 0.0f;
    bool IsSuperProject = false;

    float GetRealMoneyNeed() const { return MoneyNeed; }
};

struct SimpleTileData {
    float Date = 0.0f;
    Text Name = "None";
    int32_t CityLevel = 0;
    Text TerrainType = "None";
    Text BlockType = "None";
    Text WealthLevel = "None";
    Text GridImage = "None";
    Text BuildingImage = "None";
    int32_t BuildingLayer = 0;
    bool IsBuilding = false;
};

struct TaskData {
    int32_t TileID = 0;
    bool IsReminder = false;
    Text TaskType = "Value";
    Text NeedBlockTypeName;
    Text NeedValueType;
    float NeedValue = 0.0f;
    bool IsGet = false;
    float StartDate = 0.0f;
    float EndDate = 0.0f;
    float TimeLimit = 0.0f;
    Map<std::string, float> RewardDict;
};

template <>
struct RecordInfo<AchieveData> {
    static constexpr std::string_view kName = "AchieveData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"Name", &AchieveData::Name});
        f(Field{"Introduce", &AchieveData::Introduce});
        f(Field{"IsComplete", &AchieveData::IsComplete});
        f(Field{"ValueNeed", &AchieveData::ValueNeed});
    }
};

template <>
struct RecordInfo<AreaRangeData> {
    static constexpr std::string_view kName = "AreaRangeData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"TileID", &AreaRangeData::TileID});
        f(Field{"RaceType", &AreaRangeData::RaceType});
        f(Field{"Range", &AreaRangeData::Range});
        f(Field{"TileIDList", &AreaRangeData::TileIDList});
        f(Field{"LastTotalValue", &AreaRangeData::LastTotalValue});
        f(Field{"LastAveraScore", &AreaRangeData::LastAveraScore});
        f(Field{"TotalValue", &AreaRangeData::TotalValue});
        f(Field{"AveraScore", &AreaRangeData::AveraScore});
        f(Field{"BestRank", &AreaRangeData::BestRank});
    }
};

template <>
struct RecordInfo<EventData> {
    static constexpr std::string_view kName = "EventData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"Type", &EventData::Type});
        f(Field{"Date", &EventData::Date});
        f(Field{"Content", &EventData::Content});
        f(Field{"EventCode", &EventData::EventCode});
        f(Field{"AfterCode", &EventData::AfterCode});
        f(Field{"ButtonText", &EventData::ButtonText});
        f(Field{"PeopleName", &EventData::PeopleName});
        f(Field{"IsAutoSkip", &EventData::IsAutoSkip});
    }
};

template <>
struct RecordInfo<ExchangeBuildingData> {
    static constexpr std::string_view kName = "ExchangeBuildingData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"Name", &ExchangeBuildingData::Name});
        f(Field{"Introduce", &ExchangeBuildingData::Introduce});
        f(Field{"PointsNeed", &ExchangeBuildingData::PointsNeed});
        f(Field{"IsExchange", &ExchangeBuildingData::IsExchange});
        f(Field{"UnlockCityLevel", &ExchangeBuildingData::UnlockCityLevel});
    }
};

template <>
struct RecordInfo<HistoryData> {
    static constexpr std::string_view kName = "HistoryData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"Date", &HistoryData::Date});
        f(Field{"Population", &HistoryData::Population});
        f(Field{"BuiltBlock", &HistoryData::BuiltBlock});
        f(Field{"TotalLandPrice", &HistoryData::TotalLandPrice});
        f(Field{"MaxLandPrice", &HistoryData::MaxLandPrice});
        f(Field{"TotalIncome", &HistoryData::TotalIncome});
        f(Field{"Score", &HistoryData::Score});
        f(Field{"GDP", &HistoryData::GDP});
    }
};

template <>
struct RecordInfo<RandomTradeEVentData> {
    static constexpr std::string_view kName = "RandomTradeEVentData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"Name", &RandomTradeEVentData::Name});
        f(Field{"Description", &RandomTradeEVentData::Description});
        f(Field{"AffectedIndustry", &RandomTradeEVentData::AffectedIndustry});
        f(Field{"ExportPriceFluctuation", &RandomTradeEVentData::ExportPriceFluctuation});
        f(Field{"ImportPriceFluctuation", &RandomTradeEVentData::ImportPriceFluctuation});
        f(Field{"StartDate", &RandomTradeEVentData::StartDate});
        f(Field{"Duration", &RandomTradeEVentData::Duration});
        f(Field{"IsNotice", &RandomTradeEVentData::IsNotice});
    }
};

template <>
struct RecordInfo<ResearchData> {
    static constexpr std::string_view kName = "ResearchData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"Name", &ResearchData::Name});
        f(Field{"Introduce", &ResearchData::Introduce});
        f(Field{"IsResearching", &ResearchData::IsResearching});
        f(Field{"ResearchTimes", &ResearchData::ResearchTimes});
        f(Field{"PointsNeed", &ResearchData::PointsNeed});
        f(Field{"MoneyNeed", &ResearchData::MoneyNeed});
        f(Field{"ResearchLevelNeed", &ResearchData::ResearchLevelNeed});
        f(Field{"DaysNeed", &ResearchData::DaysNeed});
        f(Field{"DaysGot", &ResearchData::DaysGot});
        f(Field{"Effect", &ResearchData::Effect});
        f(Field{"IsLoop", &ResearchData::IsLoop});
        f(Field{"IsResearchFinish", &ResearchData::IsResearchFinish});
        f(Field{"Icon", &ResearchData::Icon});
        f(Field{"UnlockCityLevel", &ResearchData::UnlockCityLevel});
        f(Field{"UpgradeBuilding", &ResearchData::UpgradeBuilding});
        f(Field{"MaintainCost", &ResearchData::MaintainCost});
        f(Field{"IsSuperProject", &ResearchData::IsSuperProject});
    }
};

template <>
struct RecordInfo<SimpleTileData> {
    static constexpr std::string_view kName = "SimpleTileData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"Date", &SimpleTileData::Date});
        f(Field{"Name", &SimpleTileData::Name});
        f(Field{"CityLevel", &SimpleTileData::CityLevel});
        f(Field{"TerrainType", &SimpleTileData::TerrainType});
        f(Field{"BlockType", &SimpleTileData::BlockType});
        f(Field{"WealthLevel", &SimpleTileData::WealthLevel});
        f(Field{"GridImage", &SimpleTileData::GridImage});
        f(Field{"BuildingImage", &SimpleTileData::BuildingImage});
        f(Field{"BuildingLayer", &SimpleTileData::BuildingLayer});
        f(Field{"IsBuilding", &SimpleTileData::IsBuilding});
    }
};

template <>
struct RecordInfo<TaskData> {
    static constexpr std::string_view kName = "TaskData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"TileID", &TaskData::TileID});
        f(Field{"IsReminder", &TaskData::IsReminder});
        f(Field{"TaskType", &TaskData::TaskType});
        f(Field{"NeedBlockTypeName", &TaskData::NeedBlockTypeName});
        f(Field{"NeedValueType", &TaskData::NeedValueType});
        f(Field{"NeedValue", &TaskData::NeedValue});
        f(Field{"IsGet", &TaskData::IsGet});
        f(Field{"StartDate", &TaskData::StartDate});
        f(Field{"EndDate", &TaskData::EndDate});
        f(Field{"TimeLimit", &TaskData::TimeLimit});
        f(Field{"RewardDict", &TaskData::RewardDict});
    }
};

}  // namespace veltrane::state
