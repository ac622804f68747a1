/*
 * Declares small records from member lists, each expanded twice: inside its struct to declare the
 * members, and at the end of the header to specialise RecordInfo, through which generic code
 * reaches them by name and member pointer. The structs must come before those specialisations,
 * which take the addresses of their members.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "state/record_members.h"
#include "state/value_kinds.h"

// The small records saved inside the city record, and the achievement record of the settings.
namespace veltrane::state {

// A forward declaration is enough for RecordData's reference parameter; the .cpp that reads the
// city's members includes the full definition.
struct GameData;

// An entry without a third argument gets no "=": Name becomes "Text Name;", while IsComplete
// becomes "bool IsComplete = false;". Line joining happens before comments are removed, so a //
// comment inside a list would swallow the entries after it.
#define VELTRANE_ACHIEVE_DATA_MEMBERS(M) \
    M(Text, Name)                        \
    M(Text, Introduce)                   \
    M(bool, IsComplete, false)           \
    M(float, ValueNeed, 0.0f)

struct AchieveData {
    // The expansion ends each member with its own semicolon, so none follows it here.
    VELTRANE_ACHIEVE_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

// List<int32_t> needs no parentheses, as it holds no comma.
#define VELTRANE_AREA_RANGE_DATA_MEMBERS(M) \
    M(int32_t, TileID, 0)                   \
    M(Text, RaceType, "None")               \
    M(int32_t, Range, 0)                    \
    M(List<int32_t>, TileIDList)            \
    M(float, LastTotalValue, 0.0f)          \
    M(float, LastAveraScore, 0.0f)          \
    M(float, TotalValue, 0.0f)              \
    M(float, AveraScore, 0.0f)              \
    M(int32_t, BestRank, 0)

struct AreaRangeData {
    VELTRANE_AREA_RANGE_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

// Both codes start at -1, so an event left at its defaults differs from one whose code is 0.
#define VELTRANE_EVENT_DATA_MEMBERS(M) \
    M(Text, Type, "None")              \
    M(float, Date, 0.0f)               \
    M(Text, Content)                   \
    M(int32_t, EventCode, -1)          \
    M(int32_t, AfterCode, -1)          \
    M(Text, ButtonText)                \
    M(Text, PeopleName)                \
    M(bool, IsAutoSkip, false)

struct EventData {
    VELTRANE_EVENT_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

// Each name here is also the save key, so renaming PointsNeed changes what is written and looked
// for, while existing saves keep the old spelling.
#define VELTRANE_EXCHANGE_BUILDING_DATA_MEMBERS(M) \
    M(Text, Name)                                  \
    M(Text, Introduce)                             \
    M(float, PointsNeed, 0.0f)                     \
    M(bool, IsExchange, false)                     \
    M(int32_t, UnlockCityLevel, 0)

struct ExchangeBuildingData {
    VELTRANE_EXCHANGE_BUILDING_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

// RecordData fills these one by one. A member added here stays at its initialiser in new snapshots
// until RecordData gets a line for it too.
#define VELTRANE_HISTORY_DATA_MEMBERS(M) \
    M(float, Date, 0.0f)                 \
    M(float, Population, 0.0f)           \
    M(int32_t, BuiltBlock, 0)            \
    M(float, TotalLandPrice, 0.0f)       \
    M(float, MaxLandPrice, 0.0f)         \
    M(float, TotalIncome, 0.0f)          \
    M(float, Score, 0.0f)                \
    M(float, GDP, 0.0f)

struct HistoryData {
    VELTRANE_HISTORY_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)

    // Fills the snapshot from the city; Score stays as it is.
    void RecordData(const GameData& city);
};

#define VELTRANE_RANDOM_TRADE_EVENT_DATA_MEMBERS(M) \
    M(Text, Name)                                   \
    M(Text, Description)                            \
    M(Text, AffectedIndustry)                       \
    M(float, ExportPriceFluctuation, 0.0f)          \
    M(float, ImportPriceFluctuation, 0.0f)          \
    M(float, StartDate, 0.0f)                       \
    M(float, Duration, 0.0f)                        \
    M(bool, IsNotice, false)

// The spelling of this type name is also its kName, since VELTRANE_RECORD_INFO turns its argument
// into text.
struct RandomTradeEVentData {
    VELTRANE_RANDOM_TRADE_EVENT_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

// A default-made record is not all zeroes: it needs 90 days and research level 1, loops, and has
// the icon "Star". Code that sets only some members inherits these values.
#define VELTRANE_RESEARCH_DATA_MEMBERS(M) \
    M(Text, Name)                         \
    M(Text, Introduce)                    \
    M(bool, IsResearching, false)         \
    M(int32_t, ResearchTimes, 0)          \
    M(float, PointsNeed, 0.0f)            \
    M(float, MoneyNeed, 0.0f)             \
    M(int32_t, ResearchLevelNeed, 1)      \
    M(float, DaysNeed, 90.0f)             \
    M(float, DaysGot, 0.0f)               \
    M(float, Effect, 0.0f)                \
    M(bool, IsLoop, true)                 \
    M(bool, IsResearchFinish, false)      \
    M(Text, Icon, "Star")                 \
    M(int32_t, UnlockCityLevel, 0)        \
    M(Text, UpgradeBuilding)              \
    M(float, MaintainCost, 0.0f)          \
    M(bool, IsSuperProject, false)

struct ResearchData {
    VELTRANE_RESEARCH_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)

    float GetRealMoneyNeed() const { return MoneyNeed; }
};

// Every text here starts as "None", so a test for an empty text does not find one that was never
// set.
#define VELTRANE_SIMPLE_TILE_DATA_MEMBERS(M) \
    M(float, Date, 0.0f)                     \
    M(Text, Name, "None")                    \
    M(int32_t, CityLevel, 0)                 \
    M(Text, TerrainType, "None")             \
    M(Text, BlockType, "None")               \
    M(Text, WealthLevel, "None")             \
    M(Text, GridImage, "None")               \
    M(Text, BuildingImage, "None")           \
    M(int32_t, BuildingLayer, 0)             \
    M(bool, IsBuilding, false)

struct SimpleTileData {
    VELTRANE_SIMPLE_TILE_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

// The preprocessor does not group by angle brackets. Without its parentheses the RewardDict entry
// would split at the comma into the type "Map<std::string" and the name "float>"; VELTRANE_UNPAREN
// removes them again.
#define VELTRANE_TASK_DATA_MEMBERS(M)        \
    M(int32_t, TileID, 0)                    \
    M(bool, IsReminder, false)               \
    M(Text, TaskType, "Value")               \
    M(Text, NeedBlockTypeName)               \
    M(Text, NeedValueType)                   \
    M(float, NeedValue, 0.0f)                \
    M(bool, IsGet, false)                    \
    M(float, StartDate, 0.0f)                \
    M(float, EndDate, 0.0f)                  \
    M(float, TimeLimit, 0.0f)                \
    M((Map<std::string, float>), RewardDict)

struct TaskData {
    VELTRANE_TASK_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

// These stand at namespace scope because a specialisation cannot be made inside the record, and
// ahead of any use, since the primary RecordInfo has no definition. For HistoryData the last entry
// expands to f(Field{"GDP", &Self::GDP}). A record with a list but no line here does not satisfy
// the Record concept.
VELTRANE_RECORD_INFO(AchieveData, VELTRANE_ACHIEVE_DATA_MEMBERS)

VELTRANE_RECORD_INFO(AreaRangeData, VELTRANE_AREA_RANGE_DATA_MEMBERS)

VELTRANE_RECORD_INFO(EventData, VELTRANE_EVENT_DATA_MEMBERS)

VELTRANE_RECORD_INFO(ExchangeBuildingData, VELTRANE_EXCHANGE_BUILDING_DATA_MEMBERS)

VELTRANE_RECORD_INFO(HistoryData, VELTRANE_HISTORY_DATA_MEMBERS)

VELTRANE_RECORD_INFO(RandomTradeEVentData, VELTRANE_RANDOM_TRADE_EVENT_DATA_MEMBERS)

VELTRANE_RECORD_INFO(ResearchData, VELTRANE_RESEARCH_DATA_MEMBERS)

VELTRANE_RECORD_INFO(SimpleTileData, VELTRANE_SIMPLE_TILE_DATA_MEMBERS)

VELTRANE_RECORD_INFO(TaskData, VELTRANE_TASK_DATA_MEMBERS)

}  // namespace veltrane::state
