#include "city_preview.h"
#include "command_registry.h"
#include "new_city_map.h"
#include "save_index_json.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

#include "engine/backend.h"
#include "engine/data_folder.h"
#include "engine/files.h"
#include "engine/system_info.h"
#include "game/file_io.h"
#include "game/game_manager.h"
#include "game/system_language.h"
#include "localisation/text_lookup.h"
#include "localisation/text_table_data.h"
#include "state/save_codec.h"
#include "state/save_slots.h"
#include "state/settings_file.h"
#include "state/system_data.h"
#include "windows/windows_parts.h"

namespace veltrane::app {
namespace {

namespace fs = std::filesystem;

// What went wrong, for the one line of a failure: the first alert the game manager raised.
class CommandNotices final : public game::GameNotices {
public:
    void Alert(std::string_view key, std::string_view reason) override {
        if (failure) return;
        static const std::map<std::string_view, std::string_view> kPlain = {
            {game::save_texts::kSlotsFull, "every slot from Save1 to Save99 is taken"},
            {game::save_texts::kSaveFailed, "the save could not be written"},
            {game::save_texts::kSettingsSaveFailed, "the settings file could not be written"},
            {game::save_texts::kScreenshotFailed, "the screenshot could not be written"},
        };
        auto plain = kPlain.find(key);
        failure = std::string(plain == kPlain.end() ? key : plain->second);
        if (!reason.empty()) *failure += ": " + std::string(reason);
    }
    void OneTimeNotice(std::string) override {}
    void AutoSaveEventEnded() override {}
    void ShowNoQuitNotice(bool) override {}

    std::optional<std::string> failure;
};

// The headless screen: the software renderer draws the last frame presented.
class HeadlessScreen final : public game::ScreenCapture {
public:
    HeadlessScreen() : backend_(engine::CreateHeadlessBackend()) {}
    void Show(const state::MapData& map) { backend_->Present(CityPreviewFrame(map, backend_->ScreenSize())); }
    std::optional<engine::Image> Capture() override { return backend_->Capture(); }

private:
    std::unique_ptr<engine::Backend> backend_;
};

// The files and folders a save may touch, as they were, so that a failed save changes nothing.
// A kept file is kept as a second name of the same file (a hard link), so putting it back
// restores the very file, its owner, mode and times included; where the folder cannot hold a
// second name, its bytes, mode and owner are kept instead.
class Restorer {
public:
    Restorer() = default;
    Restorer(const Restorer&) = delete;
    Restorer& operator=(const Restorer&) = delete;
    ~Restorer() { Discard(); }

    // Only what is not there at all is the save's to make and so to take away: a link, even
    // one pointing nowhere, or a name that cannot be looked at, is the player's.
    void KeepFolder(const fs::path& folder) {
        if (engine::LookAt(folder).presence == engine::Presence::Absent) new_folders_.push_back(folder);
    }
    // A link is written through, so the file kept is the one at its end.
    void KeepFile(const fs::path& name) {
        const engine::OutputPath output = engine::ResolveOutputPath(name);
        const fs::path file = output ? output.target : name;
        Kept kept{file, {}, std::nullopt, {}};
        struct stat info {};
        if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            kept.info = info;
            fs::path link = game::KeptFileName(file, ::getpid());
            ::unlink(link.c_str());
            if (::link(file.c_str(), link.c_str()) == 0) {
                kept.link = link;
            } else {
                kept.bytes = engine::ReadFileBytes(file);
            }
        }
        files_.push_back(std::move(kept));
    }
    void Restore() {
        for (const Kept& kept : files_) {
            std::error_code error;
            if (!kept.link.empty()) {
                // Renaming a name of the same file over it does nothing; the second name goes then.
                ::rename(kept.link.c_str(), kept.file.c_str());
                ::unlink(kept.link.c_str());
            } else if (kept.bytes) {
                if (engine::ReadFileBytes(kept.file) != kept.bytes) (void)engine::WriteFileAtomically(kept.file, *kept.bytes);
                (void)::chown(kept.file.c_str(), kept.info->st_uid, kept.info->st_gid);
                ::chmod(kept.file.c_str(), kept.info->st_mode & 07777);
            } else if (fs::is_regular_file(fs::symlink_status(kept.file, error))) {
                fs::remove(kept.file, error);
            }
        }
        files_.clear();
        // Innermost first; a folder that holds anything else stays.
        for (auto it = new_folders_.rbegin(); it != new_folders_.rend(); ++it) {
            std::error_code error;
            fs::remove(*it, error);
        }
        new_folders_.clear();
    }
    // The save went through: the kept second names go.
    void Discard() {
        for (const Kept& kept : files_) {
            if (!kept.link.empty()) ::unlink(kept.link.c_str());
        }
        files_.clear();
    }

private:
    struct Kept {
        fs::path file;
        fs::path link;
        std::optional<struct stat> info;
        std::optional<std::vector<uint8_t>> bytes;
    };
    std::vector<Kept> files_;
    std::vector<fs::path> new_folders_;
};

int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "veltrane new-city: %s\n", message.c_str());
    return code;
}

// "quick" or a slot's base name or file name, never a path.
bool IsSlotArgument(const std::string& slot) {
    if (slot == "quick") return true;
    if (!engine::IsPlainFileName(slot)) return false;
    const std::string base = state::GetSaveBaseName(slot);
    return state::IsSlotBaseName(base) && (slot == base || slot == state::SaveFileName(base));
}

// A new city is named as the game scene names one, in the language of the game that opens it.
std::string NewCityName(std::string_view language) {
    localisation::TextLookup lookup(localisation::GeneratedTextTables());
    return lookup.Translate(game::save_texts::kNewCityName, language);
}

// Saves a new city through the game's own save path: the slot file, its screenshot and the
// index entry in the settings file, as the quick-save button or the save window would.
int SaveIntoSlot(const state::GameData& ground, const std::string& mapName, const std::string& slot,
                 const std::optional<std::string>& dataDir) {
    if (!IsSlotArgument(slot)) return Fail("--slot: not a slot: " + engine::QuoteWord(slot) + " (Save1, Save2, ..., AutoSave or quick)");
    const fs::path dataFolder = dataDir ? fs::path(*dataDir) : engine::DefaultDataFolder();
    const fs::path settingsFile = dataFolder / state::kSettingsFileName;
    std::error_code error;
    const game::FileBytes settings = game::ReadWholeFile(settingsFile.string(), state::kMaxSettingsFileBytes);
    if (settings.fault != engine::FileFault::None && settings.fault != engine::FileFault::Missing) {
        return Fail("unreadable settings file: " + settings.error, kExitBadInput);
    }
    if (settings.fault == engine::FileFault::None) {
        const std::string reason = state::DecodeSettings(settings.data.view()).error;
        if (!reason.empty()) return Fail(settingsFile.string() + ": damaged settings file: " + reason, kExitBadInput);
    }

    Restorer restorer;
    restorer.KeepFolder(dataFolder);
    restorer.KeepFolder(dataFolder / state::kSaveFolderName);
    CommandNotices notices;
    HeadlessScreen screen;
    game::GameContext context{windows::WindowsParts()};
    context.Attach<game::GameNotices>(notices);
    context.Attach<game::ScreenCapture>(screen);
    game::GameManagerSetup setup;
    setup.dataFolder = dataFolder;
    setup.systemLanguage = std::string(game::SystemLanguageCode(engine::SystemLocaleFromEnvironment()));
    game::GameManager& manager = game::StartGameManager(context, setup);
    manager.OnSceneCreated("Author");

    manager.StartNewCity(*ground.mapData, 0);
    manager.PlayerGameData().CityName = NewCityName(manager.SysData().Language.view());
    screen.Show(*manager.PlayerGameData().mapData);

    if (slot == "quick") {
        manager.QuickSave();
    } else if (state::GetSaveBaseName(slot) == state::kAutoSaveBase) {
        // The game writes that slot through its automatic save.
        manager.SetSelectFileName(std::string(state::kAutoSaveBase));
        manager.AutoSave();
    } else {
        manager.SetSelectFileName(slot);
        manager.saveGame();
    }
    const std::string base = state::GetSaveBaseName(manager.SelectFileName());
    const fs::path saveFolder = manager.PlayerSaveDataPath();
    const fs::path saveFile = saveFolder / state::SaveFileName(base);
    const fs::path screenshot = saveFolder / state::ScreenshotFileName(base);
    if (!notices.failure) {
        for (const fs::path& file : {settingsFile, saveFile, saveFolder / state::LegacySaveFileName(base), screenshot}) {
            restorer.KeepFile(file);
        }
        // The day clock's pass, which takes the request up and writes it, then the screenshot.
        if (manager.TakeUpSaveRequest()) manager.WriteTakenSave();
        if (manager.ScreenshotPending()) {
            manager.PrepareScreenshot();
            manager.TakeScreenshot();
        }
    }
    if (notices.failure) {
        restorer.Restore();
        return Fail(*notices.failure);
    }

    const state::SaveIndexEntry* entry = manager.SysData().SaveDataDics->find(state::SaveFileName(base));
    nlohmann::json json;
    json["slot"] = base;
    json["written"] = saveFile.string();
    json["bytes"] = fs::file_size(saveFile, error);
    json["screenshot"] = screenshot.string();
    json["settings"] = settingsFile.string();
    json["index"] = entry ? SaveIndexEntryJson(*entry) : nlohmann::json();
    json["mapSize"] = manager.PlayerGameData().MapSize;
    json["tiles"] = manager.PlayerGameData().mapData->TileDataList->size();
    if (!mapName.empty()) json["map"] = mapName;
    std::cout << json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

// A new city written as a bare save file, outside any slot.
int SaveIntoFile(const state::GameData& city, const std::string& mapName, const std::string& out) {
    state::ByteBuffer file = state::EncodeSave(city);
    std::string error = game::WriteFileAtomically(out, file.view());
    if (!error.empty()) return Fail(error);
    nlohmann::json json;
    json["written"] = out;
    json["bytes"] = file.size();
    json["mapSize"] = city.MapSize;
    json["tiles"] = city.mapData->TileDataList->size();
    if (!mapName.empty()) json["map"] = mapName;
    std::cout << json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

// The ground of the new city: a blank (all-sea) map of the size, or a copy of the named map.
std::optional<int> PrepareGround(int size, const NewCityMapOptions& map, state::GameData& city) {
    if (!map.name.empty()) return StartCityOnMap(map, city);
    city.mapData->TileDataListInit(size);
    city.mapData->TileTypeCount();
    city.MapSize = size;
    return std::nullopt;
}
}  // namespace

// Writes a new city with every default on a blank map of the given size or on a named map.
std::function<int()> SetUpNewCity(CLI::App& sub) {
    auto size = std::make_shared<int>(0);
    auto slot = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto map = std::make_shared<NewCityMapOptions>();
    CLI::Option_group* ground = sub.add_option_group("ground", "What the city is built on");
    ground->add_option("--size", *size, "Map size index, 0 (smallest) to 4")->check(CLI::Range(0, 4));
    AddNewCityMapOptions(sub, *ground, *map);
    ground->require_option(1);
    CLI::Option_group* target = sub.add_option_group("target", "Where the city goes");
    target->add_option("--slot", *slot, "The save slot: Save1, Save2, ..., AutoSave (the automatic save), or quick for the first free one");
    CLI::Option* outOption = target->add_option("--out", *out, "A save file to write, outside the save folder");
    target->require_option(1);
    return [size, slot, out, outOption, map]() -> int {
        if (outOption->count() > 0) {
            if (auto refused = engine::CheckOutputPath("--out", *out)) return Fail(*refused);
        }
        state::GameData city;
        if (const std::optional<int> failed = PrepareGround(*size, *map, city)) return *failed;
        if (outOption->count() > 0) {
            // No settings go with a bare file: the language a first start takes, the locale's.
            city.CityName = NewCityName(game::SystemLanguageCode(engine::SystemLocaleFromEnvironment()));
            return SaveIntoFile(city, map->name, *out);
        }
        return SaveIntoSlot(city, map->name, *slot, map->dataDir.empty() ? std::nullopt : std::optional<std::string>(map->dataDir));
    };
}

}  // namespace veltrane::app
