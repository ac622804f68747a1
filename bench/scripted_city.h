#pragma once

// A city on a built-in map with the map services the game scene builds, driven by a command file
// through the construction verbs. Shared by the construction benchmarks and the test that the
// benchmark city's command file applies.

#include "construction/city_wiring.h"
#include "construction/construction_verbs.h"
#include "construction/worksite.h"
#include "economy/economy_city.h"
#include "map/map_objects.h"
#include "map/range_table.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "state/command.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace veltrane::scripted {

class ScriptedCity {
public:
    // The city on `assets`/SystemMaps/`name`, or null with `error` set when the map or its range
    // table cannot be read.
    static std::unique_ptr<ScriptedCity> OnSystemMap(const std::filesystem::path& assets, const std::string& name,
                                                     std::string& error) {
        const startup::MapLoad load = startup::MapIOManager::LoadMapFile(assets / "SystemMaps" / name);
        if (!load.map) {
            error = name + ": " + load.error;
            return nullptr;
        }
        auto made = std::unique_ptr<ScriptedCity>(new ScriptedCity());
        made->city.mapData = startup::MapDataFromFile(*load.map);
        made->city.MapSize = made->city.mapData->Size;
        made->city.mapData->GeneraQuickData();
        map::CityMapBuild built = map::GeneraMapByMapData(*made->city.mapData, map::SceneKind::Game, true, made->view);
        if (!built.map) {
            error = name + ": " + built.error;
            return nullptr;
        }
        made->grid = std::make_unique<map::CityMap>(std::move(*built.map));
        std::ifstream in(assets / map::RangeTableResourceName(made->city.MapSize), std::ios::binary);
        const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::byte> bytes(chars.size());
        for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
        map::RangeTableParse ranges = map::ParseRangeTable(bytes, static_cast<int32_t>(made->grid->TileCount()));
        if (!ranges.table) {
            error = name + " range table: " + ranges.error;
            return nullptr;
        }
        made->ranges.Install(std::make_shared<const map::RangeTable>(std::move(*ranges.table)), {made->city.MapSize});
        made->records = std::make_unique<map::TileRecordTool>(*made->grid);
        made->paths = std::make_unique<map::PathTool>(*made->grid, made->city, made->ranges, made->view, *made->records);
        for (const auto& tile : *made->city.mapData->TileDataList) {
            made->city.ChangeBlockTypeRecordDict(tile->BlockType.view(), tile->ID, true);
        }
        made->context.Emplace<construction::CityParts>(construction::CityParts{
            &made->city, &made->settings, made->grid.get(), &made->ranges, made->records.get(), made->paths.get(), &made->view, {}});
        economy::OpenCity(made->context, made->city, made->settings);
        construction::InstallCityServices(made->context);
        construction::RegisterConstructionVerbs(made->verbs);
        return made;
    }

    // Runs every line of the command file ("day D VERB ARGS"; blank lines and # comments
    // skipped) in order, whatever its day. What went wrong, one entry a line: the lines that
    // are no command, and the commands that were refused with their text keys.
    std::vector<std::string> RunCommandFile(const std::filesystem::path& file) {
        std::vector<std::string> problems;
        std::ifstream in(file);
        if (!in) return {file.string() + ": cannot be read"};
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string text = line.substr(0, line.find('#'));
            std::istringstream words_in(text);
            std::vector<std::string> words;
            for (std::string word; words_in >> word;) words.push_back(word);
            if (words.empty()) continue;
            if (words.size() < 3 || words[0] != "day") {
                problems.push_back(std::to_string(number) + ": expected day D VERB ARGS");
                continue;
            }
            state::CommandParse parsed = verbs.Parse(std::span(words).subspan(2));
            if (auto* reason = std::get_if<std::string>(&parsed)) {
                problems.push_back(std::to_string(number) + ": " + *reason);
                continue;
            }
            state::Command& command = *std::get<std::unique_ptr<state::Command>>(parsed);
            if (const std::optional<state::Refusal> refusal = state::RunCommand(context, command)) {
                problems.push_back(std::to_string(number) + ": " + command.Describe() + " refused: " + refusal->alertKey + " (" +
                                   refusal->detail + ")");
            }
        }
        return problems;
    }

    construction::Worksite Site() { return *construction::Worksite::Open(context); }

    state::GameData city;
    state::SystemData settings;
    map::MapView view;
    map::EffectRangeIDData ranges;
    std::unique_ptr<map::CityMap> grid;
    std::unique_ptr<map::TileRecordTool> records;
    std::unique_ptr<map::PathTool> paths;
    state::GameContext context;
    state::CommandVerbs verbs;

private:
    ScriptedCity() = default;
};

}  // namespace veltrane::scripted
