/*
 * Runs a city's life between memory and disk: it reads and writes the settings record, queues and
 * writes saves, loads, starts and deletes cities, and counts play time. A save passes through
 * three stages. saveGame and AutoSave only note a request, TakeUpSaveRequest moves it to the taken
 * lists, and WriteTakenSave writes the files and queues a screenshot that TakeScreenshot later
 * captures. Loading goes from LoadGameMethod, which checks the slot and drops the old city,
 * through the loading scene to LoadGame, which decodes the new one. OnSceneCreated or SysdataInit
 * must run before files are touched, because they set the paths.
 */
#include "game/game_manager.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/files.h"
#include "engine/png.h"
#include "game/file_io.h"
#include "game/save_screenshot.h"
#include "game/trace.h"
#include "state/new_city.h"
#include "state/save_codec.h"
#include "state/save_slots.h"
#include "state/settings_file.h"
#include "state/text_lists.h"

namespace veltrane::game {
namespace {

}  // namespace

// city_ starts as an empty city and is replaced rather than reset, so PlayerGameData can
// dereference it before a game is loaded. The context must already hold its SystemData, since
// settings_ is a reference into it.
GameManager::GameManager(GameContext& context, GameManagerSetup setup)
    : context_(context), setup_(std::move(setup)), settings_(context.Get<state::SystemData>()),
      city_(std::make_shared<state::GameData>()) {
    // The writer and both clocks get defaults here because they are called without a test.
    // translate and rebuildAchievements may stay empty and are tested where they are used.
    if (!setup_.writeFile) {
        setup_.writeFile = [](const std::filesystem::path& path, std::span<const uint8_t> bytes) {
            return engine::WriteFileAtomically(path, bytes);
        };
    }
    if (!setup_.wallClock) setup_.wallClock = [] { return state::DateTime::Now(); };
    if (!setup_.steadyClock) setup_.steadyClock = [] { return std::chrono::steady_clock::now(); };
}

// Attaching the manager as SaveHandOver lets the code that drives saving reach it through that
// interface alone.
GameManager& StartGameManager(GameContext& context, GameManagerSetup setup) {
    GameManager& manager = context.Emplace<GameManager>(context, std::move(setup));
    context.Attach<SaveHandOver>(manager);
    return manager;
}

GameManager& GameManagerOf(GameContext& context) { return context.Get<GameManager>(); }
// The reference is to the city of the moment. LoadGame, StartNewCity, OverWriteData and FailLoad
// each put another object in its place, so fetch it again after a scene change instead of keeping
// it.
state::GameData& CityOf(GameContext& context) { return GameManagerOf(context).PlayerGameData(); }
state::SystemData& SettingsOf(GameContext& context) { return context.Get<state::SystemData>(); }

std::string GameManager::Translate(std::string_view key) const {
    return setup_.translate ? setup_.translate(key) : std::string(key);
}

void GameManager::Alert(std::string_view key, std::string_view reason) {
    Trace(context_, std::string(key) + (reason.empty() ? "" : ": ") + std::string(reason));
    Notices().Alert(key, reason);
}

// Not known to be absent: a name that cannot be looked at is taken as there, so that it is
// neither written over as a free slot nor said to be missing.
bool GameManager::Exists(const std::filesystem::path& path) const {
    return engine::LookAt(path).presence != engine::Presence::Absent;
}

void GameManager::SetPaths() {
    saveFolder_ = setup_.dataFolder / state::kSaveFolderName;
    settingsFile_ = setup_.dataFolder / state::kSettingsFileName;
}

void GameManager::OnSceneCreated(std::string_view sceneName) {
    SetPaths();
    CreateFolder(saveFolder_);
    // settingsRead_ keeps a return to this scene from reading the file again, which would
    // overwrite settings changed during the run but not yet saved.
    if (sceneName == "Author" && !settingsRead_) {
        // What a save, or a map editor's Finish, killed before its rename left behind.
        for (const std::filesystem::path& folder :
             {setup_.dataFolder, saveFolder_, setup_.dataFolder / state::kPlayerMapFolderName}) {
            for (const std::filesystem::path& file : RemoveStaleTemporaryFiles(folder)) Trace(context_, "已删除文件: " + file.string());
        }
        SysdataInit();
    }
}

// Returns nothing: a failure is only traced here, and WriteCityFile looks for the folder itself
// afterwards. When create_directories returns false without an error, the folder was already there
// and nothing is reported.
void GameManager::CreateFolder(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return;
    if (std::filesystem::create_directories(path, error)) {
        Trace(context_, "Folder created at: " + path.string());
    } else if (error) {
        // Saving says so, with the reason, when it needs the folder.
        Trace(context_, "cannot create the folder " + path.string() + ": " + error.message());
    }
}

// Sorts the outcome of the read into three cases: no file keeps the defaults, a file that cannot
// be read blocks later writing, and content that is rejected is moved aside. All three go on to
// the patching at the end, so defaults are patched just like a record that was read.
void GameManager::SysdataInit() {
    SetPaths();
    // Set before the read, so a failed read is not tried again by a later OnSceneCreated.
    settingsRead_ = true;
    FileBytes file = ReadWholeFile(settingsFile_.string(), state::kMaxSettingsFileBytes);
    if (file.fault == engine::FileFault::Missing) {
        Trace(context_, "系统数据文件不存在 " + settingsFile_.string());
        if (context_.Get<PlatformSwitches>().IsMobile) settings_.CloseQuickBuild = false;
    } else if (file.fault == engine::FileFault::NotRegular || file.fault == engine::FileFault::Unreadable) {
        // Nothing says the file is damaged: it stays as it is, and so unwritten, until it can be read.
        Trace(context_, "发生了错误 " + file.error);
        // Nothing clears this once set, so saveSystemData refuses for as long as this manager
        // lives and the file on disk keeps its content.
        settingsHeldBack_ = "the settings file " + settingsFile_.string() + " cannot be read, so settings are not saved";
        Alert(save_texts::kSettingsUnreadable, file.error);
    } else {
        Trace(context_, "存在系统数据文件 " + settingsFile_.string());
        std::string error = file.error;
        if (error.empty()) {
            state::Decoded<state::SystemData> read = state::DecodeSettings(file.data.view());
            if (read) {
                // Assigned only after the whole file has decoded, so a damaged file cannot leave
                // the record half filled.
                settings_ = std::move(*read.record);
            } else {
                error = read.error;
            }
        }
        if (!error.empty()) {
            Trace(context_, "发生了错误 " + error);
            SetSettingsAside(error);
        }
    }
    settings_.DataPatching(setup_.systemLanguage);
    // Comes after DataPatching so that the achievements are rebuilt from the patched record.
    if (setup_.rebuildAchievements) setup_.rebuildAchievements(settings_);
}

// Renames the damaged file to the first free name. With ".bad" and ".bad2" already there, n = 2
// finds ".bad2" taken, n = 3 gives ".bad3", and the loop stops. Once the file is moved, its old
// name is free and saveSystemData may write a new one.
void GameManager::SetSettingsAside(const std::string& reason) {
    std::filesystem::path aside = settingsFile_;
    aside += ".bad";
    for (int n = 2; Exists(aside) && n < 1000; ++n) {
        aside = settingsFile_;
        aside += ".bad" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(settingsFile_, aside, error);
    if (error) {
        // If the rename fails, the damaged file still sits under the real name and the next
        // settings save would replace it, so writing is held back.
        settingsHeldBack_ = "the damaged settings file " + settingsFile_.string() + " could not be moved aside (" +
                              error.message() + "), so settings are not saved";
        Alert(save_texts::kSettingsDamaged, reason + "; " + *settingsHeldBack_);
        return;
    }
    Alert(save_texts::kSettingsDamaged, reason + "; kept as " + aside.filename().string());
}

bool GameManager::saveSystemData() {
    if (settingsHeldBack_) {
        Alert(save_texts::kSettingsSaveFailed, *settingsHeldBack_);
        return false;
    }
    state::ByteBuffer bytes;
    try {
        // The record is encoded completely in memory before the writer is called, so running out
        // of memory here leaves the old file untouched.
        bytes = state::EncodeSettings(settings_);
    } catch (const std::bad_alloc&) {
        Alert(save_texts::kSettingsSaveFailed, "out of memory");
        return false;
    }
    if (auto error = setup_.writeFile(settingsFile_, bytes.view())) {
        Alert(save_texts::kSettingsSaveFailed, *error);
        return false;
    }
    return true;
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    // Only the settings are written on a pause. The running city is not saved, and a save request
    // still waiting stays queued.
    if (context_.Get<PlatformSwitches>().IsMobile) saveSystemData();
    Trace(context_, "应用暂停");
}

bool GameManager::DeleteFile(const std::filesystem::path& path) {
    // A run that keeps no file leaves the disk alone: what it would delete counts as deleted.
    if (setup_.diskless) return true;
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is removed.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        Trace(context_, "文件不存在或已经被删除: " + path.string());
        return true;
    }
    if (!std::filesystem::remove(path, error) || error) {
        Trace(context_, "cannot delete " + path.string() + ": " + error.message());
        return false;
    }
    Trace(context_, "已删除文件: " + path.string());
    return true;
}

std::string GameManager::ConvertSecondsToTimeString(float totalSeconds) const {
    // Infinity and NaN must be caught before the casts below, since converting them to an integer
    // is undefined. Seconds left over are dropped: 93784 s gives 1 day, then 7384 s left for 2
    // hours, then 184 s left for 3 minutes.
    const float s = std::isfinite(totalSeconds) && totalSeconds > 0.0f ? totalSeconds : 0.0f;
    const auto days = static_cast<int64_t>(s / 86400.0f);
    const auto hours = static_cast<int64_t>(std::fmod(s, 86400.0f) / 3600.0f);
    const auto minutes = static_cast<int64_t>(std::fmod(s, 3600.0f) / 60.0f);
    std::string text = Translate(save_texts::kPlayTime);
    text = state::ReplaceAll(std::move(text), "{days}", std::to_string(days));
    text = state::ReplaceAll(std::move(text), "{hours}", std::to_string(hours));
    text = state::ReplaceAll(std::move(text), "{minutes}", std::to_string(minutes));
    return text;
}

// True means the request is queued, not that a file was written; a write failure is reported later
// by WriteCityFile. The base name is copied into the queue, so changing the selection afterwards
// does not redirect the save.
bool GameManager::saveGame() {
    const std::string base = state::GetSaveBaseName(selectFileName_);
    if (base.empty()) {
        Alert(save_texts::kNoSlotSelected, "");
        return false;
    }
    // Asking twice for one slot before the write leads to a single write of it.
    if (std::find(requestedSlots_.begin(), requestedSlots_.end(), base) == requestedSlots_.end()) {
        requestedSlots_.push_back(base);
    }
    runningSlot_ = base;
    BeforeSaving();
    return true;
}

// Leaves runningSlot_ as it is, so an automatic save does not change which slot the running city
// belongs to.
void GameManager::AutoSave() {
    autosaveRequested_ = true;
    BeforeSaving();
}

// The no-quit notice raised here is taken down by AfterSaving once the write has been tried.
void GameManager::BeforeSaving() {
    isSaving_ = false;
    Notices().ShowNoQuitNotice(true);
}

bool GameManager::QuickSave() {
    Trace(context_, "SelectFileName: " + selectFileName_);
    const std::optional<std::string> slot = QuickSaveSlot();
    if (!slot) {
        Alert(save_texts::kSlotsFull, "");
        return false;
    }
    // The free slot becomes the selection, so the next quick save goes to the same slot instead of
    // filling another.
    if (selectFileName_.empty()) selectFileName_ = *slot;
    return saveGame();
}

std::optional<std::string> GameManager::QuickSaveSlot() const {
    if (!selectFileName_.empty()) return state::GetSaveBaseName(selectFileName_);
    for (int n = 1; n <= state::kQuickSaveSlots; ++n) {
        std::string base = "Save" + std::to_string(n);
        // A slot holding only a legacy file counts as taken, because saveGameFunc deletes the
        // legacy file of the slot it writes. With Save1 in the current form and Save2 in the
        // legacy one, the result is Save3.
        if (Exists(saveFolder_ / state::SaveFileName(base)) || Exists(saveFolder_ / state::LegacySaveFileName(base))) continue;
        return base;
    }
    return std::nullopt;
}

// Merges new requests into those already taken. With Save1 taken and Save1 and Save2 requested,
// the taken list becomes Save1, Save2. False means nothing was moved; earlier taken saves may
// still be waiting.
bool GameManager::TakeUpSaveRequest() {
    if (isSaving_ || IsSaveDone()) return false;
    for (std::string& slot : requestedSlots_) {
        if (std::find(takenSlots_.begin(), takenSlots_.end(), slot) == takenSlots_.end()) {
            takenSlots_.push_back(std::move(slot));
        }
    }
    requestedSlots_.clear();
    autosaveTaken_ = autosaveTaken_ || autosaveRequested_;
    autosaveRequested_ = false;
    return true;
}

void GameManager::WriteTakenSave() {
    // Requests made since the taking-up are served by this write too.
    TakeUpSaveRequest();
    // The lists are emptied before any writing, so a request made during the writes is kept for
    // the next round. The clear() calls matter because a moved-from vector has no guaranteed
    // content.
    std::vector<std::string> slots = std::move(takenSlots_);
    const bool automatic = autosaveTaken_;
    takenSlots_.clear();
    autosaveTaken_ = false;
    for (const std::string& base : slots) {
        // The automatic save writes that slot itself.
        if (automatic && base == state::kAutoSaveBase) continue;
        saveGameFunc(base);
    }
    if (automatic) AutoSaveFunc();
    AfterSaving();
}

// Adds the stretch since the last accounting and moves the clock up to now, so several slots
// written in one pass do not count it twice. With a total of 100 s and 60 s elapsed, the first
// slot stores 160 s and the next adds only the moment between them.
void GameManager::AccountPlayTime(state::GameData& city) {
    // A NaN total would stay NaN through every later addition, so it restarts from 0.
    if (!std::isfinite(city.TotalPlayTime) || city.TotalPlayTime < 0.0f) city.TotalPlayTime = 0.0f;
    if (!playClock_) return;
    const auto now = setup_.steadyClock();
    const double elapsed = std::chrono::duration<double>(now - *playClock_).count();
    if (elapsed > 0) city.TotalPlayTime += static_cast<float>(elapsed);
    // The clock mark does not move back even if the supplied clock does; otherwise the same
    // stretch would be added again.
    playClock_ = std::max(now, *playClock_);
}

bool GameManager::WriteCityFile(const std::string& base) {
    const std::filesystem::path file = saveFolder_ / state::SaveFileName(base);
    if (!setup_.diskless) CreateFolder(saveFolder_);
    std::error_code error;
    if (!setup_.diskless && !std::filesystem::is_directory(saveFolder_, error)) {
        Alert(save_texts::kSaveFailed, "the save folder " + saveFolder_.string() + " cannot be made");
        return false;
    }
    state::ByteBuffer bytes;
    try {
        // Encoding finishes before the writer sees the file, so a failure here leaves the slot's
        // previous save in place.
        bytes = state::EncodeSave(*city_);
    } catch (const std::bad_alloc&) {
        Alert(save_texts::kSaveFailed, "out of memory while encoding the city");
        return false;
    }
    if (auto failure = setup_.writeFile(file, bytes.view())) {
        Alert(save_texts::kSaveFailed, *failure);
        return false;
    }
    return true;
}

// The order protects the player's data: the city file comes first, then its index entry, and the
// legacy file goes last. A failed write returns before the index changes or the legacy file is
// deleted.
bool GameManager::saveGameFunc(const std::string& base) {
    state::GameData& city = *city_;
    const state::DateTime now = setup_.wallClock();
    city.SaveDate = now;
    AccountPlayTime(city);
    if (!WriteCityFile(base)) return false;
    const std::string fileName = state::SaveFileName(base);
    Trace(context_, "保存游戏到" + (saveFolder_ / fileName).string());
    settings_.AddSaveDataDic(fileName, city, false, now, &indexPlaces_);
    Trace(context_, "增加存档数据 " + fileName);
    // The result is not used: the city is already on disk, and saveSystemData raises its own
    // alert.
    saveSystemData();
    if (Exists(saveFolder_ / state::LegacySaveFileName(base))) DeleteFile(saveFolder_ / state::LegacySaveFileName(base));
    pendingScreenshots_.push_back({base, false});
    return true;
}

bool GameManager::AutoSaveFunc() {
    state::GameData& city = *city_;
    const state::DateTime now = setup_.wallClock();
    city.SaveDate = now;
    AccountPlayTime(city);
    const std::string base(state::kAutoSaveBase);
    if (!WriteCityFile(base)) {
        // No screenshot is queued on this path, so the waiting event has to be ended here. After a
        // successful write TakeScreenshot ends it.
        Notices().AutoSaveEventEnded();
        return false;
    }
    settings_.AddSaveDataDic(state::SaveFileName(base), city, true, now, &indexPlaces_);
    Trace(context_, "增加存档数据 " + state::SaveFileName(base));
    saveSystemData();
    if (Exists(saveFolder_ / state::LegacySaveFileName(base))) DeleteFile(saveFolder_ / state::LegacySaveFileName(base));
    pendingScreenshots_.push_back({base, true});
    Trace(context_, "自动保存完毕");
    return true;
}

void GameManager::AfterSaving() {
    isSaving_ = false;
    Notices().ShowNoQuitNotice(false);
    // A mobile game may be killed in the background without notice.
    if (context_.Get<PlatformSwitches>().IsMobile) saveSystemData();
}

void GameManager::PrepareScreenshot() { Notices().ShowNoQuitNotice(false); }

// One captured frame and one play time serve every save queued since the last call. A failed
// capture or encoding costs only the picture: the notices are still shown and the automatic save's
// event still ends, so the event queue is not left waiting.
void GameManager::TakeScreenshot() {
    if (pendingScreenshots_.empty()) return;
    std::optional<std::vector<uint8_t>> png;
    if (std::optional<engine::Image> frame = context_.Get<ScreenCapture>().Capture()) {
        png = engine::EncodePng(CropToRatio(*frame, kScreenshotRatioWidth, kScreenshotRatioHeight));
    } else {
        Trace(context_, "no frame to capture for the save screenshot");
    }
    const std::string time = ConvertSecondsToTimeString(city_->TotalPlayTime);
    std::vector<PendingScreenshot> pending = std::move(pendingScreenshots_);
    pendingScreenshots_.clear();
    for (const PendingScreenshot& shot : pending) {
        if (png) {
            const std::filesystem::path file = saveFolder_ / state::ScreenshotFileName(shot.base);
            if (auto failure = setup_.writeFile(file, *png)) Alert(save_texts::kScreenshotFailed, *failure);
        }
        // The wording follows the slot, while ending the event below follows the request. A manual
        // save into the automatic slot thus gets the automatic wording but ends no event.
        const bool automaticSlot = shot.base == state::kAutoSaveBase;
        std::string notice = Translate(automaticSlot ? save_texts::kAutoSaved : save_texts::kSaved);
        notice = state::ReplaceAll(std::move(notice), "{Time}", time);
        Notices().OneTimeNotice(std::move(notice));
        if (shot.automatic) Notices().AutoSaveEventEnded();
    }
    Notices().ShowNoQuitNotice(false);
}

bool GameManager::LoadGameMethod(std::string_view name) {
    const std::string base = state::GetSaveBaseName(name);
    const std::filesystem::path data = saveFolder_ / state::SaveFileName(base);
    const std::filesystem::path legacy = saveFolder_ / state::LegacySaveFileName(base);
    // The current form wins when both files exist. Both checks come before anything is changed, so
    // a refused load leaves the city and the selection alone.
    if (!base.empty() && Exists(data)) {
        Trace(context_, "存在msgpack文件" + data.string() + "，即将跳转至LoadingScene");
    } else if (!base.empty() && Exists(legacy)) {
        Trace(context_, "不存在msgpack文件，旧版本存档无法读取 " + legacy.string());
        Alert(save_texts::kLegacySave, legacy.filename().string());
        return false;
    } else {
        Trace(context_, "文件不存在");
        Alert(save_texts::kLoadFailed, "there is no save " + std::string(name));
        return false;
    }
    selectFileName_ = std::string(name);
    confirmLoadGame_ = true;
    // Must precede the scene change, while the old city still exists to be saved. Waiting saves
    // keep their own base names, so the new selection does not affect where they go.
    OverWriteData();
    context_.Get<SceneLoader>().LoadScene("LoadingScene");
    return true;
}

void GameManager::OverWriteData() {
    // The city is about to go: a save it still waits for is written now.
    if (!IsSaveDone() || !takenSlots_.empty() || autosaveTaken_) WriteTakenSave();
    // Comes before the replacement because the notice shows the old city's play time.
    if (ScreenshotPending()) TakeScreenshot();
    city_ = std::make_shared<state::GameData>();
    runningSlot_.clear();
    // Without a clock no time is counted until StartPlayClock, so loading does not add to play
    // time.
    playClock_.reset();
}

// Returns false so that LoadGame can end with it directly. Clearing the selection keeps a later
// quick save from going to the slot that failed to load.
bool GameManager::FailLoad(std::string_view key, std::string_view reason) {
    selectFileName_.clear();
    confirmLoadGame_ = false;
    city_ = std::make_shared<state::GameData>();
    runningSlot_.clear();
    playClock_.reset();
    // Told once the city is replaced, so that the alert waits in the city the title screen shows.
    Alert(key, reason);
    context_.Get<SceneLoader>().LoadScene("Cover");
    return false;
}

// Looks for the file again instead of relying on LoadGameMethod, since a scene change lies between
// the two and the selection can also be set directly.
bool GameManager::LoadGame() {
    const std::string base = state::GetSaveBaseName(selectFileName_);
    const std::filesystem::path data = saveFolder_ / state::SaveFileName(base);
    const std::filesystem::path legacy = saveFolder_ / state::LegacySaveFileName(base);
    if (!base.empty() && Exists(data)) {
        Trace(context_, "存在msgpack文件" + data.string() + "，开始读取");
        FileBytes file = ReadWholeFile(data.string(), state::kMaxSaveContentBytes);
        if (!file.error.empty()) return FailLoad(save_texts::kLoadFailed, file.error);
        state::Decoded<state::GameData> read = state::DecodeSave(file.data.view());
        if (!read) return FailLoad(save_texts::kLoadFailed, data.filename().string() + ": " + read.error);
        // The city is replaced only when the whole file has been read and decoded.
        city_ = std::move(read.record);
        runningSlot_ = base;
        playClock_.reset();
        return true;
    }
    if (!base.empty() && Exists(legacy)) {
        Trace(context_, "不存在msgpack文件，旧版本存档无法读取 " + legacy.string());
        return FailLoad(save_texts::kLegacySave, legacy.filename().string());
    }
    Trace(context_, "不存在msgpack文件，也不存在二进制文件" + legacy.string() + "，存档不存在");
    return FailLoad(save_texts::kLoadFailed, "there is no save " + selectFileName_);
}

// Writes no waiting save itself; OverWriteData does that and has to come first if the old city
// still has one.
void GameManager::StartNewCity(const state::MapData& map, int32_t difficulty) {
    city_ = state::NewCityFromMap(map, difficulty, state::Text(Translate(save_texts::kNewCityName)));
    selectFileName_.clear();
    runningSlot_.clear();
    confirmLoadGame_ = false;
    playClock_.reset();
}

bool GameManager::DeleteSave(std::string_view indexKey) {
    // An index key names a file of the save folder itself, never one elsewhere.
    if (!engine::IsPlainFileName(indexKey)) {
        Alert(save_texts::kDeleteFailed, "not a save file name: " + std::string(indexKey));
        return false;
    }
    const std::string base = state::GetSaveBaseName(indexKey);
    const std::filesystem::path file = saveFolder_ / std::string(indexKey);
    // The city file goes first: if it cannot be removed, the screenshot and the index entry stay,
    // and the save remains listed.
    if (!DeleteFile(file)) {
        Alert(save_texts::kDeleteFailed, file.filename().string() + " cannot be removed");
        return false;
    }
    const std::filesystem::path shot = saveFolder_ / state::ScreenshotFileName(base);
    // A leftover picture is reported but does not stop the deletion, since the save itself is
    // already gone.
    if (!DeleteFile(shot)) Alert(save_texts::kDeleteFailed, shot.filename().string() + " cannot be removed");
    if (settings_.RemoveSaveDataDic(indexKey, &indexPlaces_)) saveSystemData();
    // Compared by base name because the selection may be an index key or a bare slot name.
    if (state::GetSaveBaseName(selectFileName_) == base) selectFileName_.clear();
    return true;
}

// Starting again while the clock runs drops the stretch not yet added to the total.
void GameManager::StartPlayClock() {
    if (!std::isfinite(city_->TotalPlayTime) || city_->TotalPlayTime < 0.0f) city_->TotalPlayTime = 0.0f;
    playClock_ = setup_.steadyClock();
}

// The read-only counterpart of AccountPlayTime, with the same handling of bad totals and backward
// clocks; keep the two in step. With 600 s stored and the clock started 30 s ago it returns 630,
// while the city keeps 600.
float GameManager::CurrentPlayTime() const {
    float total = std::isfinite(city_->TotalPlayTime) && city_->TotalPlayTime > 0.0f ? city_->TotalPlayTime : 0.0f;
    if (!playClock_) return total;
    const double elapsed = std::chrono::duration<double>(setup_.steadyClock() - *playClock_).count();
    return elapsed > 0 ? total + static_cast<float>(elapsed) : total;
}

}  // namespace veltrane::game
