// The platform's costs: a headless run of the game loop, and the software drawing of a busy frame
// that every headless screenshot pays.
#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "engine/object.h"
#include "engine/png.h"
#include "engine/scene_manager.h"

#include <benchmark/benchmark.h>

namespace veltrane::engine {
namespace {

// Ten seconds of game at 60 frames a second, as `veltrane --headless --frames 600 --fixed-step` runs.
void BM_HeadlessSixHundredFrames(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        engine.Scenes().Register("Author", [](Engine& e) { e.CreateObject("Main Camera").AddComponent<Camera>(); });
        engine.Scenes().LoadNow("Author");
        auto backend = CreateHeadlessBackend();
        HostOptions options;
        options.frames = 600;
        Host host(*backend, engine, nullptr, options);
        benchmark::DoNotOptimize(host.Run());
    }
}
BENCHMARK(BM_HeadlessSixHundredFrames)->Unit(benchmark::kMillisecond);

DrawList BusyFrame(const Sprite& sprite) {
    DrawList frame;
    frame.screenSize = kDefaultScreenSize;
    for (int i = 0; i < 3000; ++i) {
        float x = float((i * 37) % 1280);
        float y = float((i * 53) % 720);
        frame.items.push_back({&sprite, {x, y, 64, 32}, {1, 1, 1, i % 3 ? 1.0f : 0.5f}, 0, i % 2 == 0});
    }
    return frame;
}

// A map screen's worth of tiles drawn in software and read back.
void BM_HeadlessCaptureOfThreeThousandSprites(benchmark::State& state) {
    auto image = std::make_shared<Image>(64, 32, PackRGBA(90, 160, 80));
    Sprite sprite{"Tile", image, {0, 0, 64, 32}};
    auto backend = CreateHeadlessBackend();
    backend->Present(BusyFrame(sprite));
    for (auto _ : state) benchmark::DoNotOptimize(backend->Capture());
}
BENCHMARK(BM_HeadlessCaptureOfThreeThousandSprites)->Unit(benchmark::kMillisecond);

void BM_EncodeScreenshotPng(benchmark::State& state) {
    auto image = std::make_shared<Image>(64, 32, PackRGBA(90, 160, 80));
    Sprite sprite{"Tile", image, {0, 0, 64, 32}};
    auto backend = CreateHeadlessBackend();
    backend->Present(BusyFrame(sprite));
    auto shot = *backend->Capture();
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(shot));
}
BENCHMARK(BM_EncodeScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrane::engine
