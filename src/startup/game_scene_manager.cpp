/*
 * Opens a city for play and starts everything that runs on it, in a coroutine that reports to the
 * loading screen between steps. BuildGameScene installs the growth and economy services and
 * creates the scene's objects; Awake resets the shared flags and result and starts MyUpdate, which
 * gets its city from OpenCity. The steps build on each other: the repaired records feed the grid,
 * the grid feeds the range tables, and the built map is attached before the economy and
 * construction open. A failure is recorded in GameSceneResult and ends the routine before
 * GameSceneInit is set.
 */
#include "startup/game_scene_manager.h"

#include "construction/city_wiring.h"
#include "construction/crane_driver.h"
#include "economy/economy_city.h"
#include "economy/economy_services.h"
#include "economy/economy_wiring.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "game/trace.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "map/cover_range_tool.h"
#include "map/land_price_tool.h"
#include "map/map_objects.h"
#include "map/traffic_tool.h"
#include "simulation/city_services.h"
#include "simulation/date_manager.h"
#include "simulation/growth_passes.h"
#include "simulation/growth_wiring.h"
#include "simulation/pause_game.h"
#include "simulation/tourism_run.h"
#include "startup/asset_files.h"
#include "startup/game_scene_hooks.h"
#include "startup/load_map_manager.h"
#include "startup/map_template.h"
#include "tables/block_static_data.h"
#include "tables/data_repair_class.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace veltrane::startup {
namespace {

using map::CallHook;
using simulation::CityServices;
using state::GameSceneFlags;

constexpr std::string_view kLoadFailed = "存档无法读取";
constexpr std::string_view kRangeTableFailed = "地图范围数据无法读取";

// The default source of range tables when the setup names none. A resource that cannot be read is
// passed on as no value, which keeps it distinct from an empty one.
std::optional<std::vector<std::byte>> AssetRangeTable(const std::string& name) {
    std::optional<Bytes> bytes = ReadAssetResource(name);
    if (!bytes) return std::nullopt;
    std::vector<std::byte> out(bytes->size());
    std::memcpy(out.data(), bytes->data(), bytes->size());
    return out;
}

// What the repair of an opened city asks of the map: the traffic tool, the wealth ceiling and
// the map templates, each template read into a map record once.
class RepairServices final : public tables::CityRepairServices {
public:
    // The trace sink is held by reference and has to outlive this object; the lookup function is
    // owned.
    RepairServices(std::function<MapTemplate(std::string_view)> find, const game::TraceSink& trace)
        : find_(std::move(find)), trace_(trace) {}

    float TrafficCost(const state::GameData&, const state::TileData& tile) const override {
        return map::TrafficTool::CalTrafficCostMethod(tile, false, false);
    }
    std::string WealthLevelMax(const state::GameData& city, const state::TileData& tile) const override {
        return map::LandPriceTool::ReturnWealthLevelMAX(tile, city.Date);
    }
    // A name without a template is stored as null, so it too is looked up only once. The cache
    // keeps the returned record alive, so the pointer must not be used after this object is gone.
    const state::MapData* FindMapTemplate(std::string_view mapFileName) const override {
        auto read = read_.find(std::string(mapFileName));
        if (read != read_.end()) return read->second.get();
        const MapTemplate found = find_ ? find_(mapFileName) : nullptr;
        state::Ref<state::MapData> map = found ? MapDataFromFile(*found) : nullptr;
        return read_.emplace(std::string(mapFileName), map).first->second.get();
    }
    void Trace(std::string_view line) const override { trace_(line); }

private:
    std::function<MapTemplate(std::string_view)> find_;
    // Mutable because the const lookup above fills it on first use.
    mutable std::map<std::string, state::Ref<state::MapData>, std::less<>> read_;
    const game::TraceSink& trace_;
};

// The tile list as the grid sees it; nothing when two tiles share an id or a cell.
map::TileGridBuild GridOf(const state::MapData& map) {
    std::vector<map::GridTile> tiles;
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        // Empty entries are skipped, so the grid holds only tiles that exist.
        if (!tile) continue;
        const std::vector<int32_t> cell = tile->CorXY();
        tiles.push_back({tile->ID, {cell[0], cell[1]}});
    }
    return map::TileGrid::FromTiles(tiles);
}

}  // namespace

void GameSceneManager::LoadingBarChange(float progress, std::string_view LoadingTxt) {
    // The argument is a text key, translated here. The result stays in a local because the hook
    // receives only a view of it, and an empty key skips the translation and goes through as an
    // empty text.
    const std::string text = LoadingTxt.empty() ? std::string() : localisation::LanguageOf(context_).trans(LoadingTxt);
    CallHook(context_.Get<GameSceneHooks>().LoadingScreen.LoadingBarChange, progress, std::string_view(text));
}

void GameSceneManager::Awake() {
    GameSceneFlags& flags = context_.Get<GameSceneFlags>();
    flags.GameSceneAwake = true;
    flags.GameSceneInit = false;
    // The result of an earlier build is cleared so that it cannot be taken for the outcome of this
    // one.
    context_.Get<GameSceneResult>() = GameSceneResult{};
    GameSceneHooks& hooks = context_.Get<GameSceneHooks>();
    LoadingBarChange(0, CallHook(hooks.LoadingSceneManager.ReturnLoadingText));
    CallHook(hooks.LoadingScreen.ShowLoadingBg, true);
    // The routine starts last: it relies on GameSceneAwake being set and reports to the loading
    // screen shown just above.
    StartRoutine(MyUpdate());
}

void GameSceneManager::OnDestroy() {
    GameSceneFlags& flags = context_.Get<GameSceneFlags>();
    flags.GameSceneAwake = false;
    flags.GameSceneInit = false;
    // The attachment refers to the object that covers_ owns, so it is released first; the other
    // way round the context would hold a dangling part for a moment.
    coversAttached_.reset();
    covers_.reset();
    // The city this scene opened may be replaced once it is gone (the title drops it).
    economy::CloseCity(context_);
}

// Logs the failure, alerts the player, records it and asks for the title scene. It does not stop
// the caller, which has to return by itself. The reason is moved into the result only after the
// log and the alert have read it.
void GameSceneManager::Fail(std::string_view key, std::string reason) {
    Host().Log().Line("the game scene cannot be built: " + std::string(key) + ": " + reason);
    CallHook(context_.Get<GameSceneHooks>().EventManager.AddAlert, key, std::string_view(reason));
    context_.Get<GameSceneResult>().failure.emplace(std::string(key), std::move(reason));
    Host().Scenes().Load("Cover");
}

bool GameSceneManager::OpenCity() {
    const GameSceneSetup& setup = context_.Get<GameSceneSetup>();
    GameSceneHooks& hooks = context_.Get<GameSceneHooks>();
    const std::string newCityName = localisation::LanguageOf(context_).trans("新城市");
    // A save the player chose is loaded even where the run handed its first city over (the
    // title has dropped that one since).
    if (manager_.ConfirmLoadGame()) {
        // A save that cannot be read is the game manager's to report; it returns to the title.
        if (!manager_.LoadGame()) {
            context_.Get<GameSceneResult>().failure.emplace(std::string(kLoadFailed), "the save cannot be read");
            return false;
        }
    } else if (!setup.cityAlreadyOpen) {
        // A new city needs a chosen map; without one the build ends before the game manager is
        // asked to start anything.
        if (!setup.SelectedMapData) {
            Fail(kLoadFailed, "no map was chosen for the new city");
            return false;
        }
        manager_.StartNewCity(*MapDataFromFile(*setup.SelectedMapData), setup.currentDifficulty);
        state::GameData& city = manager_.PlayerGameData();
        city.CityName = newCityName;
        // The greeting goes out before the naming window, since its last line asks the player to
        // name the city.
        for (const char* line : {"你好！你就是我们的新市长吗？",
                                 "这里荒无人烟，很多人都不愿意来，但我一直认为这里潜力无穷，总有一天会成为一个举世闻名的大城市！",
                                 "首先，请你为我们的城市起一个响亮的名字吧！"}) {
            CallHook(hooks.EventManager.AddSecretarySay, std::string(line));
        }
        CallHook(hooks.EventManager.AddCityNameWindow);
    }
    state::GameData& city = manager_.PlayerGameData();
    // A loaded or already opened city can arrive without a name and then gets the same default as
    // a new one.
    if (city.CityName.empty()) city.CityName = newCityName;
    if (!city.mapData) {
        Fail(kLoadFailed, "the city has no map");
        return false;
    }
    // The services are installed only once the city is known to have a map. MyUpdate fetches them
    // right after this method returns true, so each path that returns false has to leave the
    // routine there.
    CityServices::Install(context_, city, manager_.SysData(), localisation::LanguageOf(context_).Texts(), setup.view);
    simulation::ResetRunningState(context_);
    return true;
}

// The routine keeps references to the city, its map and the services across its waits, so the game
// manager must not replace the city while it runs. Each failure path ends in co_return, which
// leaves GameSceneInit and built false.
engine::Routine GameSceneManager::MyUpdate() {
    GameSceneHooks& hooks = context_.Get<GameSceneHooks>();
    const GameSceneSetup& setup = context_.Get<GameSceneSetup>();
    CallHook(hooks.LoadingSceneManager.TranslateSceneTexts);
    CallHook(hooks.AudioManager.BgmStart);
    CallHook(hooks.WindowTool.ResetWindowList);
    if (!OpenCity()) co_return;
    state::GameData& city = manager_.PlayerGameData();
    state::MapData& map = *city.mapData;
    CityServices& services = CityServices::Of(context_);

    LoadingBarChange(0, "");
    co_await engine::WaitForSeconds{0.1};
    // This stretch of the bar runs on time alone: seven steps of 0.1 seconds take it from 0.1 to
    // 0.7 before the real work begins.
    for (int i = 1; i < 8; ++i) {
        LoadingBarChange(static_cast<float>(i) / 10.0f, "");
        co_await engine::WaitForSeconds{0.1};
    }

    // A lookup given in the setup takes precedence; otherwise names are searched in the context's
    // map registries.
    RepairServices repair(setup.findMapTemplate ? setup.findMapTemplate
                                                : [this](std::string_view name) {
                                                      return context_.Get<LoadMapManager>().AllMapDataList.Find(name);
                                                  },
                          context_.Get<game::TraceSink>());
    // The repair comes before the terrain count, the grid and the range tables, so that they all
    // read the repaired tiles.
    tables::DataRepairClass::RepariMethod(city, repair);
    manager_.StartPlayClock();
    if (!map.TileTypeCount()) {
        Fail(kLoadFailed, "a tile of the map has an unknown terrain");
        co_return;
    }
    map::TileGridBuild grid = GridOf(map);
    if (!grid.grid) {
        Fail(kLoadFailed, grid.error);
        co_return;
    }
    // The tables are loaded into the services' ranges against this map's size and grid, which is
    // why the grid has to exist first.
    const map::RangeTableLoad ranges = map::MapTilesLinkTool::LoadFile(
        services.Ranges(), map.Size, *grid.grid, setup.rangeTables ? setup.rangeTables : AssetRangeTable);
    if (ranges.ok) {
        game::Trace(context_, ranges.message);
    } else {
        Host().Log().Line(ranges.message);
        Fail(kRangeTableFailed, ranges.message);
        co_return;
    }
    LoadingBarChange(0.81f, "");
    // Giving up one frame after a report lets the screen draw the new value before the next step
    // holds the thread.
    co_await engine::NextFrame{};

    CallHook(hooks.MapFatherNodeClass.GeneraGridMap, map);
    CallHook(hooks.UIClass.DisplayGrid);
    game::Trace(context_, "GeneraQuickData开始生成快捷引用");
    if (!map.GeneraQuickData()) {
        Fail(kLoadFailed, "two tiles of the map share a cell or an id");
        co_return;
    }
    LoadingBarChange(0.82f, "");
    co_await engine::NextFrame{};

    CallHook(hooks.UIClass.ChangeButtonColor);
    tables::BlockStaticData::GeneraList(context_.Get<tables::BlockRegistry>());
    localisation::GuihuaEffectData::GeneraEffectData(context_);
    localisation::FacilitiesEffectData::GeneraEffectData(context_);
    LoadingBarChange(0.90f, "");
    co_await engine::NextFrame{};

    // A failed build returns no map and puts its reason in error, so the map may be dereferenced
    // only after the check below.
    map::CityMapBuild built = map::GeneraMapByMapData(map, map::SceneKind::Game,
                                                      context_.Get<GameSceneFlags>().GameSceneAwake, services.View());
    if (!built.map) {
        Fail(kLoadFailed, built.error);
        co_return;
    }
    LoadingBarChange(0.95f, "");
    co_await engine::NextFrame{};

    CallHook(hooks.WatchModeFatherNodeClass.CopyRealMap);
    LoadingBarChange(0.96f, "");
    co_await engine::NextFrame{};

    // Ownership of the built map passes to the services here, so built.map must not be read
    // afterwards.
    services.AttachMap(std::move(*built.map));
    LoadingBarChange(0.97f, "");
    co_await engine::NextFrame{};

    // The research and shop records are rebuilt from the tables, keeping the saved progress.
    economy::OpenCity(context_, city, manager_.SysData());
    construction::OpenCity(context_);
    CallHook(hooks.WindowTool.RemoveNavigators);
    // Every layer has filled its hooks by now; a city that would run with one missing is not opened.
    if (std::optional<std::string> unset = context_.FirstUnsetHook(context_.Get<GameSceneSetup>().withInterface)) {
        // The name of the first missing hook goes into the reason, which tells the maintainer
        // which layer did not fill its part.
        Fail(kLoadFailed, "the hook " + *unset + " is not set");
        co_return;
    }
    LoadingBarChange(0.98f, "");
    co_await engine::NextFrame{};

    services.Effects().UpdateAllEffect();
    services.Paths().ServeStationsOfAnOpenedCity();
    LoadingBarChange(0.99f, "");
    co_await engine::NextFrame{};

    // Every city opens paused, whatever its save says.
    city.GamePause = false;
    // The flag is cleared first so that PauseGame starts from a running city, even for a save made
    // while paused.
    simulation::PauseGame(context_, city);
    city.ClearListOneTimeEventData();
    CallHook(hooks.CityLevelWindow.RecordPassLevel);
    CallHook(hooks.WindowTool.CacheWindow);
    map::CoverRangeTool::InitCoverRange(city, services.Ranges());
    covers_ = std::make_unique<map::CoverRangeRecalculation>(services.Ranges());
    // The object is created before it is attached because the attachment takes a reference to it.
    // Both live until OnDestroy.
    coversAttached_.emplace(context_, *covers_);
    CallHook(hooks.UIClass.ShowCityName, city.CityName.view());
    CallHook(context_.Get<simulation::GrowthPasses>().SatisfactionManager.UpdateBuildIngUnlockState);
    if (setup.isMobile) CallHook(hooks.UIClass.MarkUIMarginChanged);
    LoadingBarChange(1.0f, "");
    co_await engine::NextFrame{};

    CallHook(hooks.LoadingScreen.ShowLoadingBg, false);
    // This is set only after the last step has finished, so whatever waits on it sees a complete
    // city.
    context_.Get<GameSceneFlags>().GameSceneInit = true;
    context_.Get<GameSceneResult>().built = true;
    state::SystemData& settings = manager_.SysData();
    // The flag is saved only on the first visit to the tutorial map; once it is set, the settings
    // are not written again here.
    if (!settings.HaveEnterTutorial && CallHook(hooks.TutorialManager.ReturnIsTutorialMap)) {
        game::Trace(context_, "当前地图是教学地图，标记为已进入");
        settings.HaveEnterTutorial = true;
        manager_.saveSystemData();
    }
    // Called last, so a listener already finds the flag and the result set.
    CallHook(hooks.Built);
}

// The hooks and components created here keep references to the context and the manager, so both
// have to outlive the scene. The economy is installed before its hooks are filled, since the hooks
// belong to its services.
void BuildGameScene(engine::Engine& engine, game::GameContext& context, game::GameManager& manager) {
    simulation::InstallGrowth(context);
    economy::InstallEconomy(context);
    economy::EconomyHooks& economy = context.Get<economy::EconomyServices>().hooks;
    economy.saveSettings = [&manager] { manager.saveSystemData(); };
    economy.secretarySays = [&context](std::string_view text) {
        // The view is copied into a string of its own because this hook is handed a string, not a
        // view.
        CallHook(context.Get<GameSceneHooks>().EventManager.AddSecretarySay, std::string(text));
    };
    engine.CreateObject("GameSceneManager").AddComponent<GameSceneManager>(context, manager);
    engine.CreateObject("DateManager").AddComponent<simulation::DateManager>(context, manager);
    engine.CreateObject("Tadiao").AddComponent<construction::CraneDriver>(context);
    engine.CreateObject("GuanguangManager").AddComponent<simulation::TourismRun>(context);
}

}  // namespace veltrane::startup
