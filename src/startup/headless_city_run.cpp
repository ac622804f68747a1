#include "startup/headless_city_run.h"

#include "engine/scene_manager.h"
#include "simulation/date_manager.h"
#include "startup/asset_files.h"
#include "startup/game_scene_hooks.h"
#include "startup/load_map_manager.h"

namespace veltrane::startup {
namespace {

constexpr std::string_view kGameScene = "GameScene";
// More frames than any day can take: a day at speed 1 waits 48 frames and a month end on the
// largest map adds 40.
constexpr int64_t kFramesPerDayCap = 1000;
constexpr int64_t kBuildFramesCap = 1000;

}  // namespace

HeadlessCityRun::HeadlessCityRun(state::GameData city) {
    state::GameManagerSetup setup;
    // A run leaves the disk alone: nothing it could write reaches a file.
    setup.writeFile = [](const std::filesystem::path& path, std::span<const uint8_t>) -> std::optional<std::string> {
        return "a headless run writes no file: " + path.string();
    };
    setup.wallClock = [] { return state::DateTime{}; };
    setup.steadyClock = [] { return std::chrono::steady_clock::time_point{}; };
    engine_.SetHosted(&context_);
    context_.Attach<state::GameNotices>(services_);
    context_.Attach<state::SceneLoader>(services_);
    context_.Attach<state::ScreenCapture>(services_);
    state::StartGameManager(context_, std::move(setup)).PlayerGameData() = std::move(city);

    GameSceneSetup& scene = context_.Get<GameSceneSetup>();
    scene.cityAlreadyOpen = true;
    // Old saves are repaired against the built-in maps, read only when a repair asks for one.
    auto maps = std::make_shared<std::optional<LoadMapManager>>();
    scene.findMapTemplate = [maps](std::string_view name) -> MapTemplate {
        if (!*maps) {
            maps->emplace();
            StartupMapLoader(**maps, ReadAssetResource, {}).Run();
        }
        return (*maps)->AllMapDataList.Find(name);
    };
    context_.Get<GameSceneHooks>().Built = [this] { City().GamePause = false; };
    engine_.Scenes().Register(std::string(kGameScene), [this](engine::Engine& engine) {
        BuildGameScene(engine, context_, Manager());
    });
}

void HeadlessCityRun::Frame() {
    engine_.RunFrame({}, kFrameStep);
    ++frames_;
    if (counting_) City().TotalPlayTime += static_cast<float>(kFrameStep);
    if (context_.Get<simulation::DateState>().Started) counting_ = true;
}

std::optional<std::pair<std::string, std::string>> HeadlessCityRun::Build() {
    engine_.Scenes().LoadNow(kGameScene);
    for (int64_t frame = 0; frame < kBuildFramesCap; ++frame) {
        const GameSceneResult& result = context_.Get<GameSceneResult>();
        if (result.failure) return result.failure;
        if (result.built) return std::nullopt;
        Frame();
    }
    return std::pair<std::string, std::string>{"", "the game scene was not built in " + std::to_string(kBuildFramesCap) + " frames"};
}

bool HeadlessCityRun::RunUntil(float date, const std::function<void()>& afterFrame) {
    simulation::DateState& state = context_.Get<simulation::DateState>();
    state.RunUntilDate = date;
    state.AtRunLimit = false;
    const float days = std::max(date - City().Date, 0.0f);
    const int64_t cap = frames_ + kFramesPerDayCap * (static_cast<int64_t>(days) + 2);
    while (frames_ < cap) {
        Frame();
        if (afterFrame) afterFrame();
        if (state.AtRunLimit) return true;
    }
    return false;
}

}  // namespace veltrane::startup
