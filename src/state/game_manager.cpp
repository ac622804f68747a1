/*
 * Keeps the running city, the player's settings and the save folder in step. Save requests are
 * only queued at first; TakeUpSaveRequest gathers them, WriteTakenSave writes them, and
 * TakeScreenshot later adds the pictures and tells the player. Loading also has two halves:
 * LoadGameMethod finds the file, finishes waiting saves and changes scene, then LoadGame decodes
 * the selected file. OnSceneCreated has to come before any file work, because it sets the paths.
 */
#include "state/game_manager.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/files.h"
#include "engine/png.h"
#include "state/file_io.h"
#include "state/new_city.h"
#include "state/save_codec.h"
#include "state/save_screenshot.h"
#include "state/save_slots.h"
#include "state/settings_file.h"
#include "state/trace.h"

namespace veltrane::state {
namespace {

// The constructor puts the new manager here and the destructor puts the former one back, so this
// is null until a first manager exists.
GameManager* g_current = nullptr;

// Used when the setup brings no notices, so setup_.notices can be called without a null check.
class SilentNotices final : public GameNotices {
public:
    void Alert(std::string_view, std::string_view) override {}
    void OneTimeNotice(std::string) override {}
    void AutoSaveEventEnded() override {}
    void ShowNoQuitNotice(bool) override {}
};

SilentNotices g_silent;

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty: it would match at every position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// An index key names a file of the save folder itself, never one elsewhere.
bool IsPlainFileName(std::string_view name) {
    // "." and ".." name folders, and an embedded null character would cut the name short when it
    // reaches the system.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

// Hooks for writing, clocks and notices get defaults here, so later code calls them unchecked. The
// scenes, screen, translate and rebuildAchievements hooks stay optional and are tested where they
// are used.
GameManager::GameManager(GameManagerSetup setup)
    : setup_(std::move(setup)), city_(std::make_shared<GameData>()), previous_(g_current) {
    if (!setup_.writeFile) {
        setup_.writeFile = [](const std::filesystem::path& path, std::span<const uint8_t> bytes) {
            return engine::WriteFileAtomically(path, bytes);
        };
    }
    if (!setup_.wallClock) setup_.wallClock = [] { return DateTime::Now(); };
    if (!setup_.steadyClock) setup_.steadyClock = [] { return std::chrono::steady_clock::now(); };
    if (!setup_.notices) setup_.notices = &g_silent;
    g_current = this;
}

GameManager::~GameManager() {
    // Destroying an older manager must not displace a newer one that is current.
    if (g_current == this) g_current = previous_;
}

GameManager* GameManager::Current() { return g_current; }

std::string GameManager::Translate(std::string_view key) const {
    // Without a translator the key itself serves as the text.
    return setup_.translate ? setup_.translate(key) : std::string(key);
}

void GameManager::Alert(std::string_view key, std::string_view reason) {
    Trace(std::string(key) + (reason.empty() ? "" : ": ") + std::string(reason));
    setup_.notices->Alert(key, reason);
}

bool GameManager::Exists(const std::filesystem::path& path) const {
    std::error_code error;
    // The error_code overload does not throw on a file system error; a path that cannot be
    // examined counts as absent.
    return std::filesystem::exists(path, error);
}

void GameManager::SetPaths() {
    save_folder_ = setup_.dataFolder / kSaveFolderName;
    settings_file_ = setup_.dataFolder / kSettingsFileName;
}

void GameManager::OnSceneCreated(std::string_view scene_name) {
    SetPaths();
    CreateFolder(save_folder_);
    // Settings are read once. Reading them again on a return to this scene would overwrite changes
    // that exist only in memory.
    if (scene_name == "Author" && !settings_read_) {
        // What a save killed before its rename left behind.
        for (const std::filesystem::path& folder : {setup_.dataFolder, save_folder_}) {
            for (const std::filesystem::path& file : RemoveStaleTemporaryFiles(folder)) Trace("已删除文件: " + file.string());
        }
        SysdataInit();
    }
}

void GameManager::CreateFolder(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return;
    // False without an error means the folder appeared in the meantime, which is no failure.
    if (std::filesystem::create_directories(path, error)) {
        Trace("Folder created at: " + path.string());
    } else if (error) {
        // Saving says so, with the reason, when it needs the folder.
        Trace("cannot create the folder " + path.string() + ": " + error.message());
    }
}

// Leaves settings_ usable whichever way the reading goes: decoded from the file, or kept as it
// stood when the file is absent or unreadable. Patching and the achievement rebuild follow in each
// case.
void GameManager::SysdataInit() {
    SetPaths();
    settings_read_ = true;
    if (Exists(settings_file_)) {
        Trace("存在系统数据文件 " + settings_file_.string());
        FileBytes file = ReadWholeFile(settings_file_.string(), kMaxSettingsFileBytes);
        // Reading and decoding failures share this string, so both end in the file being set
        // aside.
        std::string error = file.error;
        if (error.empty()) {
            Decoded<SystemData> read = DecodeSettings(file.data.view());
            if (read) {
                settings_ = std::move(*read.record);
            } else {
                error = read.error;
            }
        }
        if (!error.empty()) {
            Trace("发生了错误 " + error);
            // Moving the file away keeps the next saveSystemData from writing over what may still
            // be recoverable.
            SetSettingsAside(error);
        }
    } else {
        Trace("系统数据文件不存在 " + settings_file_.string());
        // Applies only when there is no file, so a stored choice is not overridden.
        if (setup_.isMobile) settings_.CloseQuickBuild = false;
    }
    settings_.DataPatching(setup_.systemLanguage);
    if (setup_.rebuildAchievements) setup_.rebuildAchievements(settings_);
}

// Tries .bad, then .bad2 and so on. With .bad and .bad2 taken, n = 2 gives .bad2, n = 3 gives
// .bad3, which is free and ends the loop. The count stops at .bad999.
void GameManager::SetSettingsAside(const std::string& reason) {
    std::filesystem::path aside = settings_file_;
    aside += ".bad";
    for (int n = 2; Exists(aside) && n < 1000; ++n) {
        aside = settings_file_;
        aside += ".bad" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(settings_file_, aside, error);
    if (error) {
        // While this is set, saveSystemData refuses to write, since the damaged file still sits
        // under the real name.
        settings_held_back_ = "the damaged settings file " + settings_file_.string() + " could not be moved aside (" +
                              error.message() + "), so settings are not saved";
        Alert(save_texts::kSettingsDamaged, reason + "; " + *settings_held_back_);
        return;
    }
    Alert(save_texts::kSettingsDamaged, reason + "; kept as " + aside.filename().string());
}

bool GameManager::saveSystemData() {
    if (settings_held_back_) {
        Alert(save_texts::kSettingsSaveFailed, *settings_held_back_);
        return false;
    }
    ByteBuffer bytes;
    try {
        // The whole record is encoded in memory before the file is touched, so running out of
        // memory leaves the old settings file as it was.
        bytes = EncodeSettings(settings_);
    } catch (const std::bad_alloc&) {
        Alert(save_texts::kSettingsSaveFailed, "out of memory");
        return false;
    }
    // The hook returns a reason on failure and nothing on success.
    if (auto error = setup_.writeFile(settings_file_, bytes.view())) {
        Alert(save_texts::kSettingsSaveFailed, *error);
        return false;
    }
    return true;
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (setup_.isMobile) saveSystemData();
    Trace("应用暂停");
}

// An absent file counts as deleted, so repeating a deletion succeeds. symlink_status looks at a
// link itself, so a link whose target is gone is still found and removed.
bool GameManager::DeleteFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        Trace("文件不存在或已经被删除: " + path.string());
        return true;
    }
    if (!std::filesystem::remove(path, error) || error) {
        Trace("cannot delete " + path.string() + ": " + error.message());
        return false;
    }
    Trace("已删除文件: " + path.string());
    return true;
}

// Each unit is taken from the remainder of the next larger one, and leftover seconds are dropped.
// For 93784 seconds: 93784 / 86400 gives 1 day, the remaining 7384 / 3600 gives 2 hours, and the
// 184 seconds past the last full hour give 3 minutes.
std::string GameManager::ConvertSecondsToTimeString(float total_seconds) const {
    // Converting NaN or infinity to an integer is undefined, so these, like negative times, count
    // as zero.
    const float s = std::isfinite(total_seconds) && total_seconds > 0.0f ? total_seconds : 0.0f;
    const auto days = static_cast<int64_t>(s / 86400.0f);
    const auto hours = static_cast<int64_t>(std::fmod(s, 86400.0f) / 3600.0f);
    const auto minutes = static_cast<int64_t>(std::fmod(s, 3600.0f) / 60.0f);
    std::string text = Translate(save_texts::kPlayTime);
    ReplaceAll(text, "{days}", std::to_string(days));
    ReplaceAll(text, "{hours}", std::to_string(hours));
    ReplaceAll(text, "{minutes}", std::to_string(minutes));
    return text;
}

// Only queues the slot. True means the request was accepted, not that a file exists; a failed
// write is reported later through Alert. Asking twice for the same slot before it is taken up
// gives one write.
bool GameManager::saveGame() {
    const std::string base = GetSaveBaseName(select_file_name_);
    if (base.empty()) {
        Alert(save_texts::kNoSlotSelected, "");
        return false;
    }
    if (std::find(requested_slots_.begin(), requested_slots_.end(), base) == requested_slots_.end()) {
        requested_slots_.push_back(base);
    }
    BeforeSaving();
    return true;
}

void GameManager::AutoSave() {
    autosave_requested_ = true;
    BeforeSaving();
}

void GameManager::BeforeSaving() {
    // TakeUpSaveRequest refuses while this flag is set, so a new request clears it.
    is_saving_ = false;
    setup_.notices->ShowNoQuitNotice(true);
}

// Saves to the selected slot if there is one, otherwise to the first number with neither a current
// nor a legacy file. If Save1 has a current file and Save2 a legacy one, Save3 is chosen.
bool GameManager::QuickSave() {
    Trace("SelectFileName: " + select_file_name_);
    if (!select_file_name_.empty()) return saveGame();
    for (int n = 1; n <= kQuickSaveSlots; ++n) {
        const std::string base = "Save" + std::to_string(n);
        if (Exists(save_folder_ / SaveFileName(base)) || Exists(save_folder_ / LegacySaveFileName(base))) continue;
        // Remembering the slot sends the next quick save to the same place instead of using up
        // another one.
        select_file_name_ = base;
        return saveGame();
    }
    Alert(save_texts::kSlotsFull, "");
    return false;
}

// Moves requests from the requested set to the taken set without writing. Slots already taken but
// not yet written stay there, and duplicates between the two sets are merged.
bool GameManager::TakeUpSaveRequest() {
    if (is_saving_ || IsSaveDone()) return false;
    for (std::string& slot : requested_slots_) {
        if (std::find(taken_slots_.begin(), taken_slots_.end(), slot) == taken_slots_.end()) {
            taken_slots_.push_back(std::move(slot));
        }
    }
    requested_slots_.clear();
    // The old value is kept, so an automatic save taken up earlier but not yet written is not
    // lost.
    autosave_taken_ = autosave_taken_ || autosave_requested_;
    autosave_requested_ = false;
    return true;
}

void GameManager::WriteTakenSave() {
    // Requests made since the taking-up are served by this write too.
    TakeUpSaveRequest();
    // The taken set is emptied before writing, so a slot whose write fails is not retried unless
    // it is requested again.
    std::vector<std::string> slots = std::move(taken_slots_);
    const bool automatic = autosave_taken_;
    taken_slots_.clear();
    autosave_taken_ = false;
    for (const std::string& base : slots) {
        // The automatic save writes that slot itself.
        if (automatic && base == kAutoSaveBase) continue;
        saveGameFunc(base);
    }
    if (automatic) AutoSaveFunc();
    AfterSaving();
}

// Adds the time since the last mark, then moves the mark, so several slots written in one pass do
// not count the same time twice. With the mark at 100 s and now at 160 s, 60 is added; a second
// slot at 161 s adds only 1. Without a mark nothing is added.
void GameManager::AccountPlayTime(GameData& city) {
    // NaN would survive each later addition, so a bad total restarts from zero.
    if (!std::isfinite(city.TotalPlayTime) || city.TotalPlayTime < 0.0f) city.TotalPlayTime = 0.0f;
    if (!play_clock_) return;
    const auto now = setup_.steadyClock();
    const double elapsed = std::chrono::duration<double>(now - *play_clock_).count();
    if (elapsed > 0) city.TotalPlayTime += static_cast<float>(elapsed);
    // If the clock hook gives an earlier time, the mark stays put; moving it back would count an
    // interval again.
    play_clock_ = std::max(now, *play_clock_);
}

bool GameManager::WriteCityFile(const std::string& base) {
    const std::filesystem::path file = save_folder_ / SaveFileName(base);
    // The folder may have been removed since the scene was created, so it is made again if needed.
    CreateFolder(save_folder_);
    std::error_code error;
    if (!std::filesystem::is_directory(save_folder_, error)) {
        Alert(save_texts::kSaveFailed, "the save folder " + save_folder_.string() + " cannot be made");
        return false;
    }
    ByteBuffer bytes;
    try {
        // Encoding finishes before the write starts, so a failure here leaves the slot's existing
        // file alone.
        bytes = EncodeSave(*city_);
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

// The order matters. Date and play time are set before encoding so the file carries them, and the
// index entry is added only once the file is written, so a failed write adds no entry. A settings
// failure raises its own alert but does not make the save fail.
bool GameManager::saveGameFunc(const std::string& base) {
    GameData& city = *city_;
    const DateTime now = setup_.wallClock();
    city.SaveDate = now;
    AccountPlayTime(city);
    if (!WriteCityFile(base)) return false;
    const std::string file_name = SaveFileName(base);
    Trace("保存游戏到" + (save_folder_ / file_name).string());
    settings_.AddSaveDataDic(file_name, city, false, now, &index_places_);
    saveSystemData();
    // The legacy file goes only after its successor is on disk. If it cannot be deleted, LoadGame
    // still prefers the current one.
    if (Exists(save_folder_ / LegacySaveFileName(base))) DeleteFile(save_folder_ / LegacySaveFileName(base));
    // The player's saved notice waits for TakeScreenshot as well.
    pending_screenshots_.push_back({base, false});
    return true;
}

// Works like saveGameFunc on the fixed automatic slot, but AutoSaveEventEnded has to follow in
// either case: here on failure, and from TakeScreenshot, through the automatic flag, on success.
bool GameManager::AutoSaveFunc() {
    GameData& city = *city_;
    const DateTime now = setup_.wallClock();
    city.SaveDate = now;
    AccountPlayTime(city);
    const std::string base(kAutoSaveBase);
    if (!WriteCityFile(base)) {
        setup_.notices->AutoSaveEventEnded();
        return false;
    }
    settings_.AddSaveDataDic(SaveFileName(base), city, true, now, &index_places_);
    saveSystemData();
    if (Exists(save_folder_ / LegacySaveFileName(base))) DeleteFile(save_folder_ / LegacySaveFileName(base));
    pending_screenshots_.push_back({base, true});
    Trace("自动保存完毕");
    return true;
}

void GameManager::AfterSaving() {
    is_saving_ = false;
    setup_.notices->ShowNoQuitNotice(false);
    // A mobile game may be killed in the background without notice.
    if (setup_.isMobile) saveSystemData();
}

// Hiding the notice before the capture keeps it out of the picture.
void GameManager::PrepareScreenshot() { setup_.notices->ShowNoQuitNotice(false); }

// One captured frame serves all pending slots. Without a frame, or when encoding yields nothing,
// no picture is written, but the notices and AutoSaveEventEnded still go out.
void GameManager::TakeScreenshot() {
    if (pending_screenshots_.empty()) return;
    std::optional<std::vector<uint8_t>> png;
    if (std::optional<engine::Image> frame = setup_.screen ? setup_.screen->Capture() : std::nullopt) {
        png = engine::EncodePng(CropToRatio(*frame, kScreenshotRatioWidth, kScreenshotRatioHeight));
    } else {
        Trace("no frame to capture for the save screenshot");
    }
    const std::string time = ConvertSecondsToTimeString(city_->TotalPlayTime);
    // The list is moved out first, so a save queued while notices are being sent waits for the
    // next call and does not disturb this loop.
    std::vector<PendingScreenshot> pending = std::move(pending_screenshots_);
    pending_screenshots_.clear();
    for (const PendingScreenshot& shot : pending) {
        if (png) {
            const std::filesystem::path file = save_folder_ / ScreenshotFileName(shot.base);
            if (auto failure = setup_.writeFile(file, *png)) Alert(save_texts::kScreenshotFailed, *failure);
        }
        // The text follows the slot's name, while the end of the event follows how the save was
        // started: a manual save into the automatic slot shows the automatic text but ends no
        // event.
        const bool automatic_slot = shot.base == kAutoSaveBase;
        std::string notice = Translate(automatic_slot ? save_texts::kAutoSaved : save_texts::kSaved);
        ReplaceAll(notice, "{Time}", time);
        setup_.notices->OneTimeNotice(std::move(notice));
        if (shot.automatic) setup_.notices->AutoSaveEventEnded();
    }
    setup_.notices->ShowNoQuitNotice(false);
}

// Checks only that a current file exists; its content is decoded later by LoadGame. A refusal
// leaves the selection and the running city unchanged.
bool GameManager::LoadGameMethod(std::string_view name) {
    const std::string base = GetSaveBaseName(name);
    const std::filesystem::path data = save_folder_ / SaveFileName(base);
    const std::filesystem::path legacy = save_folder_ / LegacySaveFileName(base);
    if (!base.empty() && Exists(data)) {
        Trace("存在msgpack文件" + data.string() + "，即将跳转至LoadingScene");
    } else if (!base.empty() && Exists(legacy)) {
        Trace("不存在msgpack文件，旧版本存档无法读取 " + legacy.string());
        Alert(save_texts::kLegacySave, legacy.filename().string());
        return false;
    } else {
        Trace("文件不存在");
        Alert(save_texts::kLoadFailed, "there is no save " + std::string(name));
        return false;
    }
    // Queued saves carry their own slot names, so changing the selection does not redirect them.
    select_file_name_ = std::string(name);
    confirm_load_game_ = true;
    OverWriteData();
    if (setup_.scenes) setup_.scenes->LoadScene("LoadingScene");
    return true;
}

void GameManager::OverWriteData() {
    // The city is about to go: a save it still waits for is written now.
    if (!IsSaveDone() || !taken_slots_.empty() || autosave_taken_) WriteTakenSave();
    // Comes after the write, which queues pictures, and before the city is replaced, because the
    // notice takes its play time from the city.
    if (ScreenshotPending()) TakeScreenshot();
    city_ = std::make_shared<GameData>();
    // With no mark, no play time accrues until StartPlayClock is called.
    play_clock_.reset();
}

// Returns false in each case so that LoadGame can return it directly. Clearing the selection makes
// a later QuickSave look for a free slot instead of writing over the file that failed to load.
bool GameManager::FailLoad(std::string_view key, std::string_view reason) {
    Alert(key, reason);
    select_file_name_.clear();
    confirm_load_game_ = false;
    city_ = std::make_shared<GameData>();
    play_clock_.reset();
    if (setup_.scenes) setup_.scenes->LoadScene("Cover");
    return false;
}

// Reads the slot chosen by LoadGameMethod. The city becomes either the fully decoded one or,
// through FailLoad, an empty one, never a partly read one. A legacy file is recognised only to
// give a fitting message.
bool GameManager::LoadGame() {
    const std::string base = GetSaveBaseName(select_file_name_);
    const std::filesystem::path data = save_folder_ / SaveFileName(base);
    const std::filesystem::path legacy = save_folder_ / LegacySaveFileName(base);
    if (!base.empty() && Exists(data)) {
        Trace("存在msgpack文件" + data.string() + "，开始读取");
        FileBytes file = ReadWholeFile(data.string(), kMaxSaveContentBytes);
        if (!file.error.empty()) return FailLoad(save_texts::kLoadFailed, file.error);
        Decoded<GameData> read = DecodeSave(file.data.view());
        if (!read) return FailLoad(save_texts::kLoadFailed, data.filename().string() + ": " + read.error);
        city_ = std::move(read.record);
        play_clock_.reset();
        return true;
    }
    if (!base.empty() && Exists(legacy)) {
        Trace("不存在msgpack文件，旧版本存档无法读取 " + legacy.string());
        return FailLoad(save_texts::kLegacySave, legacy.filename().string());
    }
    Trace("不存在msgpack文件，也不存在二进制文件" + legacy.string() + "，存档不存在");
    return FailLoad(save_texts::kLoadFailed, "there is no save " + select_file_name_);
}

void GameManager::StartNewCity(const MapData& map, int32_t difficulty) {
    city_ = NewCityFromMap(map, difficulty, Text(Translate(save_texts::kNewCityName)));
    // With no selection, the first quick save of the new city takes a free slot rather than the
    // previous city's.
    select_file_name_.clear();
    confirm_load_game_ = false;
    play_clock_.reset();
}

// The save file goes first; if that fails, the picture and index entry stay with it. A picture
// that cannot be removed raises an alert, but the deletion still counts as done.
bool GameManager::DeleteSave(std::string_view index_key) {
    if (!IsPlainFileName(index_key)) {
        Alert(save_texts::kDeleteFailed, "not a save file name: " + std::string(index_key));
        return false;
    }
    const std::string base = GetSaveBaseName(index_key);
    // The key is used exactly as given, ending included, while the base name finds the picture.
    const std::filesystem::path file = save_folder_ / std::string(index_key);
    if (!DeleteFile(file)) {
        Alert(save_texts::kDeleteFailed, file.filename().string() + " cannot be removed");
        return false;
    }
    const std::filesystem::path shot = save_folder_ / ScreenshotFileName(base);
    if (!DeleteFile(shot)) Alert(save_texts::kDeleteFailed, shot.filename().string() + " cannot be removed");
    if (settings_.RemoveSaveDataDic(index_key, &index_places_)) saveSystemData();
    // Base names are compared because the selection may be written with a different ending than
    // the key.
    if (GetSaveBaseName(select_file_name_) == base) select_file_name_.clear();
    return true;
}

// Sets a fresh mark without adding the time since an earlier one; AccountPlayTime does the adding.
void GameManager::StartPlayClock() {
    if (!std::isfinite(city_->TotalPlayTime) || city_->TotalPlayTime < 0.0f) city_->TotalPlayTime = 0.0f;
    play_clock_ = setup_.steadyClock();
}

// Gives the total including the time since the mark, but changes neither, so it can be called as
// often as needed without affecting what a save records.
float GameManager::CurrentPlayTime() const {
    float total = std::isfinite(city_->TotalPlayTime) && city_->TotalPlayTime > 0.0f ? city_->TotalPlayTime : 0.0f;
    if (!play_clock_) return total;
    const double elapsed = std::chrono::duration<double>(setup_.steadyClock() - *play_clock_).count();
    return elapsed > 0 ? total + static_cast<float>(elapsed) : total;
}

}  // namespace veltrane::state
