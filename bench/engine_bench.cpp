#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace veltrane::engine {
namespace {

constexpr int kObjects = 10000;

// The smallest useful Update: it moves its object a little.
class Drifter : public Component {
public:
    void Update() override {
        const Vec2 p = Owner().LocalPosition();
        Owner().SetLocalPosition({p.x + 0.001f, p.y});
    }
};

void BM_FrameOf10000UpdatingObjects(benchmark::State& state) {
    Engine engine;
    Object& world = engine.CreateObject("World");
    for (int i = 0; i < kObjects; ++i) engine.CreateObject("Drifter", &world).AddComponent<Drifter>();
    engine.RunFrame({}, 1.0 / 60);  // every Start done
    for (auto _ : state) engine.RunFrame({}, 1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetLabel("objects");
}
BENCHMARK(BM_FrameOf10000UpdatingObjects);

// A 100 x 100 grid of one-unit sprites in several layers; the camera sees about a tenth of it.
void BM_DrawListOf10000SpritesATenthVisible(benchmark::State& state) {
    Engine engine;
    engine.SetScreenSize({1280, 720});
    engine.Layers().SetOrder({"Map", "Default", "Building"});
    engine.Sprites().Add(Sprite{"Tile", std::make_shared<Image>(100, 100), {0, 0, 100, 100}, {0.5f, 0.5f}, 100});
    Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetLocalPosition({50, 50});
    // Height h and width 16h/9 covering 1,000 of the 10,000 square units.
    camera.AddComponent<Camera>().SetOrthographicSize(11.86f);
    Object& map = engine.CreateObject("Map");
    const char* layers[] = {"Map", "Default", "Building"};
    for (int i = 0; i < kObjects; ++i) {
        Object& tile = engine.CreateObject("Tile", &map);
        tile.SetLocalPosition({float(i % 100), float(i / 100)});
        auto& r = tile.AddComponent<SpriteRenderer>();
        r.SetSprite("Tile");
        r.SetSortingLayer(layers[i % 3]);
        r.SetSortingOrder(i % 7);
    }
    DrawList list;
    engine.BuildDrawList(list);
    for (auto _ : state) {
        engine.BuildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["visible"] = double(list.items.size());
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetLabel("sprites");
}
BENCHMARK(BM_DrawListOf10000SpritesATenthVisible);

}  // namespace
}  // namespace veltrane::engine
