#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/pointer_system.h"
#include "engine/sprite_renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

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

// A big city's frame: 12,000 objects, each with an updating component.
constexpr int kCityObjects = 12000;

struct CityFrame {
    Engine engine;
    Object* world = nullptr;

    explicit CityFrame(int objects = kCityObjects) {
        engine.SetScreenSize({1280, 720});
        Object& camera = engine.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.SetLocalPosition({20, 18});
        camera.AddComponent<Camera>().SetOrthographicSize(20);
        world = &engine.CreateObject("World");
        for (int i = 0; i < objects; ++i) AddDrifter();
        engine.RunFrame({}, 1.0 / 60);
    }
    Object& AddDrifter() {
        Object& o = engine.CreateObject("Drifter", world);
        o.AddComponent<Drifter>();
        return o;
    }
    // The tiles of `maps` size-4 maps side by side (95 columns, 25 rows each; odd columns half a
    // row lower), each with a six-sided collider. The camera sees the first.
    void AddTileColliders(int maps = 1) {
        for (int i = 0; i < maps; ++i) AddMap(float(i) * 41);
        engine.RunFrame({}, 1.0 / 60);
    }
    void AddMap(float left) {
        Object& map = engine.CreateObject("Map");
        map.SetLocalPosition({left, 0});
        const std::vector<Vec2> outline = {{-0.57f, 0}, {-0.29f, 0.75f}, {0.29f, 0.75f},
                                           {0.57f, 0},  {0.29f, -0.75f}, {-0.29f, -0.75f}};
        for (int column = 0; column < 95; ++column) {
            for (int row = 0; row < 25; ++row) {
                Object& tile = engine.CreateObject("Tile", &map);
                tile.SetTag("Tile");
                tile.SetLocalPosition({0.43f * float(column), 1.5f * float(row) - (column % 2 ? 0.75f : 0.0f)});
                tile.AddComponent<PolygonCollider2D>().SetPoints(outline);
            }
        }
    }
};

void BM_FrameOf12000Objects(benchmark::State& state) {
    CityFrame city;
    for (auto _ : state) city.engine.RunFrame({}, 1.0 / 60);
    state.SetLabel("idle: nothing made or destroyed, no pointer");
}
BENCHMARK(BM_FrameOf12000Objects);

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

// Times `frame`, and after each run the idle frame of `idle`, so that both are measured under the
// same load of the machine; reports the median idle frame and how much more `frame` costs.
template <class F>
void AgainstIdle(benchmark::State& state, Engine& idle, F&& frame) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> framed;
    std::vector<double> idled;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        frame();
        const Clock::time_point middle = Clock::now();
        idle.RunFrame({}, 1.0 / 60);
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        framed.push_back(Microseconds(middle - start));
        idled.push_back(Microseconds(end - middle));
    }
    const double idleMedian = Median(idled);
    state.counters["idle_us"] = idleMedian;
    state.counters["over_idle_%"] = idleMedian > 0 ? 100 * (Median(framed) / idleMedian - 1) : 0;
}

// One object of the 12,000 destroyed each frame (and one made, so that the count stays), against
// the idle frame of the same city.
void BM_FrameOf12000ObjectsDestroyingOne(benchmark::State& state) {
    CityFrame city;
    std::vector<Object*> objects(city.world->Children().begin(), city.world->Children().end());
    std::size_t next = 0;
    AgainstIdle(state, city.engine, [&] {
        Object*& victim = objects[next];
        next = (next * 7919 + 1) % objects.size();  // anywhere among the siblings, not always the first
        city.engine.Destroy(*victim);
        victim = &city.AddDrifter();
        city.engine.RunFrame({}, 1.0 / 60);
    });
}
BENCHMARK(BM_FrameOf12000ObjectsDestroyingOne)->UseManualTime();

// The same 12,000 objects and the 2,375 tile colliders of a size-4 map under a pointer that moves
// every frame (the hit test, and the hover events it leads to), against the idle frame of the
// 12,000 objects alone.
void BM_FrameOf12000ObjectsPointerOver2375Tiles(benchmark::State& state) {
    // The two cities' objects are made in turns, so that neither lies better in memory.
    CityFrame idle(0);
    CityFrame city(0);
    for (int i = 0; i < kCityObjects; ++i) {
        idle.AddDrifter();
        city.AddDrifter();
    }
    idle.engine.RunFrame({}, 1.0 / 60);
    city.AddTileColliders();
    int step = 0;
    std::vector<InputEvent> events(1);
    AgainstIdle(state, idle.engine, [&] {
        events[0] = MouseMoveEvent{{float((step * 37) % 1280), float((step * 53) % 720)}};
        ++step;
        city.engine.RunFrame(events, 1.0 / 60);
    });
}
BENCHMARK(BM_FrameOf12000ObjectsPointerOver2375Tiles)->UseManualTime();

// The hit test alone: everything under one screen point among the 2,375 tile colliders of a map,
// and of four maps (the cost stays that of the colliders near the point).
void BM_PointerHitTestOver2375Tiles(benchmark::State& state) {
    CityFrame city;
    city.AddTileColliders(int(state.range(0)));
    std::vector<Object*> hits;
    int step = 0;
    for (auto _ : state) {
        hits.clear();
        city.engine.Pointer().RaycastAll({float((step * 37) % 1280), float((step * 53) % 720)}, hits);
        ++step;
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_PointerHitTestOver2375Tiles)->ArgName("maps")->Arg(1)->Arg(4);

}  // namespace
}  // namespace veltrane::engine
