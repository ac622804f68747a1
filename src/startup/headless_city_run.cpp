#include "startup/headless_city_run.h"

#include "construction/simple_tile_tool.h"
#include "construction/ui_hooks.h"
#include "engine/scene_manager.h"
#include "game/game_manager.h"
#include "simulation/date_manager.h"
#include "simulation/date_tool.h"
#include "startup/asset_files.h"
#include "startup/game_scene_hooks.h"
#include "startup/load_map_manager.h"
#include "state/save_codec.h"

#include <cmath>

namespace veltrane::startup {
namespace {

constexpr std::string_view kGameScene = "GameScene";
// More frames than any day can take: a day at speed 1 waits 48 frames and a month end on the
// largest map adds 40.
constexpr int64_t kFramesPerDayCap = 1000;
constexpr int64_t kBuildFramesCap = 1000;

}  // namespace

// One game context with its game manager and its engine.
struct HeadlessCityRun::Playing {
    QuietServices services;
    game::GameContext context;
    // Play time counts from the first frame after the clock began its passes.
    bool counting = false;
    // Last, so that it goes first: the scene's components refer to the context and the manager.
    engine::Engine engine;
};

HeadlessCityRun::HeadlessCityRun(state::GameData city, bool resumeAtMonthStarts, game::PartList parts)
    : resumeAtMonthStarts_(resumeAtMonthStarts), parts_(std::move(parts)), playing_(Open(std::move(city))) {
    GameSceneSetup& scene = Setup();
    // Old saves are repaired against the built-in maps, read only when a repair asks for one.
    auto maps = std::make_shared<std::optional<LoadMapManager>>();
    scene.findMapTemplate = [this, maps](std::string_view name) -> MapTemplate {
        if (!*maps) {
            maps->emplace();
            StartupMapLoader(**maps, ReadAssetResource, {}, &Engine().Log()).Run();
        }
        return (*maps)->AllMapDataList.Find(name);
    };
}

HeadlessCityRun::~HeadlessCityRun() = default;

std::unique_ptr<HeadlessCityRun::Playing> HeadlessCityRun::Open(state::GameData city) {
    auto playing = std::make_unique<Playing>();
    playing->engine.Log().SetSink(logWriter_);
    game::GameManagerSetup setup;
    // A run leaves the disk alone: what it would write is dropped as if written, so that a save
    // asked for takes the day clock's frames it takes in the game (the screenshot's included).
    setup.writeFile = [](const std::filesystem::path&, std::span<const uint8_t>) -> std::optional<std::string> {
        return std::nullopt;
    };
    setup.diskless = true;
    setup.wallClock = [] { return state::DateTime{}; };
    setup.steadyClock = [] { return std::chrono::steady_clock::time_point{}; };
    game::GameContext& context = playing->context;
    parts_.InstallIn(context);
    playing->engine.SetHosted(&context);
    context.Attach<game::GameNotices>(playing->services);
    context.Attach<game::SceneLoader>(playing->services);
    context.Attach<game::ScreenCapture>(playing->services);
    game::GameManager& manager = game::StartGameManager(context, std::move(setup));
    manager.PlayerGameData() = std::move(city);

    context.Get<GameSceneSetup>().cityAlreadyOpen = true;
    context.Get<GameSceneSetup>().withInterface = false;
    // Without a map view the snapshots keep the tiles without their pictures.
    context.Get<construction::UiHooks>().RecordTimeMachine = [&context] {
        construction::SimpleTileTool::Record(game::CityOf(context), {}, context.Get<game::TraceSink>());
    };
    // No tutorial is shown here, so its gates stay shut unless the run installs the tutorial's.
    context.Get<construction::UiHooks>().AllowBuildCityHall = [] { return false; };
    context.Get<construction::UiHooks>().AllowBuildResearchLab = [] { return false; };
    context.Get<GameSceneHooks>().Built = [&manager] { manager.PlayerGameData().GamePause = false; };
    playing->engine.Scenes().Register(std::string(kGameScene), [this, &context, &manager](engine::Engine& engine) {
        if (alsoBuild_) alsoBuild_(engine, context);
        BuildGameScene(engine, context, manager);
    });
    return playing;
}

game::GameContext& HeadlessCityRun::Context() { return playing_->context; }
game::GameManager& HeadlessCityRun::Manager() { return game::GameManagerOf(playing_->context); }
engine::Engine& HeadlessCityRun::Engine() { return playing_->engine; }

void HeadlessCityRun::LogTo(engine::LogSink writer) {
    logWriter_ = std::move(writer);
    Engine().Log().SetSink(logWriter_);
}

void HeadlessCityRun::EveryContext(std::function<void(game::GameContext&)> prepare) {
    prepare_ = std::move(prepare);
    if (prepare_) prepare_(Context());
}

void HeadlessCityRun::Frame() {
    Playing& playing = *playing_;
    simulation::DateState& state = playing.context.Get<simulation::DateState>();
    // The frames a run stands at its limit while the passes finish are no play.
    const bool atLimit = state.AtRunLimit;
    playing.engine.RunFrame({}, kFrameStep);
    ++frames_;
    if (playing.counting && !atLimit) City().TotalPlayTime += static_cast<float>(kFrameStep);
    if (state.Started) playing.counting = true;
}

std::optional<std::pair<std::string, std::string>> HeadlessCityRun::Build() {
    Engine().Scenes().LoadNow(kGameScene);
    for (int64_t frame = 0; frame < kBuildFramesCap; ++frame) {
        const GameSceneResult& result = Context().Get<GameSceneResult>();
        if (result.failure) return result.failure;
        if (result.built) return std::nullopt;
        Frame();
    }
    return std::pair<std::string, std::string>{"", "the game scene was not built in " + std::to_string(kBuildFramesCap) + " frames"};
}

float HeadlessCityRun::NextMonthStart(float date) {
    float day = std::floor(date) + 1;
    while (simulation::DateTool::returnYMDInt(day)[1] == simulation::DateTool::returnYMDInt(day - 1)[1]) day += 1;
    return day;
}

bool HeadlessCityRun::RunUntil(float date, const std::function<void()>& afterFrame) {
    for (;;) {
        // Straight through or resumed, the run lets the passes finish their cycles at every
        // month start, so that what a save there holds is what the run goes on from.
        const float stop = std::min(date, NextMonthStart(City().Date));
        if (!RunToLimit(stop, afterFrame)) return false;
        if (City().Date >= date) return true;
        if (resumeAtMonthStarts_ && !Resume()) return false;
    }
}

bool HeadlessCityRun::RunToLimit(float date, const std::function<void()>& afterFrame) {
    simulation::DateState& state = Context().Get<simulation::DateState>();
    state.RunUntilDate = date;
    // The clock leaves the limit itself, at the top of its next day: the frame it does so is no
    // play yet, as the first frame of a resumed city's clock is none.
    const float days = std::max(date - City().Date, 0.0f);
    const int64_t cap = frames_ + kFramesPerDayCap * (static_cast<int64_t>(days) + 2);
    while (frames_ < cap) {
        Frame();
        if (afterFrame) afterFrame();
        if (state.AtRest()) return true;
    }
    return false;
}

bool HeadlessCityRun::Resume() {
    const state::ByteBuffer content = state::EncodeCity(City());
    state::Decoded<state::GameData> city = state::DecodeCity(content.view());
    if (!city) return false;
    const GameSceneSetup setup = Setup();
    playing_.reset();
    playing_ = Open(std::move(*city.record));
    Setup() = setup;
    if (prepare_) prepare_(Context());
    return !Build();
}

}  // namespace veltrane::startup
