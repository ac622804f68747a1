#pragma once

#include "engine/log.h"

#include "engine/ui/text_value.h"
#include "state/system_data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::game {
class GameContext;
class GameManager;
}  // namespace veltrane::game

namespace veltrane::windows {

// What the save window keeps between its openings.
struct SaveAndLoadState {
    bool IsLoadGame = true;
    std::int32_t SelectIndex = 0;
    std::int32_t saveFileCount = 0;
    std::optional<state::SaveIndexEntry> SelectData;
};

// Brings the save index and the save folder into agreement: a save file the index lacks is
// indexed when its screenshot is beside it and its city has a title; a screenshot whose slot has
// no file goes; an entry whose file is gone, or that has no title, leaves the index (written with
// the next save of the settings). A save that cannot be read is skipped with a line naming it,
// and the rest go on. Returns the number of save files found. A folder that cannot be listed is
// told to the player and changes nothing; the index's entries are then the count. The lines go
// to `log`.
std::int32_t ReconcileSaveFolder(game::GameManager& manager, const engine::EngineLog& log);

// One line of the list: the index key and what it shows.
struct SaveLine {
    std::string key;
    engine::ui::TextValue label;
};
// Load mode lists the automatic save first, as "自动存档"; save mode leaves it out.
std::vector<SaveLine> BuildSaveLines(const state::Map<std::string, state::SaveIndexEntry>& index, bool loadMode);
// The line to select when the list is made: the first when nothing is selected, else the line
// of the selected key; -1 for none.
int SelectedLine(const std::vector<SaveLine>& lines, const std::string& selectFileName);

// The details of an index entry as (row name, label key, value).
struct SaveDetail {
    std::string row;
    std::string key;
    engine::ui::TextValue value;
};
std::vector<SaveDetail> SaveDetails(game::GameContext& context, const state::SaveIndexEntry& entry);

// The number after which a new slot is made ("Save" + (n + 1)): the largest "Save<digits>" of the
// folder's file names, at least 1.
std::int32_t LastSaveNumber(const std::vector<std::string>& fileNames);
// The folder's file names; 200 or more refuse a new save. `fault`, when given, hears why the
// folder cannot be listed.
std::vector<std::string> SaveFolderFiles(const std::filesystem::path& folder, std::string* fault = nullptr);
inline constexpr std::size_t kSaveFolderLimit = 200;

// A new slot for the running city under its display name, asked for with every window closed;
// false, with the alert "存档位已满" and no window closed, when the folder is full.
bool ConfirmNewSaveData(game::GameContext& context);
// Deletes the selected save, its screenshot and its index entry, and clears the selection.
bool ConfirmDeleteSave(game::GameContext& context);
// Retitles an index entry and saves the settings; false for a title that is no name. The running
// city takes the title only when the entry is its own slot.
bool RenameSave(game::GameContext& context, const std::string& key, const std::string& title);

// The scroll position that shows a line (1 at the top), or none when the list is too short.
std::optional<float> ScrollPositionOf(int index, std::int32_t saveFileCount, bool loadMode);

}  // namespace veltrane::windows
