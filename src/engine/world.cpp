/*
 * Runs the life of objects and components: creates and clones them, calls their hooks in order and
 * destroys them at the end of the frame. Attaching, hierarchy changes and batch ends all lead to
 * Refresh, which decides on Awake, OnEnable and OnDisable and queues components for RunStart; the
 * update passes call only what RunStart has marked started. Destroying sets flags and fills lists,
 * so pointers stay valid while hooks run, until FlushDestroyed makes the last calls, unregisters
 * and frees. Hooks can re-enter this code, so loops over lists they may grow go by index.
 */
#include "engine/internal/world.h"

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace veltrane::engine {

namespace {

// A hook that throws is logged and the frame goes on: one failing component must not stop the
// other components' hooks of the frame, nor the game.
template <class F>
void Guarded(const Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // The component can still be asked for its owner here even if its hook destroyed it, since
        // freeing waits for FlushDestroyed. A line reads like "Player.Update threw: ...".
        component.Host().Log().Line(component.Owner().Name() + "." + hook + " threw: " + e.what());
    } catch (...) {
        component.Host().Log().Line(component.Owner().Name() + "." + hook + " threw");
    }
}

// Bounds both the hook rounds within one FlushDestroyed and the flushes at shutdown, so hooks that
// keep creating or destroying cannot loop forever.
constexpr int kDestroyRounds = 8;
// Holes in the lists of components to update are closed once they are this many and a quarter.
constexpr std::size_t kHolesBeforeClosing = 64;

// Serials are unique and grow with creation, which the order of objects_ does not show, because
// Free moves the last object into the freed slot.
bool BySerial(const Object* a, const Object* b) { return a->Serial() < b->Serial(); }

}  // namespace

// The slot member records the component's index in this list, so RemoveFrom finds the entry
// without a search. Passing the member lets the update and late update lists share this code.
void World::AddTo(CallList& list, Component& component, Slot slot) {
    component.*slot = static_cast<std::uint32_t>(list.components.size());
    list.components.push_back(&component);
}

void World::RemoveFrom(CallList& list, Component& component, Slot slot) {
    if (component.*slot == Component::kNoSlot) return;
    // The entry is nulled, not erased, so the other components' slots stay right and a pass
    // walking the list by index skips nobody.
    list.components[component.*slot] = nullptr;
    component.*slot = Component::kNoSlot;
    ++list.holes;
}

void World::CloseHoles(CallList& list, Slot slot) {
    // Both limits must be met: in a list of 500, 100 holes stay because 400 is less than 500,
    // while 125 are closed. Closing moves entries, so it must not happen while an update pass
    // walks the list.
    if (list.holes < kHolesBeforeClosing || list.holes * 4 < list.components.size()) return;
    std::size_t kept = 0;
    for (Component* c : list.components) {
        if (!c) continue;
        c->*slot = static_cast<std::uint32_t>(kept);
        list.components[kept++] = c;
    }
    list.components.resize(kept);
    list.holes = 0;
}

World::World(Engine& engine) : host(engine) { pointer.AddSource(ui); }

World::~World() {
    inFrame = true;  // scene loads asked for by the hooks below wait for a frame that never comes
    routines.StopEverything();
    delayed.Clear();
    // Shutdown destroys everything as the end of a frame would, so OnDisable and OnDestroy run;
    // objects that those hooks keep making are freed without hooks after a few rounds.
    for (int round = 0; round < kDestroyRounds && !objects_.empty(); ++round) {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (!objects_[i]->destroying_) MarkDestroying(*objects_[i]);
        }
        FlushDestroyed();
    }
    // Hooks run by the rounds above may have started routines again; they are stopped before the
    // objects go.
    routines.StopEverything();
    objects_.clear();
    scenes.Clear();
}

Object& World::CreateObject(std::string name, Object* parent, Scene* scene) {
    // A parent's scene wins over the scene argument, so an object shares its parent's scene.
    Scene& target = parent ? *parent->scene_ : (scene ? *scene : scenes.ActiveScene());
    std::unique_ptr<Object> made(new Object(*this, target, std::move(name), nextSerial_++));
    Object& object = *made;
    object.slot_ = objects_.size();
    objects_.push_back(std::move(made));
    object.parent_ = parent;
    Object::AppendSibling(parent ? parent->children_ : target.roots_, object);
    object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : target.IsLive();
    // A child made under an object being destroyed is marked too, so it gets its final calls and
    // is freed in the same flush as its parent.
    if (parent && parent->destroying_) MarkDestroying(object);
    return object;
}

Object& World::Instantiate(const Object& original, Object* parent) {
    Scene& scene = parent ? *parent->scene_ : scenes.ActiveScene();
    // The batch holds back Awake until the whole copy exists and its references are remapped;
    // otherwise an Awake could see a half-built tree or references still pointing into the
    // original.
    BeginBatch();
    CloneMap map;
    std::vector<Component*> copies;
    Object& copy = CopyTree(original, parent, scene, map, copies);
    copy.name_ += "(Clone)";
    for (Component* c : copies) Guarded(*c, "RemapReferences", [&] { c->RemapReferences(map); });
    EndBatch();
    return copy;
}

Object& World::CopyTree(const Object& original, Object* parent, Scene& scene, CloneMap& map,
                        std::vector<Component*>& copies) {
    // The shape is taken first: the copy may land inside the original's own subtree.
    struct Node {
        const Object* original;
        std::size_t parentIndex;
    };
    // Lists the tree breadth first, with parents before children. For A with children B and C, and
    // D under B, the parent indexes are 0, 0, 0 and 1, so D's copy goes under made[1], the copy of
    // B.
    std::vector<Node> nodes{{&original, 0}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const Object* child : nodes[i].original->children_) nodes.push_back({child, i});
    }
    std::vector<Object*> made;
    made.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Object& from = *nodes[i].original;
        Object* into = i == 0 ? parent : made[nodes[i].parentIndex];
        Object& o = CreateObject(from.name_, into, &scene);
        o.tag_ = from.tag_;
        o.localPosition_ = from.localPosition_;
        o.localScale_ = from.localScale_;
        o.activeSelf_ = from.activeSelf_;
        // CreateObject worked out this flag before activeSelf_ was copied, so it is computed
        // again, and before Attach, whose Refresh reads it.
        o.activeInHierarchy_ = o.activeSelf_ && (into ? into->activeInHierarchy_ : scene.IsLive());
        map.map_[&from] = &o;
        made.push_back(&o);
        for (const auto& component : from.components_) {
            std::unique_ptr<Component> clone = component->Clone();
            if (!clone) {
                log.Line("Instantiate of " + original.name_ + ": a component of " + from.name_ +
                        " cannot be copied; left out");
                continue;
            }
            const Component& made = *clone;
            const Component& source = *component;
            // A clone of the same type that came without hook flags takes them from its source;
            // Attach reads them to enter it in the update lists. A clone of another type keeps its
            // own, since the source's flags may not fit it.
            if (clone->hooks_ == 0 && typeid(made) == typeid(source)) {
                clone->hooks_ = component->hooks_;
                clone->cloner_ = component->cloner_;
            }
            Component* raw = clone.get();
            map.map_[component.get()] = raw;
            copies.push_back(raw);
            Attach(o, std::move(clone));
        }
    }
    return *made.front();
}

void World::EndBatch() {
    // Batches nest, and only the outermost end runs the waiting components.
    if (--batchDepth_ > 0) return;
    while (!deferred_.empty()) {
        // The list is moved out first because the hooks called by Refresh may open batches that
        // fill deferred_ again; the outer loop runs until nothing is waiting.
        std::vector<Component*> waiting = std::move(deferred_);
        deferred_.clear();
        for (Component* c : waiting) Refresh(*c);
    }
}

void World::Attach(Object& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = &object;
    c.serial_ = nextSerial_++;
    // Ownership passes to the object before any hook runs, so Awake already finds the component in
    // its object's list.
    object.components_.push_back(std::move(component));
    if (c.hooks_ & Component::kUpdate) AddTo(updaters_, c, &Component::updateSlot_);
    if (c.hooks_ & Component::kLateUpdate) AddTo(lateUpdaters_, c, &Component::lateUpdateSlot_);
    c.Attached(*this);
    // On an object destroyed in this frame it goes with the object.
    if (object.destroying_) {
        // Returning before Refresh means it is never awakened, so FinalCalls will call neither
        // OnDisable nor OnDestroy on it.
        c.destroying_ = true;
        return;
    }
    Refresh(c);
}

// Brings a component in line with its enabled and active flags, and does nothing if it already is,
// so calling it repeatedly is harmless. Components being destroyed are left alone; FinalCalls
// makes their last OnDisable.
void World::Refresh(Component& c) {
    if (c.destroying_) return;
    Object& o = *c.object_;
    if (o.activeInHierarchy_ && !c.awakened_) {
        if (batchDepth_ > 0) {
            // A component may be queued twice; the second Refresh then finds nothing to change.
            // Only those not yet awakened wait, while others get OnEnable and OnDisable at once
            // even inside a batch.
            deferred_.push_back(&c);
            return;
        }
        c.awakened_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (c.destroying_) return;
    }
    // Computed after Awake, so a component that disables itself there gets no OnEnable.
    const bool live = c.awakened_ && c.enabled_ && o.activeInHierarchy_;
    if (live == c.live_) return;
    // The flag changes before the hook, so a hook that flips the state again is seen through.
    c.live_ = live;
    if (live) {
        // Components with only an update hook are queued as well, because the update passes skip
        // whatever RunStart has not marked started.
        if (!c.started_ && !c.pendingStart_ &&
            (c.hooks_ & (Component::kStart | Component::kUpdate | Component::kLateUpdate))) {
            // Serials usually arrive in rising order, so RunStart sorts only when one came out of
            // turn, as when an older component is enabled after a newer one.
            if (!pendingStart_.empty() && pendingStart_.back()->serial_ > c.serial_) pendingUnsorted_ = true;
            pendingStart_.push_back(&c);
            c.pendingStart_ = true;
        }
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    } else {
        routines.StopAllOf(c);
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::HierarchyChanged(Object& root) {
    // Flags first, for the whole subtree, so that hooks see a consistent tree; then the hooks.
    std::vector<Object*> changed;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        const bool active = o->activeSelf_ && (o->parent_ ? o->parent_->activeInHierarchy_ : o->scene_->IsLive());
        // An unchanged object's subtree is skipped: the flags below depend only on their own
        // activeSelf_ and on this one, so they already hold. Enabling an object under an inactive
        // parent ends here.
        if (active == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = active;
        changed.push_back(o);
        // Pushed in reverse, so that the first child is popped first and hooks run in sibling
        // order.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (Object* o : changed) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) Refresh(*o->components_[i]);
    }
}

void World::Destroy(Object& object) {
    if (!object.destroying_) MarkDestroying(object);
}

void World::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    // Routines and delayed calls stop at once, although OnDisable and OnDestroy wait for the end
    // of the frame.
    StopComponent(component);
    destroyedComponents_.push_back(&component);
}

// Marks an object and everything below it; callers check that it is not marked yet, so each object
// enters destroyedObjects_ once. Its components are only flagged, since they are reached through
// the object.
void World::MarkDestroying(Object& object) {
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        destroyedObjects_.push_back(o);
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroying_) continue;
            c.destroying_ = true;
            StopComponent(c);
        }
        for (Object* child : o->children_) {
            if (!child->destroying_) stack.push_back(child);
        }
    }
}

void World::StopComponent(Component& component) {
    routines.StopAllOf(component);
    delayed.CancelAll(component);
}

// Moves the whole tree of the object, from its root, into the persistent scene. Nothing happens if
// it is already there or its scene is not live.
void World::DontDestroyOnLoad(Object& object) {
    Object& root = object.Root();
    Scene& persistent = scenes.Persistent();
    if (root.scene_ == &persistent || !root.scene_->IsLive()) return;
    root.Detach();
    Object::AppendSibling(persistent.roots_, root);
    root.SetSceneOfSubtree(persistent);
}

void World::RunStart() {
    if (pendingStart_.empty()) return;
    if (pendingUnsorted_) {
        std::sort(pendingStart_.begin(), pendingStart_.end(),
                  [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
        pendingUnsorted_ = false;
    }
    // Components enabled during this pass wait for the next frame.
    const std::size_t count = pendingStart_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *pendingStart_[i];
        c.pendingStart_ = false;
        // A component disabled before its turn is dropped from the queue without being started;
        // with pendingStart_ cleared above, enabling it again queues it anew.
        if (c.destroying_ || !c.live_ || c.started_) continue;
        c.started_ = true;
        if (c.hooks_ & Component::kStart) Guarded(c, "Start", [&] { c.Start(); });
    }
    // Only the entries handled in this pass go; those that hooks added behind them stay for the
    // next one.
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

void World::RunUpdate() {
    // By index: an Update may add components, and with them entries.
    const std::size_t count = updaters_.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_.components[i];
        // Null entries are holes left by RemoveFrom. The flags are read just before each call, so
        // an earlier Update that disables or destroys this component takes effect in the same
        // pass.
        if (c && c->started_ && c->live_ && !c->destroying_) Guarded(*c, "Update", [&] { c->Update(); });
    }
}

void World::RunLateUpdate() {
    const std::size_t count = lateUpdaters_.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_.components[i];
        if (c && c->started_ && c->live_ && !c->destroying_) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void World::FinalCalls(Component& c) {
    // Set before the hooks, so a later round of FlushDestroyed does not call them again.
    c.finalCallsDone_ = true;
    if (c.live_) {
        c.live_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // A component that never awoke, such as one on an object that was never active, gets no
    // OnDestroy.
    if (c.awakened_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void World::CollectFinalCalls(std::vector<Object*>& out) const {
    out.assign(destroyedObjects_.begin(), destroyedObjects_.end());
    for (const Component* c : destroyedComponents_) {
        // Adds the owners of components destroyed on their own. Two such components on one object
        // add it twice, and the sort and unique below leave one.
        if (!c->object_->destroying_) out.push_back(c->object_);
    }
    std::sort(out.begin(), out.end(), BySerial);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void World::Unregister(Component& component) {
    component.Detached(*this);
    RemoveFrom(updaters_, component, &Component::updateSlot_);
    RemoveFrom(lateUpdaters_, component, &Component::lateUpdateSlot_);
}

void World::Free(Object& object) {
    // The last object takes the freed slot, so removal needs no shifting: freeing slot 1 of 4
    // moves slot 3 to 1. The owned pointer dies at the end of the function, so the object's
    // destructor runs when the list is already consistent.
    const std::size_t slot = object.slot_;
    std::unique_ptr<Object> owned = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
}

void World::FlushDestroyed() {
    if (flushing_ || (destroyedObjects_.empty() && destroyedComponents_.empty())) return;
    flushing_ = true;
    // Hooks first, in creation order of the objects, while the tree is whole; hooks may destroy
    // more, whose hooks come in the next round.
    for (int round = 0; round < kDestroyRounds; ++round) {
        CollectFinalCalls(finalCallWork_);
        bool called = false;
        for (Object* o : finalCallWork_) {
            if (o->destroying_) {
                // Catches children that joined a marked object without being marked themselves;
                // they would otherwise outlive their parent.
                for (std::size_t i = 0; i < o->children_.size(); ++i) {
                    if (!o->children_[i]->destroying_) MarkDestroying(*o->children_[i]);
                }
            }
            for (std::size_t j = 0; j < o->components_.size(); ++j) {
                Component& c = *o->components_[j];
                if (c.destroying_ && !c.finalCallsDone_) {
                    FinalCalls(c);
                    called = true;
                }
            }
        }
        // A round without calls means no hook could have destroyed more, so the lists are
        // complete.
        if (!called) break;
    }

    // Then out of the registries and the tree, and freed. What is destroyed from here on (by the
    // destructors) waits for the next end of frame.
    std::vector<Object*>& objects = flushedObjects_;
    std::vector<Component*>& components = flushedComponents_;
    // The swap leaves the member lists empty to collect what destructors destroy, and keeps the
    // vectors' memory for the next flush.
    objects.swap(destroyedObjects_);
    components.swap(destroyedComponents_);
    std::sort(objects.begin(), objects.end(), BySerial);
    // A component whose object also goes is dropped here, as it is unregistered and freed with
    // that object; keeping it would do both twice.
    std::erase_if(components, [](const Component* c) { return c->object_->destroying_; });
    std::sort(components.begin(), components.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    physics.ForgetDestroyed();
    for (Object* o : objects) {
        for (auto& c : o->components_) Unregister(*c);
        pointer.Forget(*o);
    }
    for (Component* c : components) Unregister(*c);
    for (Object* o : objects) {
        // Only the top of each destroyed tree has to leave a sibling list that lives on.
        if (o->parent_ && o->parent_->destroying_) continue;  // goes with its parent
        auto& siblings = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
        if (auto it = Object::PlaceAmong(siblings, *o); it != siblings.end()) siblings.erase(it);
    }
    const auto gone = [](const Component* c) { return c->destroying_; };
    // These queues hold plain pointers, so they must lose the destroyed components before the
    // memory is freed below.
    if (!pendingStart_.empty()) std::erase_if(pendingStart_, gone);
    if (!deferred_.empty()) std::erase_if(deferred_, gone);
    CloseHoles(updaters_, &Component::updateSlot_);
    CloseHoles(lateUpdaters_, &Component::lateUpdateSlot_);
    renderers.Purge();
    cameras.Purge();
    // Components destroyed alone are freed first, while the objects owning them still exist.
    for (Component* c : components) {
        auto& list = c->object_->components_;
        std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
    }
    for (Object* o : objects) Free(*o);
    objects.clear();
    components.clear();
    flushing_ = false;
}

}  // namespace veltrane::engine
