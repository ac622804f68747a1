#include "startup/game_scene_input.h"
#include "state/game_data.h"
#include "worst_city_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace veltrane;

constexpr double kFrameBudgetMs = 33;

double Heaviest(const std::vector<double>& frames) {
    return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
}
double Over(const std::vector<double>& frames, double budget) {
    return static_cast<double>(std::count_if(frames.begin(), frames.end(), [&](double ms) { return ms > budget; }));
}

// The game scene's build behind its loading screen: the heaviest frame, the frames over the
// budget, and of those the ones whose bar showed what the frame before showed (a bar standing
// still behind a long frame).
void BM_WorstCityLoadingFrames(benchmark::State& state) {
    double heaviest = 0, over = 0, stuck = 0, count = 0;
    for (auto _ : state) {
        bench::WorstCityScene scene;
        const std::vector<bench::WorstCityScene::LoadingFrame> frames = scene.Load();
        std::vector<double> times;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            times.push_back(frames[i].ms);
            if (frames[i].ms > kFrameBudgetMs && (i == 0 || frames[i].bar == frames[i - 1].bar)) ++stuck;
        }
        heaviest = std::max(heaviest, Heaviest(times));
        over += Over(times, kFrameBudgetMs);
        count += static_cast<double>(frames.size());
        state.SetIterationTime(Heaviest(times) / 1e3);
    }
    state.counters["heaviest_frame_ms"] = heaviest;
    state.counters["frames"] = count / static_cast<double>(state.iterations());
    state.counters["over_33ms"] = over / static_cast<double>(state.iterations());
    state.counters["over_33ms_bar_still"] = stuck / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorstCityLoadingFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The first day played at speed 5 after the build: every zone's level changes at once and the
// education pass unlinks every home, the map drawn in the same frames; and the second day, whose
// education pass matches every home to its schools again.
void BM_WorstCityFirstDayFrames(benchmark::State& state) {
    double heaviest = 0, over = 0, second = 0;
    for (auto _ : state) {
        bench::WorstCityScene scene;
        scene.LoadAndPlay();
        const std::vector<double> frames = scene.PlayUntil(scene.City().Date + 1);
        heaviest = std::max(heaviest, Heaviest(frames));
        over += Over(frames, kFrameBudgetMs);
        second = std::max(second, Heaviest(scene.PlayUntil(scene.City().Date + 1)));
        state.SetIterationTime(Heaviest(frames) / 1e3);
    }
    state.counters["heaviest_frame_ms"] = heaviest;
    state.counters["over_33ms"] = over / static_cast<double>(state.iterations());
    state.counters["second_day_heaviest_ms"] = second;
}
BENCHMARK(BM_WorstCityFirstDayFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// A window or a view opened on the city once its first day is over: the frame it opens in, the
// three after it, and the heaviest of the two seconds that follow.
void OpeningFrames(benchmark::State& state, const std::function<void(bench::WorstCityScene&)>& open) {
    double opening = 0, next = 0, heaviest = 0;
    for (auto _ : state) {
        bench::WorstCityScene scene;
        scene.LoadAndPlay();
        scene.PlayUntil(scene.City().Date + 1);
        scene.Frames(30);
        open(scene);
        const std::vector<double> frames = scene.Frames(124);
        opening = std::max(opening, frames[0]);
        next = std::max(next, std::max({frames[1], frames[2], frames[3]}));
        heaviest = std::max(heaviest, Heaviest(frames));
        state.SetIterationTime(Heaviest(frames) / 1e3);
    }
    state.counters["opening_frame_ms"] = opening;
    state.counters["next_three_ms"] = next;
    state.counters["heaviest_frame_ms"] = heaviest;
}

// The tile window opened on a tile in the middle of the map, as a click on it opens it.
void BM_WorstCityTileWindowOpening(benchmark::State& state) {
    OpeningFrames(state, [](bench::WorstCityScene& scene) {
        const auto& tiles = *scene.City().mapData->TileDataList;
        scene.Context().Get<startup::GameSceneInputHooks>().ShowGridWindow(*tiles[tiles.size() / 2]);
    });
}
BENCHMARK(BM_WorstCityTileWindowOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The land-price view switched on, as the key J switches it.
void BM_WorstCityLandPriceViewOpening(benchmark::State& state) {
    OpeningFrames(state, [](bench::WorstCityScene& scene) {
        scene.Context().Get<startup::GameSceneInputHooks>().SwitchDisplayLayerInfo("LandPrice");
    });
}
BENCHMARK(BM_WorstCityLandPriceViewOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
