#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_context.h"
#include "game/game_services.h"
#include "game/save_hand_over.h"
#include "state/game_data.h"
#include "state/system_data.h"

namespace veltrane::game {

// The text keys of what the save code tells the player.
namespace save_texts {
inline constexpr std::string_view kSaved = "保存完毕*n本存档已游玩{Time}";
inline constexpr std::string_view kAutoSaved = "自动保存完毕*n本存档已游玩{Time}";
inline constexpr std::string_view kPlayTime = "{days}天 {hours}小时 {minutes}分";
inline constexpr std::string_view kNewCityName = "新城市";
inline constexpr std::string_view kSlotsFull = "存档位已满";
inline constexpr std::string_view kNoSlotSelected = "没有选择存档位";
inline constexpr std::string_view kSaveFailed = "存档失败，原有存档未受影响";
inline constexpr std::string_view kScreenshotFailed = "存档截图保存失败";
inline constexpr std::string_view kSettingsSaveFailed = "系统设置保存失败";
inline constexpr std::string_view kSettingsDamaged = "系统设置文件已损坏，已另存并使用默认设置";
inline constexpr std::string_view kSettingsUnreadable = "系统设置文件无法读取，本次使用默认设置且不保存";
inline constexpr std::string_view kSaveFolderUnreadable = "存档文件夹无法读取，存档列表保持不变";
inline constexpr std::string_view kLoadFailed = "存档无法读取";
inline constexpr std::string_view kLegacySave = "该存档为旧版本格式，当前版本无法读取";
inline constexpr std::string_view kDeleteFailed = "存档删除失败";
}  // namespace save_texts

// Writes a whole file so that a reader sees the old one or the new one; what went wrong, or nothing.
using FileWriter = std::function<std::optional<std::string>(const std::filesystem::path&, std::span<const uint8_t>)>;

struct GameManagerSetup {
    // The persistent data folder; the save folder and the settings file live in it.
    std::filesystem::path dataFolder;
    // The interface language of a first start (SystemLanguageCode of the system's locale).
    std::string systemLanguage = "EN";
    // Defaults: engine::WriteFileAtomically, DateTime::Now, the steady clock, every key as it is.
    FileWriter writeFile;
    std::function<state::DateTime()> wallClock;
    std::function<std::chrono::steady_clock::time_point()> steadyClock;
    std::function<std::string(std::string_view key)> translate;
    // Rebuilds the achievements of the settings after they are read (the achievement service).
    std::function<void(state::SystemData&)> rebuildAchievements;
    // A run that keeps no file (headless): the saves go to writeFile alone, no folder is made and
    // no file deleted.
    bool diskless = false;
};

// The state every part of the game shares while it runs: the running city, the slot interface
// and the save hand-over, over the settings record of its context. It is a part of a game
// context (StartGameManager) and tells, loads and captures through the context's GameNotices,
// SceneLoader and ScreenCapture, which the game must have attached before it asks for them.
class GameManager final : public SaveHandOver {
public:
    GameManager(GameContext& context, GameManagerSetup setup);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The context this manager is a part of (its trace, its notices).
    GameContext& Context() const { return context_; }

    // Start-up, when a scene holding the game manager is created: sets the paths, creates the save
    // folder and, in the scene "Author" and only the first time, removes the stale temporary files
    // of killed saves from the data and save folders and reads the settings.
    void OnSceneCreated(std::string_view sceneName);
    // Reads the settings file, or keeps the defaults on a first start. A damaged file is moved
    // aside as "SystemData.bad", the defaults stay and the player is told once.
    void SysdataInit();

    const std::filesystem::path& PlayerSaveDataPath() const { return saveFolder_; }
    const std::filesystem::path& SystemDataPath() const { return settingsFile_; }

    state::SystemData& SysData() { return settings_; }
    state::GameData& PlayerGameData() { return *city_; }
    const state::Ref<state::GameData>& PlayerGameDataRef() const { return city_; }

    // Writes the whole settings record; false, with an alert, when it could not be written.
    bool saveSystemData();
    // The application lost (true) or regained the foreground.
    void OnApplicationPause(bool paused);
    // True when the file is gone (or was never there).
    bool DeleteFile(const std::filesystem::path& path);
    // Tells the player through the context's notices, and the trace.
    void Alert(std::string_view key, std::string_view reason);
    void CreateFolder(const std::filesystem::path& path);
    // Play time as days, hours and minutes; a negative or non-number time counts as 0.
    std::string ConvertSecondsToTimeString(float totalSeconds) const;

    // The selected slot: an index key or a slot base name; "" for none (a new city).
    const std::string& SelectFileName() const { return selectFileName_; }
    void SetSelectFileName(std::string name) { selectFileName_ = std::move(name); }
    // Whether the game scene loads the selected slot (true) or starts a new city.
    bool ConfirmLoadGame() const { return confirmLoadGame_; }
    void SetConfirmLoadGame(bool load) { confirmLoadGame_ = load; }
    // The slot base name the running city was loaded from or last saved to; "" for a city never
    // saved. The save window's selection does not change it.
    const std::string& RunningCitySlot() const { return runningSlot_; }

    // Requests a save to the selected slot; false, with an alert, when none is selected.
    bool saveGame();
    // Requests the automatic save (the event queue's "AutoSave" event).
    void AutoSave();
    // The quick-save button: the selected slot, else the first free one of Save1 to Save99;
    // false, with an alert, when every one is taken.
    bool QuickSave();
    // The slot base name the quick-save button writes to, the selected one else the first free
    // one; nothing when every one is taken.
    std::optional<std::string> QuickSaveSlot() const;
    // Whether no save request is waiting for the day clock.
    bool IsSaveDone() const { return requestedSlots_.empty() && !autosaveRequested_; }

    // Starts loading a slot through the loading scene. A slot holding only a file of the older
    // object-graph form, or nothing, is refused with an alert, and nothing changes.
    bool LoadGameMethod(std::string_view name);
    // Drops the running city before a scene change; a save still waiting is written first.
    void OverWriteData();
    // Reads the selected slot into the running city. A save that cannot be read leaves the slot
    // as it is: the player is told, nothing stays selected, and the title screen is loaded.
    bool LoadGame();
    // A new city on the map template, with no slot selected.
    void StartNewCity(const state::MapData& map, int32_t difficulty);
    // Deletes a save: its file, its screenshot and its index entry; false, with an alert, when
    // the file could not be removed.
    bool DeleteSave(std::string_view indexKey);

    // The game scene has built its city: play time counts from now.
    void StartPlayClock();
    // The city's play time including the stretch not yet added by a save.
    float CurrentPlayTime() const;

    // SaveHandOver.
    bool IsSaving() const override { return isSaving_; }
    bool TakeUpSaveRequest() override;
    void WriteTakenSave() override;
    bool ScreenshotPending() const override { return !pendingScreenshots_.empty(); }
    void PrepareScreenshot() override;
    void TakeScreenshot() override;

private:
    struct PendingScreenshot {
        std::string base;
        bool automatic = false;  // an automatic save, whose event waits for this
    };

    void SetPaths();
    void BeforeSaving();
    bool saveGameFunc(const std::string& base);
    bool AutoSaveFunc();
    void AfterSaving();
    // Writes the city file of a slot; false, with an alert, when it could not.
    bool WriteCityFile(const std::string& base);
    void AccountPlayTime(state::GameData& city);
    GameNotices& Notices() const { return context_.Get<GameNotices>(); }
    void SetSettingsAside(const std::string& reason);
    bool FailLoad(std::string_view key, std::string_view reason);
    std::string Translate(std::string_view key) const;
    bool Exists(const std::filesystem::path& path) const;

    GameContext& context_;
    GameManagerSetup setup_;
    std::filesystem::path saveFolder_;
    std::filesystem::path settingsFile_;
    state::SystemData& settings_;
    state::SaveIndexPlaces indexPlaces_;
    state::Ref<state::GameData> city_;
    bool settingsRead_ = false;
    // Set when a damaged settings file could not be moved aside: writing would destroy it.
    std::optional<std::string> settingsHeldBack_;

    std::string selectFileName_;
    std::string runningSlot_;
    bool confirmLoadGame_ = false;

    bool isSaving_ = false;
    std::vector<std::string> requestedSlots_;
    bool autosaveRequested_ = false;
    std::vector<std::string> takenSlots_;
    bool autosaveTaken_ = false;
    std::vector<PendingScreenshot> pendingScreenshots_;

    std::optional<std::chrono::steady_clock::time_point> playClock_;
};

// The build and platform switches that the scenes set (mobile build or forced mobile mode).
struct PlatformSwitches {
    bool IsMobile = false;
};

// Makes the context's game manager (replacing one it had) and makes it the context's save
// hand-over, which the day clock serves.
GameManager& StartGameManager(GameContext& context, GameManagerSetup setup);

// The running city, the settings and the game manager of a context: the settings record is the
// context's own from the start; the city is the game manager's, which must have been started.
GameManager& GameManagerOf(GameContext& context);
state::GameData& CityOf(GameContext& context);
state::SystemData& SettingsOf(GameContext& context);

}  // namespace veltrane::game
