/*
 * Holds the logic behind choosing a map for a new city. The filters turn the size registries into
 * a list of lines, and the selection is kept in a shared state by name, index and map. Confirming
 * the choice either starts the tutorial map at once or asks for the difficulty window. Starting a
 * city copies the chosen map and the difficulty into the game scene's setup and then requests the
 * loading scene.
 */
#include "startup/map_choose.h"

#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/game_services.h"
#include "game/trace.h"
#include "startup/difficulty_window.h"
#include "startup/game_scene_manager.h"
#include "startup/load_map_manager.h"
#include "startup/scene_names.h"
#include "tables/game_constants.h"

namespace veltrane::startup {

std::int32_t MapSizeTileCount(std::int32_t size) {
    // Keeps the index inside the size tables. Each side counts one less than its table entry, so
    // entries of 11 and 21 would give 10 * 20 = 200 tiles.
    if (size < 0 || size > 4) return 0;
    return (kXMapSize[size] - 1) * (kYMapSize[size] - 1);
}

std::string_view ReturnStrMapSize(std::int32_t size) {
    switch (size) {
        case 2: return "中";
        case 3: return "大";
        case 4: return "巨大";
        default: return "小";
    }
}

// Lines come in the order mid, large, huge. Even "All" reads just these three lists, so a map of
// another size gets no line, and an unknown size filter gives an empty result.
std::vector<MapChooseLine> MapChooseLines(const LoadMapManager& maps, std::string_view sizeFilter,
                                          std::string_view belongFilter) {
    std::vector<const MapDictionary*> lists;
    if (sizeFilter == "Mid" || sizeFilter == "All") lists.push_back(&maps.MidMapDataList);
    if (sizeFilter == "Large" || sizeFilter == "All") lists.push_back(&maps.LargeMapDataList);
    if (sizeFilter == "Huge" || sizeFilter == "All") lists.push_back(&maps.HugeMapDataList);
    std::vector<MapChooseLine> lines;
    for (const MapDictionary* list : lists) {
        for (const auto& [fileName, map] : *list) {
            // The owner filter is a plain substring test on the file name: "Player" keeps
            // "Player_Map2" and drops "System_Map1".
            if (belongFilter != "All" && fileName.find(belongFilter) == std::string::npos) continue;
            lines.push_back({fileName, map});
        }
    }
    return lines;
}

int InitialSelection(const MapChooseState& state, const std::vector<MapChooseLine>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].fileName == state.SelectFileName) return static_cast<int>(i);
    }
    // The first line is the default only in the cleared state that a filter switch leaves. A
    // remembered name that the filters now hide gives -1 instead of jumping to another map.
    if (state.SelectFileName.empty() && state.SelectIndex == 0 && !lines.empty()) return 0;
    return -1;
}

void SelectLine(MapChooseState& state, const std::vector<MapChooseLine>& lines, int index) {
    // An index outside the list leaves the whole selection as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return;
    const MapChooseLine& line = lines[static_cast<std::size_t>(index)];
    state.SelectedMapData = line.map;
    // Stores the first line with this file name, which can come before `index` if a name occurs
    // twice.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].fileName == line.fileName) {
            state.SelectIndex = static_cast<std::int32_t>(i);
            break;
        }
    }
    state.SelectFileName = line.fileName;
}

namespace {
// An empty name with index 0 is the state in which InitialSelection picks the first line.
// SelectedMapData is left alone here.
void ClertAll(MapChooseState& state) {
    state.SelectFileName.clear();
    state.SelectIndex = 0;
}
}  // namespace

void SwitchMapSize(MapChooseState& state, std::string name) {
    state.MapSizeSelect = std::move(name);
    ClertAll(state);
}

void SwitchMapBelong(MapChooseState& state, std::string name) {
    state.MapBelongSelect = std::move(name);
    ClertAll(state);
}

// Wraps at both ends: with 5 lines, up from 0 gives 4 and down from 4 gives 0. From -1, up gives
// the last line and down the first. Up wins when both are pressed, and -1 means there is no move.
int ArrowStep(int index, int count, bool up, bool down) {
    if (count <= 0) return -1;
    if (up) return index <= 0 ? count - 1 : index - 1;
    if (down) return index >= count - 1 ? 0 : index + 1;
    return -1;
}

std::vector<std::pair<std::string, std::string>> MapFacts(const map::MapFile& map,
                                                          const std::function<std::string(std::string_view)>& translate) {
    // The labels are returned as untranslated keys; of the values, only the size goes through
    // `translate`.
    return {
        {"地图规模", translate(ReturnStrMapSize(map.size))},
        {"总地块", std::to_string(map.tiles.size())},
        {"平原", std::to_string(map.plantCount)},
        {"山地", std::to_string(map.mountainCount)},
        {"海洋", std::to_string(map.seaCount)},
        {"石油", std::to_string(map.oilCount)},
        {"铁", std::to_string(map.ironCount)},
        {"硅", std::to_string(map.siliconCount)},
    };
}

ChooseMapResult ChooseMap(game::GameContext& context) {
    const MapChooseState& choice = context.Get<MapChooseState>();
    game::Trace(context, "选择地图" + choice.SelectFileName);
    if (!choice.SelectedMapData) return ChooseMapResult::Nothing;
    if (choice.SelectFileName == "System_Map1" && !game::SettingsOf(context).HaveEnterTutorial) {
        // This path opens no difficulty window, so the window's state is set here to match the
        // difficulty the city starts with.
        context.Get<DifficultyWindowState>().currentDifficulty = tables::kDifficultyEasy;
        StartNewCityOnChosenMap(context, tables::kDifficultyEasy);
        return ChooseMapResult::Loading;
    }
    return ChooseMapResult::DifficultyWindow;
}

void StartNewCityOnChosenMap(game::GameContext& context, std::int32_t difficulty) {
    // The setup and the manager's fields are written before the scene change is requested, so the
    // new scene finds them ready. Clearing cityAlreadyOpen matters because the setup lives in the
    // context and could still hold an earlier value.
    GameSceneSetup& setup = context.Get<GameSceneSetup>();
    setup.SelectedMapData = context.Get<MapChooseState>().SelectedMapData;
    setup.currentDifficulty = difficulty;
    setup.cityAlreadyOpen = false;
    game::GameManager& manager = game::GameManagerOf(context);
    manager.SetSelectFileName("");
    manager.SetConfirmLoadGame(false);
    context.Get<game::SceneLoader>().LoadScene(kLoadingScene);
}

}  // namespace veltrane::startup
