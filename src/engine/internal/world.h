#pragma once

#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/internal/cameras.h"
#include "engine/internal/delayed_calls.h"
#include "engine/internal/render_list.h"
#include "engine/physics2d.h"
#include "engine/pointer_system.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/sorting_layers.h"
#include "engine/ui/ui_system.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::engine {

class CloneMap;
class Component;
class Engine;
class Object;
class Scene;

// Everything one Engine holds, and the life cycle of its objects and components. The engine's own
// classes reach its services through it; the game uses Engine (engine/engine.h). Headers under
// engine/internal/ are included by the engine's sources only.
class World {
public:
    explicit World(Engine& host);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Engine& host;
    EngineLog log;
    InputState input;
    FrameClock clock{&log};
    SpriteRegistry sprites{&log};
    SortingLayers layers{&log};
    RoutineScheduler routines{clock};
    DelayedCalls delayed{clock};
    RenderList renderers;
    Cameras cameras;
    Physics2D physics;
    PointerSystem pointer{*this};
    SceneManager scenes{*this};
    ui::UiSystem ui{host};  // after the pointer system, which asks it first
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
    // Destruction at the end of the frame: OnDisable and OnDestroy, then everything is freed. It
    // visits only what was destroyed (and the parents and lists it leaves), never every object.
    void FlushDestroyed();

    std::size_t ObjectCount() const { return objects_.size(); }

private:
    // Components to call every frame, in creation order. A removed one leaves a hole, closed
    // once the holes are many, so that a removal does not move the whole list.
    struct CallList {
        std::vector<Component*> components;
        std::size_t holes = 0;
    };
    using Slot = std::uint32_t Component::*;
    static void AddTo(CallList& list, Component& component, Slot slot);
    static void RemoveFrom(CallList& list, Component& component, Slot slot);
    static void CloseHoles(CallList& list, Slot slot);

    void MarkDestroying(Object& object);
    void StopComponent(Component& component);
    void FinalCalls(Component& component);
    // Called once per round of final calls: the objects whose components wait for them.
    void CollectFinalCalls(std::vector<Object*>& out) const;
    void Unregister(Component& component);
    void Free(Object& object);
    Object& CopyTree(const Object& original, Object* parent, Scene& scene, CloneMap& map,
                     std::vector<Component*>& copies);

    std::vector<std::unique_ptr<Object>> objects_;  // by Object::slot_
    std::vector<Object*> destroyedObjects_;         // in this frame, with their subtrees
    std::vector<Component*> destroyedComponents_;   // destroyed on their own in this frame
    CallList updaters_;
    CallList lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> deferred_;  // waiting for the batch to end
    // Scratch of FlushDestroyed, kept to spare every end of frame its allocations.
    std::vector<Object*> finalCallWork_;
    std::vector<Object*> flushedObjects_;
    std::vector<Component*> flushedComponents_;
    std::uint64_t nextSerial_ = 1;
    int batchDepth_ = 0;
    bool pendingUnsorted_ = false;
    bool flushing_ = false;
};

}  // namespace veltrane::engine
