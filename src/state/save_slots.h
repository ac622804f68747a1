#pragma once

#include <string>
#include <string_view>

// The names of a city's slots and of the files a slot has in the save folder.
namespace veltrane::state {

inline constexpr std::string_view kAutoSaveBase = "AutoSave";
inline constexpr std::string_view kSaveFileSuffix = "_msgpack.gz";
inline constexpr std::string_view kSaveFolderName = "PlayerSaveData";
inline constexpr std::string_view kSettingsFileName = "SystemData";
// Beside them in the data folder: the maps the player made in the map editor.
inline constexpr std::string_view kPlayerMapFolderName = "PlayerMapData";
// Quick save looks for a free slot among Save1 to Save99.
inline constexpr int kQuickSaveSlots = 99;

// The slot base name ("Save3", "AutoSave") of a file name or save index key:
// "Save3_msgpack.gz", "Save12" and "Save7_msgpack" give "Save3", "Save12" and "Save7";
// a name that does not begin with "Save" and digits gives itself without its extension.
std::string GetSaveBaseName(std::string_view name);

// "Save" followed by decimal digits, or "AutoSave".
bool IsSlotBaseName(std::string_view base);

// base + "_msgpack.gz": the slot's city file.
std::string SaveFileName(std::string_view base);
// The slot's file of the older object-graph form: the bare base name.
inline std::string LegacySaveFileName(std::string_view base) { return std::string(base); }
// "Screenshot_" + base + ".png".
std::string ScreenshotFileName(std::string_view base);

}  // namespace veltrane::state
