/*
 * Registers the scenes a run can move between and loads the one it starts with. Most builders need
 * the game context, so each is wrapped in a function that takes the engine alone, adds optional
 * trace lines and, for the game scene, fills in hooks after the build. The game scene's own
 * builder also sets the hook that reports a built city. Registration and the sprite atlases come
 * first, and loading the named scene is the last step.
 */
#include "first_scene.h"

#include "click_test_scene.h"
#include "game_scene_input_hooks.h"
#include "ui_gallery_scene.h"

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_manager.h"
#include "startup/scene_names.h"
#include "startup/title_scenes.h"
#include "view/city_view.h"
#include "windows/game_scene_assembly.h"
#include "windows/map_edit_scene.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::app {

namespace {

using SceneBuild = std::function<void(engine::Engine&, game::GameContext&)>;

// Flushed at once, so that the line is out before whatever the run does next.
void TraceLine(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// `asked` is what the run asked of a built city (a city opened straight into play starts
// playing), kept from before the first load: each load sets the hook afresh from it, so a city
// loaded again in the same run is told once, not once more for every earlier load.
void BuildGameSceneWhole(engine::Engine& engine, game::GameContext& context, bool trace,
                         const std::function<void()>& asked) {
    windows::AssembleGameScene(engine, context);
    // The context is held by reference and must outlive the hook; the city is looked up when the
    // hook runs, so the line shows its state at that moment. A city without map data is traced
    // with an empty map name.
    context.Get<startup::GameSceneHooks>().Built = [asked, &context, trace] {
        if (asked) asked();
        if (!trace) return;
        const game::GameManager& manager = game::GameManagerOf(context);
        const state::GameData& city = game::CityOf(context);
        TraceLine("city built: map " + (city.mapData ? city.mapData->MapFileName.str() : std::string()) + ", slot " +
                  (manager.RunningCitySlot().empty() ? std::string("none") : manager.RunningCitySlot()) +
                  ", difficulty " + std::to_string(city.GameDifficulty) + ", " + (city.GamePause ? "paused" : "running"));
    };
}

// The game scene is not in this table because its builder also needs the trace option and the
// saved hook, known only when LoadFirstScene runs.
const std::array<std::pair<std::string_view, SceneBuild>, 7> kTitleScenes = {{
    {startup::kAuthorScene, startup::BuildAuthorScene},
    {startup::kTaptapScene, startup::BuildTaptapScene},
    {startup::kPrivacyScene, startup::BuildPrivacyScene},
    {startup::kCoverScene, startup::BuildCoverScene},
    {startup::kMapChooseScene, startup::BuildMapChooseScene},
    {startup::kMapEditScene, windows::BuildMapEditScene},
    {startup::kLoadingScene, startup::BuildLoadingScene},
}};

}  // namespace

// Narrower than what LoadFirstScene registers: a scene outside these three names is refused as a
// starting point even if the run can reach it later.
bool IsFirstScene(std::string_view name) {
    return name == kFirstScene || name == kClickTestScene || name == kUiGalleryScene;
}

void LoadFirstScene(engine::Engine& engine, game::GameContext& context, std::string_view name,
                    const SceneFlowOptions& options, const view::SpriteAtlases& atlases) {
    std::vector<std::pair<std::string_view, SceneBuild>> scenes(kTitleScenes.begin(), kTitleScenes.end());
    // Copied before any scene is loaded, because building the game scene overwrites this hook.
    const std::function<void()> asked = context.Get<startup::GameSceneHooks>().Built;
    scenes.emplace_back(startup::kGameScene, [trace = options.traceScenes, asked](engine::Engine& e, game::GameContext& c) {
        BuildGameSceneWhole(e, c, trace, asked);
    });
    for (const auto& [sceneName, build] : scenes) {
        const std::string traced(sceneName);
        // The builder, name and options are copied, since the registered function outlives this
        // loop and its vector. Only the context is a reference.
        engine.Scenes().Register(traced, [&context, build = build, traced, options](engine::Engine& e) {
            if (options.traceScenes) TraceLine("scene " + traced);
            build(e, context);
            if (traced == startup::kGameScene) {
                // With input tracing off, an empty function is passed in place of the tracer.
                FillGameSceneInputHooks(context, options.traceInput ? TraceLine : std::function<void(const std::string&)>{});
                if (options.traceScenes) {
                    // Done after the build, so that the wrapper goes around the callback present
                    // by then. That callback is kept in `shown` and still called, so tracing does
                    // not replace the loading bar's own update.
                    auto& bar = context.Get<startup::GameSceneHooks>().LoadingScreen.LoadingBarChange;
                    bar = [shown = bar](float progress, std::string_view text) {
                        // Adding a half rounds to the nearest percent: 0.426 gives 43.1, printed
                        // as 43%.
                        TraceLine("loading " + std::to_string(static_cast<int>(progress * 100 + 0.5f)) + "%");
                        if (shown) shown(progress, text);
                    };
                }
            }
        });
    }
    using MaintainersScene = std::pair<std::string_view, engine::SceneBuilder>;
    // These two builders take only the engine, so they are registered unwrapped and write no
    // "scene" trace line.
    for (const auto& [sceneName, builder] : {MaintainersScene{kClickTestScene, BuildClickTestScene},
                                             MaintainersScene{kUiGalleryScene, BuildUiGalleryScene}}) {
        // A builder already registered under the name is kept.
        if (!engine.Scenes().IsRegistered(sceneName)) engine.Scenes().Register(std::string(sceneName), builder);
    }
    // Installed before the load, so that the atlases are in place when the first scene is built.
    view::InstallSpriteAtlases(engine, atlases);
    engine.Scenes().LoadNow(name);
}

}  // namespace veltrane::app
