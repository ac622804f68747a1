/*
 * Brings the save index held in the settings into line with the files of the save folder, and
 * turns that index into the lines, detail rows and scroll position of the save window.
 * ReconcileSaveFolder has to run first, because it changes the index that BuildSaveLines then
 * reads. The small helpers report a missing value or a failed read through their result, which
 * lets one bad save be skipped while the rest go on. Making, deleting and renaming a save go
 * through game commands; deletion takes its target from the file name selected in the game
 * manager.
 */
#include "windows/save_list.h"

#include "engine/files.h"
#include "engine/log.h"
#include "game/file_io.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/save_commands.h"
#include "game/trace.h"
#include "localisation/language_data.h"
#include "simulation/date_tool.h"
#include "startup/difficulty_window.h"
#include "state/player_name.h"
#include "state/save_codec.h"
#include "state/save_slots.h"
#include "ui/window_tool.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>
#include <variant>

namespace veltrane::windows {
namespace {

namespace fs = std::filesystem;
using engine::ui::TextValue;

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Gives none both for a missing key and for a value held as another type; nothing is converted.
template <class T>
std::optional<T> ValueOf(const state::SaveIndexEntry& entry, std::string_view key) {
    const state::SaveIndexValue* value = entry->find(std::string(key));
    if (!value) return std::nullopt;
    if (const T* held = std::get_if<T>(value)) return *held;
    return std::nullopt;
}

// An entry may hold a number as float or int32, so both are tried. A missing key or another type
// reads as 0, which callers cannot tell from a stored 0.
float NumberOf(const state::SaveIndexEntry& entry, std::string_view key) {
    if (auto f = ValueOf<float>(entry, key)) return *f;
    if (auto i = ValueOf<std::int32_t>(entry, key)) return static_cast<float>(*i);
    return 0;
}

// "yyyy.MM.dd HH:mm:ss" of a local time.
std::string SaveDateText(const state::DateTime& time) {
    const state::CivilTime civil = state::LocalCivilTime(time);
    char text[40];
    std::snprintf(text, sizeof text, "%04d.%02u.%02u %02d:%02d:%02d", civil.year, civil.month, civil.day, civil.hour,
                  civil.minute, civil.second);
    return text;
}

// The city of a save file, or why it cannot be read.
state::Decoded<state::GameData> ReadCity(const fs::path& data) {
    const game::FileBytes file = game::ReadWholeFile(data.string(), state::kMaxSaveContentBytes);
    if (!file.error.empty()) return {nullptr, file.error};
    return state::DecodeSave(file.data.view());
}

}  // namespace

// Takes in subfolders too, and sorts because a directory walk has no promised order. A walk that
// breaks off part way still returns the names gathered so far, so only `fault` tells a partial
// list from a whole one.
std::vector<std::string> SaveFolderFiles(const fs::path& folder, std::string* fault) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    if (error && fault) *fault = "the save folder " + folder.string() + " cannot be read: " + error.message();
    std::sort(names.begin(), names.end());
    return names;
}

std::int32_t ReconcileSaveFolder(game::GameManager& manager, const engine::EngineLog& log) {
    const fs::path& folder = manager.PlayerSaveDataPath();
    state::SystemData& settings = manager.SysData();
    std::int32_t count = 0;
    std::vector<fs::path> deletions;
    std::string fault;
    const std::vector<std::string> files = SaveFolderFiles(folder, &fault);
    // A folder that cannot be listed says nothing of what it holds: the index stays as it is, and
    // its saves are what the window lists.
    if (!fault.empty()) {
        log.Line(fault);
        manager.Alert(game::save_texts::kSaveFolderUnreadable, fault);
        return static_cast<std::int32_t>(settings.SaveDataDics->size());
    }
    for (const std::string& name : files) {
        // The match is case-sensitive. The count goes up before the contents are looked at, so it
        // includes files already indexed and files skipped below.
        if (name.find("Save") == std::string::npos || name.find("Screenshot") != std::string::npos) continue;
        ++count;
        if (settings.SaveDataDics->contains(name)) continue;
        const std::string base = state::GetSaveBaseName(name);
        const fs::path legacy = folder / state::LegacySaveFileName(base);
        const fs::path data = folder / state::SaveFileName(base);
        const fs::path shot = folder / state::ScreenshotFileName(base);
        if ((Exists(legacy) || Exists(data)) && Exists(shot)) {
            if (!Exists(data)) {
                log.Line("skipped save " + name + ": of the older form this version cannot read");
                continue;
            }
            const state::Decoded<state::GameData> city = ReadCity(data);
            if (!city) {
                log.Line("skipped save " + name + ": " + city.error);
                continue;
            }
            // A city without a title is not indexed, since the pass over the index below removes
            // untitled entries. The settings are written once for each entry added.
            if (!city.record->DisplayName.IsNull()) {
                settings.AddSaveDataDic(name, *city.record, name.find("AutoSave") != std::string::npos,
                                        state::DateTime::Now());
                game::Trace(manager.Context(), "增加存档数据 " + name);
                manager.saveSystemData();
            }
        } else {
            game::Trace(manager.Context(), "跳过生成新数据");
            if (!Exists(legacy) && !Exists(data) && Exists(shot)) deletions.push_back(shot);
        }
    }
    for (const fs::path& path : deletions) {
        // Two names with the same base queue the same picture twice, so a path that is already
        // gone is passed over.
        if (!Exists(path)) continue;
        game::Trace(manager.Context(), "删除不存在的文件" + path.string());
        manager.DeleteFile(path);
    }
    // Keys are gathered first and removed after the loop, so the index does not change while it is
    // being walked.
    std::vector<std::string> removals;
    for (const auto& [key, entry] : *settings.SaveDataDics) {
        // Only a save known to be gone leaves the index; a look that failed otherwise keeps it.
        if (engine::LookAt(folder / key).presence == engine::Presence::Absent) removals.push_back(key);
        if (!state::SaveIndexTitle(entry).HasValue()) {
            game::Trace(manager.Context(), "存档" + key + "DisplayName为空，进行删除");
            removals.push_back(key);
        }
    }
    for (const std::string& key : removals) {
        if (settings.RemoveSaveDataDic(key)) game::Trace(manager.Context(), "删除不存在的存档数据" + key);
    }
    return count;
}

std::vector<SaveLine> BuildSaveLines(const state::Map<std::string, state::SaveIndexEntry>& index, bool loadMode) {
    std::vector<SaveLine> lines;
    // Only these two exact keys count as automatic. With Save3 and AutoSave in the index, load
    // mode gives AutoSave then Save3, and save mode gives Save3 alone.
    const auto automatic = [](const std::string& key) { return key == "AutoSave" || key == "AutoSave_msgpack.gz"; };
    if (loadMode) {
        for (const auto& [key, entry] : *index) {
            if (automatic(key)) lines.push_back({key, TextValue::Key("自动存档")});
        }
    }
    for (const auto& [key, entry] : *index) {
        if (automatic(key)) continue;
        lines.push_back({key, TextValue::Literal(state::SaveIndexTitle(entry).str())});
    }
    return lines;
}

int SelectedLine(const std::vector<SaveLine>& lines, const std::string& selectFileName) {
    if (lines.empty()) return -1;
    if (selectFileName.empty()) return 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].key == selectFileName) return static_cast<int>(i);
    }
    // The selected key can be missing, as when the automatic save was picked in load mode and the
    // list is now made for save mode. No other line stands in for it.
    return -1;
}

std::vector<SaveDetail> SaveDetails(game::GameContext& context, const state::SaveIndexEntry& entry) {
    localisation::LanguageData& language = localisation::LanguageOf(context);
    const auto translate = [&language](std::string_view key) { return language.trans(key); };
    const std::optional<state::DateTime> saved = ValueOf<state::DateTime>(entry, "SaveDate");
    const std::int32_t difficulty = static_cast<std::int32_t>(NumberOf(entry, "GameDifficulty"));
    const std::optional<state::Text> city = ValueOf<state::Text>(entry, "CityName");
    // Row names are not labels: the row "Money" shows the total play time. A missing date or city
    // name becomes empty text.
    return {
        {"SaveDate", "存档时间", TextValue::Literal(saved ? SaveDateText(*saved) : "")},
        {"Difficulty", "难度", TextValue::Literal(startup::DifficultyToString(difficulty, translate))},
        {"CityName", "城市名称", TextValue::Literal(city ? city->str() : "")},
        {"Population", "人口", TextValue::Number(NumberOf(entry, "Population"), 2)},
        {"GameDate", "游戏日期",
         TextValue::Literal(simulation::DateTool::returnYMDDate(NumberOf(entry, "GameDate"), simulation::dateMode::YMD,
                                                                language.Texts()))},
        {"Money", "游戏时长",
         TextValue::Literal(game::GameManagerOf(context).ConvertSecondsToTimeString(NumberOf(entry, "TotalPlayTime")))},
    };
}

std::int32_t LastSaveNumber(const std::vector<std::string>& fileNames) {
    std::int32_t last = 1;
    for (const std::string& name : fileNames) {
        // Reads only the first "Save" with digits right after it: AutoSave_Save12 gives 12 and
        // Save7Save9 gives 7. A plain AutoSave adds nothing.
        for (std::size_t at = name.find("Save"); at != std::string::npos; at = name.find("Save", at + 1)) {
            std::size_t end = at + 4;
            while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
            if (end == at + 4) continue;
            std::int64_t number = 0;
            bool fits = true;
            // Stopping once the number passes the int32 maximum keeps the int64 from overflowing
            // on a long run of digits. Save2147483648 is therefore ignored.
            for (std::size_t i = at + 4; i < end && fits; ++i) {
                number = number * 10 + (name[i] - '0');
                fits = number <= std::numeric_limits<std::int32_t>::max();
            }
            if (fits) last = std::max(last, static_cast<std::int32_t>(number));
            break;
        }
    }
    return last;
}

bool ConfirmNewSaveData(game::GameContext& context) {
    game::Trace(context, "NewSaveData");
    game::GameManager& manager = game::GameManagerOf(context);
    const std::vector<std::string> files = SaveFolderFiles(manager.PlayerSaveDataPath());
    // The limit counts every name in the folder, pictures included, not just saves.
    if (files.size() >= kSaveFolderLimit) {
        context.Get<game::GameNotices>().Alert("存档位已满", "");
        return false;
    }
    const std::int32_t last = LastSaveNumber(files);
    // At this value last + 1 would overflow, so no further slot can be numbered.
    if (last == std::numeric_limits<std::int32_t>::max()) {
        context.Get<game::GameNotices>().Alert("存档位已满", "");
        return false;
    }
    // The new slot is written with every window closed.
    ui::WindowTool::CloseButtonFuncStatic(context, true);
    const std::unique_ptr<game::Command> save = game::SaveCommand("Save" + std::to_string(last + 1));
    return game::RunCommand(context, *save).Succeeded();
}

bool ConfirmDeleteSave(game::GameContext& context) {
    game::GameManager& manager = game::GameManagerOf(context);
    const std::unique_ptr<game::Command> command = game::DeleteSaveCommand(manager.SelectFileName());
    const bool deleted = game::RunCommand(context, *command).Succeeded();
    // The command is made from the selected name, so the selection is cleared only afterwards, and
    // it is cleared even when the command fails.
    manager.SetSelectFileName("");
    context.Get<SaveAndLoadState>().SelectData.reset();
    return deleted;
}

bool RenameSave(game::GameContext& context, const std::string& key, const std::string& title) {
    const std::unique_ptr<game::Command> command = game::RenameSaveCommand(key, title);
    return game::RunCommand(context, *command).Succeeded();
}

std::optional<float> ScrollPositionOf(int index, std::int32_t saveFileCount, bool loadMode) {
    // These least counts keep the span at 1 or more, so the division below is never by zero.
    const std::int32_t shortest = loadMode ? 2 : 3;
    if (saveFileCount < shortest) return std::nullopt;
    const float span = static_cast<float>(saveFileCount - (loadMode ? 1 : 2));
    return std::clamp(1.0f - static_cast<float>(index) / span, 0.0f, 1.0f);
}

}  // namespace veltrane::windows
