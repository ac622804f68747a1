#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "state/game_data.h"
#include "state/map_data.h"
#include "state/record_members.h"
#include "state/sub_records.h"
#include "state/value_kinds.h"

namespace veltrane::state {

// One value of a save index entry: a text, an int32, a float32, a date-time or a bool.
using SaveIndexValue = std::variant<Text, int32_t, float, DateTime, bool>;
// A save index entry: its ten keys, "DisplayName" to "GameDifficulty", in a fixed order, read
// by the save window and the title screen without opening the save.
using SaveIndexEntry = Map<std::string, SaveIndexValue>;

// Where the save index shows its entries. The file keeps only their order; in memory a removed
// entry leaves its place vacant, so that the next new entry takes it. Kept beside the settings
// (by the game manager), not in them.
struct SaveIndexPlaces {
    std::vector<std::optional<std::string>> places;
    std::vector<std::size_t> vacated;  // most recently vacated last
};

#define VELTRANE_SYSTEM_DATA_MEMBERS(M)                        \
    M(List<Text>, GameLogList)                              \
    M(List<Ref<MapData>>, MapDataList)                      \
    M(bool, FirstEnterGame, true)                           \
    M(bool, FirstChooseMap, true)                           \
    M(bool, HaveEnterTutorial, false)                       \
    M(Text, Language, "SC")                                 \
    M(bool, Music, true)                                    \
    M(bool, MusicEffect, true)                              \
    M(float, MusicVolume, 0.5f)                             \
    M(float, SoundEffectVollume, 0.5f)                      \
    M(float, ClickSensitivity, 0.25f)                       \
    M(int32_t, AutoSave, 2)                                 \
    M((Map<std::string, SaveIndexEntry>), SaveDataDics)     \
    M((Map<std::string, SaveIndexEntry>), AutoSaveDataDics) \
    M(bool, BuildingUnlock, false)                          \
    M(bool, FacilityFree, false)                            \
    M(bool, BlockUpgradeFree, false)                        \
    M(bool, SkipResearch, false)                            \
    M(bool, FreeUpgrade, false)                             \
    M(bool, QuickResearch, false)                           \
    M(bool, BigBuildingFree, false)                         \
    M(bool, BigBuildingFree_V2, false)                      \
    M(bool, BuildingUnlock_V2, false)                       \
    M(bool, FacilityFree_V2, false)                         \
    M(bool, BlockUpgradeFree_V2, false)                     \
    M(bool, DayAndNight, true)                              \
    M(bool, SkipResearch_V3, false)                         \
    M(bool, FreeUpgrade_V2, false)                          \
    M(bool, QuickResearch_V2, false)                        \
    M(bool, AutoAssignJob, false)                           \
    M(int32_t, NumAddAnimate, 0)                            \
    M(int32_t, CitizenMoveAnimate, 0)                       \
    M(bool, NewsPaper, true)                                \
    M(bool, KeepBuild, false)                               \
    M(bool, CanCoverExistingBuilding, true)                 \
    M(bool, CloseQuickBuild, true)                          \
    M(bool, ESCOnlySetting, false)                          \
    M(bool, AlwaysShowTradeUI, false)                       \
    M(bool, AutoUploadMapScore, false)                      \
    M(bool, SkipCityLevelUpSay, false)                      \
    M(bool, ShowBuildInfo, true)                            \
    M(bool, ShowSelectBuildInfo, true)                      \
    M(bool, IsBlueprint, false)                             \
    M(bool, HideBubble, false)                              \
    M(int32_t, BubbleScale, 0)                              \
    M(int32_t, BubbleFrequent, 0)                           \
    M(bool, Is2DMap, false)                                 \
    M(float, UIMargin, 45.0f)                               \
    M((Map<std::string, bool>), RandomStyleDic)             \
    M(List<Ref<AchieveData>>, AchieveDataList)              \
    M((Map<std::string, float>), MapHighScoreDic)           \
    M((Map<std::string, float>), PassMapList)               \
    M((Map<std::string, float>), EasyPassMapList)           \
    M((Map<std::string, float>), NormalPassMapList)         \
    M((Map<std::string, float>), HardPassMapList)          

// The settings and the progress that spans cities; one per process, saved whole in its own
// file after every change.
struct SystemData {
    VELTRANE_SYSTEM_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)

    // Brings a record read from an older settings file, or a new one, into shape; on the first
    // run it takes the language from `systemLanguage` (SystemLanguageCode). Does not save.
    void DataPatching(std::string_view systemLanguage);

    // Records or replaces the index entry of a save file. A replaced entry keeps its place and its
    // title; a new one takes the place most recently vacated (with `places`), else the end. A
    // missing or empty title becomes `now` as "yyyy-MM-dd HH:mm". The caller saves the settings.
    void AddSaveDataDic(std::string_view fileName, const GameData& city, bool isAutosave, const DateTime& now,
                        SaveIndexPlaces* places = nullptr);
    // The same entry without "AutoSave", titled `title`, into AutoSaveDataDics.
    void AddAutoSaveDataDic(std::string_view fileName, const GameData& city, std::string_view title);
    // Removes the index entry, leaving its place in `places` for the next new entry; false when
    // there was none.
    bool RemoveSaveDataDic(std::string_view fileName, SaveIndexPlaces* places = nullptr);

    // Whether new buildings of the type take a random style; false for a type without an entry.
    bool GetRandomStyle(std::string_view type) const;
    // Does not save.
    void SetRandomStyle(std::string_view type, bool value);
};

// The index entry's "DisplayName", or null when it has none or holds no text.
Text SaveIndexTitle(const SaveIndexEntry& entry);
// "yyyy-MM-dd HH:mm" of a local time.
std::string LocalMinuteText(const DateTime& time);

VELTRANE_RECORD_INFO(SystemData, VELTRANE_SYSTEM_DATA_MEMBERS)

}  // namespace veltrane::state
