#pragma once

#include "engine/camera.h"
#include "engine/delayed_calls.h"
#include "engine/frame_clock.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/pointer_system.h"
#include "engine/render_list.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/sorting_layers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::engine {

class Component;
class Engine;
class Object;
class Scene;

// Engine-internal: everything one Engine holds, and the life cycle of its objects and components.
// Objects and components reach the engine's services through it; game code uses Engine.
class World {
public:
    explicit World(Engine& host);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Engine& host;
    InputState input;
    FrameClock clock;
    SpriteRegistry sprites;
    SortingLayers layers;
    RoutineScheduler routines{clock};
    DelayedCalls delayed{clock};
    RenderList renderers;
    Cameras cameras;
    Physics2D physics;
    PointerSystem pointer{*this};
    SceneManager scenes{*this};
    Vec2i screenSize{1280, 720};
    bool quitRequested = false;
    bool inFrame = false;

    // Null parent: a root of `scene`, or of the active scene.
    Object& CreateObject(std::string name, Object* parent, Scene* scene = nullptr);
    Object& Instantiate(const Object& original, Object* parent);
    void Destroy(Object& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(Object& object);

    // While a batch is open (scene builds, Instantiate), Awake and OnEnable wait for its end.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Called by Object and Component.
    void Attach(Object& object, std::unique_ptr<Component> component);
    void HierarchyChanged(Object& root);
    void Refresh(Component& component);

    // The frame's passes, in RunFrame's order.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    // Destruction at the end of the frame: OnDisable and OnDestroy, then everything is freed.
    void FlushDestroyed();

    std::size_t ObjectCount() const { return objects_.size(); }

private:
    void MarkDestroying(Object& object);
    void StopComponent(Component& component);
    void FinalCalls(Component& component);
    Object& CopyTree(const Object& original, Object* parent, Scene& scene, CloneMap& map,
                     std::vector<Component*>& copies);

    std::vector<std::unique_ptr<Object>> objects_;  // creation order
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> deferred_;  // waiting for the batch to end
    std::uint64_t nextSerial_ = 1;
    int batchDepth_ = 0;
    bool anyDestroying_ = false;
    bool pendingUnsorted_ = false;
    bool flushing_ = false;
};

}  // namespace veltrane::engine
