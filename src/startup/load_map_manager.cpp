/*
 * Registers maps for the game and fills the registries at start-up. Map bytes are decoded, given
 * the name they were read under, checked and then put both in the list of all maps and in the list
 * of their size. The start-up loader is a small state machine that feeds this path one map per
 * step, first from the resources and then from the player folder, and raises the finished flag at
 * the end. Saved maps reach the registries by the same last step, after their file is written.
 */
#include "startup/load_map_manager.h"

#include "engine/log.h"
#include "game/file_io.h"
#include "map/map_file_check.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"

#include <algorithm>
#include <charconv>

namespace veltrane::startup {
namespace {

constexpr std::string_view kPlayerMapPrefix = "Player_Map";
constexpr std::string_view kMapFileExtension = ".bytes";
// Kept whatever its file says, so that the map lists stay as players know them.
constexpr std::string_view kAlwaysMidMap = "System_Map9";
constexpr int kMidSize = 2;

// Looks at the name alone. The name must be longer than prefix and extension together (10 + 6 = 16
// characters), so "Player_Map.bytes" is not taken but "Player_Map1.bytes" is.
bool IsPlayerMapFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.size() > kPlayerMapPrefix.size() + kMapFileExtension.size() && name.starts_with(kPlayerMapPrefix) &&
           name.ends_with(kMapFileExtension);
}

// Player_Map2 before Player_Map10; names without a number after those with one, by name.
bool PlayerMapOrder(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Skipping the prefix stays inside the string only because the listed paths have passed
    // IsPlayerMapFile. The whole rest must be digits that fit a long: "Player_Map12" gives 12,
    // while "Player_Map12b" gives -1.
    auto number = [](const std::filesystem::path& p) {
        const std::string stem = p.stem().string();
        long value = -1;
        const char* first = stem.data() + kPlayerMapPrefix.size();
        const char* last = stem.data() + stem.size();
        auto [end, ec] = std::from_chars(first, last, value);
        return ec == std::errc() && end == last ? value : -1;
    };
    const long na = number(a);
    const long nb = number(b);
    if ((na < 0) != (nb < 0)) return na >= 0;
    if (na != nb) return na < nb;
    // Equal numbers, such as "Player_Map2" and "Player_Map02", still need a fixed order, which the
    // full name gives.
    return a.filename() < b.filename();
}

}  // namespace

std::string SystemMapName(int number) { return "System_Map" + std::to_string(number); }
std::string SystemMapResource(std::string_view mapFileName) { return "SystemMaps/" + std::string(mapFileName); }

MapDictionary* LoadMapManager::SizeList(int size) {
    switch (size) {
        case 2: return &MidMapDataList;
        case 3: return &LargeMapDataList;
        case 4: return &HugeMapDataList;
        default: return nullptr;
    }
}

std::string LoadMapManager::LoadMapdata(const std::string& mapFileName, std::span<const std::uint8_t> fileBytes,
                                        const engine::EngineLog* log) {
    MapLoad load = MapIOManager::LoadMapFile(fileBytes, mapFileName);
    std::string problem = load.error;
    if (load.map) {
        // AddMapData takes its key from the map itself, so the name has to be corrected before the
        // map is registered.
        if (load.map->mapFileName != mapFileName) {
            engine::LineTo(log, "map " + mapFileName + " calls itself \"" + load.map->mapFileName +
                                    "\"; it is registered as " + mapFileName);
            load.map->mapFileName = mapFileName;
        }
        // Set before the check and the registration, so that both see size 2 and the map lands in
        // the mid list.
        if (mapFileName == kAlwaysMidMap) load.map->size = kMidSize;
        problem = map::CheckMapFile(*load.map);
    }
    // The dereference below relies on this return: a load without a map has to come with an error
    // text.
    if (!problem.empty()) {
        engine::LineTo(log, "skipped map " + mapFileName + ": " + problem);
        return problem;
    }
    AddMapData(std::make_shared<map::MapFile>(std::move(*load.map)));
    return {};
}

void LoadMapManager::AddMapData(MapTemplate map) {
    const std::string key = map->mapFileName;
    // A replaced map may have had another size. Without this, a map going from size 2 to size 3
    // would stay in the mid list as well.
    RemoveFromSizeLists(key);
    // A map of any other size gets no size list and is found through AllMapDataList alone.
    if (MapDictionary* list = SizeList(map->size)) list->Set(key, map);
    AllMapDataList.Set(key, std::move(map));
}

void LoadMapManager::DeleteMapData(std::string_view mapFileName) {
    AllMapDataList.Erase(mapFileName);
    RemoveFromSizeLists(mapFileName);
}

void LoadMapManager::RemoveFromSizeLists(std::string_view mapFileName) {
    for (MapDictionary* list : {&MidMapDataList, &LargeMapDataList, &HugeMapDataList}) list->Erase(mapFileName);
}

std::string LoadMapManager::SaveAndAddMapData(const std::string& fileName, MapTemplate map,
                                              const std::filesystem::path& folder) {
    // Named before writing, so that the file holds the name it is registered under. The map keeps
    // this name even when the write fails.
    map->mapFileName = fileName;
    if (std::string error = MapIOManager::SaveMapFile(fileName, *map, folder); !error.empty()) return error;
    AddMapData(std::move(map));
    return {};
}

std::string LoadMapManager::SaveAndAddMapData(const std::string& fileName, state::MapData& map,
                                              const std::filesystem::path& folder) {
    map.MapFileName = fileName;
    if (std::string error = MapIOManager::SaveMapFile(fileName, map, folder); !error.empty()) return error;
    // The registry gets a map newly converted from the record, not the record itself.
    AddMapData(std::make_shared<map::MapFile>(MapFileFromMapData(map)));
    return {};
}

StartupMapLoader::StartupMapLoader(LoadMapManager& maps, ResourceReader resources,
                                   std::filesystem::path playerMapFolder, const engine::EngineLog* log)
    : maps_(maps), resources_(std::move(resources)), log_(log), playerMapFolder_(std::move(playerMapFolder)) {
    if (!maps_.AllMapDataList.Empty()) phase_ = Phase::Done;
}

// The phases fall through within one call: the step that finds no further built-in map also lists
// the folder and reads the first player map. True means that a map was tried, not that it was
// registered.
bool StartupMapLoader::Step() {
    if (phase_ == Phase::BuiltIn) {
        const std::string name = SystemMapName(nextBuiltIn_);
        if (std::optional<Bytes> bytes = resources_(SystemMapResource(name))) {
            // Advanced whatever LoadMapdata returns, so a broken map 3 is skipped and map 4 comes
            // next; only a missing resource ends this phase.
            ++nextBuiltIn_;
            maps_.LoadMapdata(name, *bytes, log_);
            return true;
        }
        phase_ = Phase::ListPlayerMaps;
    }
    if (phase_ == Phase::ListPlayerMaps && playerMapFolder_.empty()) phase_ = Phase::Done;
    if (phase_ == Phase::ListPlayerMaps) {
        std::error_code ec;
        std::filesystem::create_directories(playerMapFolder_, ec);
        // The error_code forms keep file system errors from throwing here. A folder that could not
        // be created shows up as an error of the iterator, and the files found before an error are
        // still sorted and read.
        for (std::filesystem::directory_iterator it(playerMapFolder_, ec), end; !ec && it != end; it.increment(ec)) {
            if (IsPlayerMapFile(it->path())) playerMaps_.push_back(it->path());
        }
        if (ec) engine::LineTo(log_, "cannot list the player maps in " + playerMapFolder_.string() + ": " + ec.message());
        std::sort(playerMaps_.begin(), playerMaps_.end(), PlayerMapOrder);
        phase_ = Phase::PlayerMaps;
    }
    if (phase_ == Phase::PlayerMaps) {
        if (nextPlayerMap_ < playerMaps_.size()) {
            // The index moves on before the read, so an unreadable file is not tried again at the
            // next step.
            const std::filesystem::path& path = playerMaps_[nextPlayerMap_++];
            const game::FileBytes file = game::ReadWholeFile(path.string(), MapIOManager::kMaxMapFileBytes);
            if (file.error.empty()) {
                maps_.LoadMapdata(path.stem().string(), file.data.view(), log_);
            } else {
                engine::LineTo(log_, "skipped map " + path.filename().string() + ": " + file.error);
            }
            return true;
        }
        phase_ = Phase::Done;
    }
    // Calling Step again after the end only sets the flag once more and returns false.
    maps_.LoadFinish();
    return false;
}

void StartupMapLoader::Run() {
    while (Step()) {
    }
}

}  // namespace veltrane::startup
