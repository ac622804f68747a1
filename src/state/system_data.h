#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/system_info.h"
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

// The interface language for the system's locale: "SC" Simplified Chinese, "TC" Traditional
// Chinese, "DE" German, "JP" Japanese, "EN" for every other language, a Chinese that names
// neither script nor region included.
std::string_view SystemLanguageCode(const engine::SystemLocale& locale);

// Where the save index shows its entries. The file keeps only their order; in memory a removed
// entry leaves its place vacant, so that the next new entry takes it. Kept beside the settings
// (by the game manager), not in them.
struct SaveIndexPlaces {
    std::vector<std::optional<std::string>> places;
    std::vector<std::size_t> vacated;  // most recently vacated last
};

// The settings and the progress that spans cities; one per process, saved whole in its own
// file after every change.
struct SystemData {
    List<Text> GameLogList;
    List<Ref<MapData>> MapDataList;
    bool FirstEnterGame = true;
    bool FirstChooseMap = true;
    bool HaveEnterTutorial = false;
    Text Language = "SC";
    bool Music = true;
    bool MusicEffect = true;
    float MusicVolume = 0.5f;
    float SoundEffectVollume = 0.5f;
    float ClickSensitivity = 0.25f;
    int32_t AutoSave = 2;
    Map<std::string, SaveIndexEntry> SaveDataDics;
    Map<std::string, SaveIndexEntry> AutoSaveDataDics;
    bool BuildingUnlock = false;
    bool FacilityFree = false;
    bool BlockUpgradeFree = false;
    bool SkipResearch = false;
    bool FreeUpgrade = false;
    bool QuickResearch = false;
    bool BigBuildingFree = false;
    bool BigBuildingFree_V2 = false;
    bool BuildingUnlock_V2 = false;
    bool FacilityFree_V2 = false;
    bool BlockUpgradeFree_V2 = false;
    bool DayAndNight = true;
    bool SkipResearch_V3 = false;
    bool FreeUpgrade_V2 = false;
    bool QuickResearch_V2 = false;
    bool AutoAssignJob = false;
    int32_t NumAddAnimate = 0;
    int32_t CitizenMoveAnimate = 0;
    bool NewsPaper = true;
    bool KeepBuild = false;
    bool CanCoverExistingBuilding = true;
    bool CloseQuickBuild = true;
    bool ESCOnlySetting = false;
    bool AlwaysShowTradeUI = false;
    bool AutoUploadMapScore = false;
    bool SkipCityLevelUpSay = false;
    bool ShowBuildInfo = true;
    bool ShowSelectBuildInfo = true;
    bool IsBlueprint = false;
    bool HideBubble = false;
    int32_t BubbleScale = 0;
    int32_t BubbleFrequent = 0;
    bool Is2DMap = false;
    float UIMargin = 45.0f;
    Map<std::string, bool> RandomStyleDic;
    List<Ref<AchieveData>> AchieveDataList;
    Map<std::string, float> MapHighScoreDic;
    Map<std::string, float> PassMapList;
    Map<std::string, float> EasyPassMapList;
    Map<std::string, float> NormalPassMapList;
    Map<std::string, float> HardPassMapList;

    // Brings a record read from an older settings file, or a new one, into shape; on the first
    // run it takes the language from `system_language` (SystemLanguageCode). Does not save.
    void DataPatching(std::string_view system_language);

    // Records or replaces the index entry of a save file. A replaced entry keeps its place and its
    // title; a new one takes the place most recently vacated (with `places`), else the end. A
    // missing or empty title becomes `now` as "yyyy-MM-dd HH:mm". The caller saves the settings.
    void AddSaveDataDic(std::string_view file_name, const GameData& city, bool is_autosave, const DateTime& now,
                        SaveIndexPlaces* places = nullptr);
    // The same entry without "AutoSave", titled `title`, into AutoSaveDataDics.
    void AddAutoSaveDataDic(std::string_view file_name, const GameData& city, std::string_view title);
    // Removes the index entry, leaving its place in `places` for the next new entry; false when
    // there was none.
    bool RemoveSaveDataDic(std::string_view file_name, SaveIndexPlaces* places = nullptr);

    // Whether new buildings of the type take a random style; false for a type without an entry.
    bool GetRandomStyle(std::string_view type) const;
    // Does not save.
    void SetRandomStyle(std::string_view type, bool value);
};

// The index entry's "DisplayName", or null when it has none or holds no text.
Text SaveIndexTitle(const SaveIndexEntry& entry);
// "yyyy-MM-dd HH:mm" of a local time.
std::string LocalMinuteText(const DateTime& time);

template <>
struct RecordInfo<SystemData> {
    static constexpr std::string_view kName = "SystemData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"GameLogList", &SystemData::GameLogList});
        f(Field{"MapDataList", &SystemData::MapDataList});
        f(Field{"FirstEnterGame", &SystemData::FirstEnterGame});
        f(Field{"FirstChooseMap", &SystemData::FirstChooseMap});
        f(Field{"HaveEnterTutorial", &SystemData::HaveEnterTutorial});
        f(Field{"Language", &SystemData::Language});
        f(Field{"Music", &SystemData::Music});
        f(Field{"MusicEffect", &SystemData::MusicEffect});
        f(Field{"MusicVolume", &SystemData::MusicVolume});
        f(Field{"SoundEffectVollume", &SystemData::SoundEffectVollume});
        f(Field{"ClickSensitivity", &SystemData::ClickSensitivity});
        f(Field{"AutoSave", &SystemData::AutoSave});
        f(Field{"SaveDataDics", &SystemData::SaveDataDics});
        f(Field{"AutoSaveDataDics", &SystemData::AutoSaveDataDics});
        f(Field{"BuildingUnlock", &SystemData::BuildingUnlock});
        f(Field{"FacilityFree", &SystemData::FacilityFree});
        f(Field{"BlockUpgradeFree", &SystemData::BlockUpgradeFree});
        f(Field{"SkipResearch", &SystemData::SkipResearch});
        f(Field{"FreeUpgrade", &SystemData::FreeUpgrade});
        f(Field{"QuickResearch", &SystemData::QuickResearch});
        f(Field{"BigBuildingFree", &SystemData::BigBuildingFree});
        f(Field{"BigBuildingFree_V2", &SystemData::BigBuildingFree_V2});
        f(Field{"BuildingUnlock_V2", &SystemData::BuildingUnlock_V2});
        f(Field{"FacilityFree_V2", &SystemData::FacilityFree_V2});
        f(Field{"BlockUpgradeFree_V2", &SystemData::BlockUpgradeFree_V2});
        f(Field{"DayAndNight", &SystemData::DayAndNight});
        f(Field{"SkipResearch_V3", &SystemData::SkipResearch_V3});
        f(Field{"FreeUpgrade_V2", &SystemData::FreeUpgrade_V2});
        f(Field{"QuickResearch_V2", &SystemData::QuickResearch_V2});
        f(Field{"AutoAssignJob", &SystemData::AutoAssignJob});
        f(Field{"NumAddAnimate", &SystemData::NumAddAnimate});
        f(Field{"CitizenMoveAnimate", &SystemData::CitizenMoveAnimate});
        f(Field{"NewsPaper", &SystemData::NewsPaper});
        f(Field{"KeepBuild", &SystemData::KeepBuild});
        f(Field{"CanCoverExistingBuilding", &SystemData::CanCoverExistingBuilding});
        f(Field{"CloseQuickBuild", &SystemData::CloseQuickBuild});
        f(Field{"ESCOnlySetting", &SystemData::ESCOnlySetting});
        f(Field{"AlwaysShowTradeUI", &SystemData::AlwaysShowTradeUI});
        f(Field{"AutoUploadMapScore", &SystemData::AutoUploadMapScore});
        f(Field{"SkipCityLevelUpSay", &SystemData::SkipCityLevelUpSay});
        f(Field{"ShowBuildInfo", &SystemData::ShowBuildInfo});
        f(Field{"ShowSelectBuildInfo", &SystemData::ShowSelectBuildInfo});
        f(Field{"IsBlueprint", &SystemData::IsBlueprint});
        f(Field{"HideBubble", &SystemData::HideBubble});
        f(Field{"BubbleScale", &SystemData::BubbleScale});
        f(Field{"BubbleFrequent", &SystemData::BubbleFrequent});
        f(Field{"Is2DMap", &SystemData::Is2DMap});
        f(Field{"UIMargin", &SystemData::UIMargin});
        f(Field{"RandomStyleDic", &SystemData::RandomStyleDic});
        f(Field{"AchieveDataList", &SystemData::AchieveDataList});
        f(Field{"MapHighScoreDic", &SystemData::MapHighScoreDic});
        f(Field{"PassMapList", &SystemData::PassMapList});
        f(Field{"EasyPassMapList", &SystemData::EasyPassMapList});
        f(Field{"NormalPassMapList", &SystemData::NormalPassMapList});
        f(Field{"HardPassMapList", &SystemData::HardPassMapList});
    }
};

}  // namespace veltrane::state
