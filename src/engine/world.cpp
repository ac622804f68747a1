#include "engine/world.h"

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace veltrane::engine {

namespace {

// A hook that throws is logged and the frame goes on, as the host the game was made for does.
template <class F>
void Guarded(const Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogLine(component.Owner().Name() + "." + hook + " threw: " + e.what());
    } catch (...) {
        LogLine(component.Owner().Name() + "." + hook + " threw");
    }
}

constexpr int kDestroyRounds = 8;

}  // namespace

World::World(Engine& engine) : host(engine) {}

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
    routines.StopEverything();
    objects_.clear();
    scenes.Clear();
}

Object& World::CreateObject(std::string name, Object* parent, Scene* scene) {
    Scene& target = parent ? *parent->scene_ : (scene ? *scene : scenes.ActiveScene());
    std::unique_ptr<Object> made(new Object(*this, target, std::move(name), nextSerial_++));
    Object& object = *made;
    objects_.push_back(std::move(made));
    object.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&object);
    } else {
        target.roots_.push_back(&object);
    }
    object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : target.IsLive();
    if (parent && parent->destroying_) MarkDestroying(object);
    return object;
}

Object& World::Instantiate(const Object& original, Object* parent) {
    Scene& scene = parent ? *parent->scene_ : scenes.ActiveScene();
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
        o.activeInHierarchy_ = o.activeSelf_ && (into ? into->activeInHierarchy_ : scene.IsLive());
        map.map_[&from] = &o;
        made.push_back(&o);
        for (const auto& component : from.components_) {
            std::unique_ptr<Component> clone = component->Clone();
            if (!clone) {
                LogLine("Instantiate of " + original.name_ + ": a component of " + from.name_ +
                        " cannot be copied; left out");
                continue;
            }
            const Component& made = *clone;
            const Component& source = *component;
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
    if (--batchDepth_ > 0) return;
    while (!deferred_.empty()) {
        std::vector<Component*> waiting = std::move(deferred_);
        deferred_.clear();
        for (Component* c : waiting) Refresh(*c);
    }
}

void World::Attach(Object& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = &object;
    c.serial_ = nextSerial_++;
    object.components_.push_back(std::move(component));
    if (c.hooks_ & Component::kUpdate) updaters_.push_back(&c);
    if (c.hooks_ & Component::kLateUpdate) lateUpdaters_.push_back(&c);
    c.Attached(*this);
    if (object.destroying_) {
        c.destroying_ = true;
        anyDestroying_ = true;
        return;
    }
    Refresh(c);
}

void World::Refresh(Component& c) {
    if (c.destroying_) return;
    Object& o = *c.object_;
    if (o.activeInHierarchy_ && !c.awakened_) {
        if (batchDepth_ > 0) {
            deferred_.push_back(&c);
            return;
        }
        c.awakened_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (c.destroying_) return;
    }
    const bool live = c.awakened_ && c.enabled_ && o.activeInHierarchy_;
    if (live == c.live_) return;
    // The flag changes before the hook, so a hook that flips the state again is seen through.
    c.live_ = live;
    if (live) {
        if (!c.started_ && !c.pendingStart_ &&
            (c.hooks_ & (Component::kStart | Component::kUpdate | Component::kLateUpdate))) {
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
        if (active == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = active;
        changed.push_back(o);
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
    StopComponent(component);
    anyDestroying_ = true;
}

void World::MarkDestroying(Object& object) {
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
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
    anyDestroying_ = true;
}

void World::StopComponent(Component& component) {
    routines.StopAllOf(component);
    delayed.CancelAll(component);
}

void World::DontDestroyOnLoad(Object& object) {
    Object& root = object.Root();
    Scene& persistent = scenes.Persistent();
    if (root.scene_ == &persistent || !root.scene_->IsLive()) return;
    root.Detach();
    persistent.roots_.push_back(&root);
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
        if (c.destroying_ || !c.live_ || c.started_) continue;
        c.started_ = true;
        if (c.hooks_ & Component::kStart) Guarded(c, "Start", [&] { c.Start(); });
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

void World::RunUpdate() {
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *updaters_[i];
        if (c.started_ && c.live_ && !c.destroying_) Guarded(c, "Update", [&] { c.Update(); });
    }
}

void World::RunLateUpdate() {
    const std::size_t count = lateUpdaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *lateUpdaters_[i];
        if (c.started_ && c.live_ && !c.destroying_) Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
    }
}

void World::FinalCalls(Component& c) {
    c.finalCallsDone_ = true;
    if (c.live_) {
        c.live_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awakened_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void World::FlushDestroyed() {
    if (!anyDestroying_ || flushing_) return;
    flushing_ = true;
    // Hooks first, for everything, while the tree is whole; hooks may destroy more.
    for (int round = 0; round < kDestroyRounds; ++round) {
        bool called = false;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            Object& o = *objects_[i];
            if (o.destroying_) {
                for (Object* child : o.children_) {
                    if (!child->destroying_) MarkDestroying(*child);
                }
            }
            for (std::size_t j = 0; j < o.components_.size(); ++j) {
                Component& c = *o.components_[j];
                if (c.destroying_ && !c.finalCallsDone_) {
                    FinalCalls(c);
                    called = true;
                }
            }
        }
        if (!called) break;
    }

    // Then out of the tree and the registries, and freed.
    std::vector<Scene*> rootScenes;
    for (auto& owned : objects_) {
        Object& o = *owned;
        if (o.destroying_) {
            if (!o.parent_ && std::find(rootScenes.begin(), rootScenes.end(), o.scene_) == rootScenes.end()) {
                rootScenes.push_back(o.scene_);
            }
            for (auto& c : o.components_) c->Detached(*this);
            pointer.Forget(o);
            continue;
        }
        std::erase_if(o.children_, [](const Object* child) { return child->destroying_; });
        for (auto& c : o.components_) {
            if (c->destroying_) c->Detached(*this);
        }
    }
    for (Scene* scene : rootScenes) {
        std::erase_if(scene->roots_, [](const Object* root) { return root->destroying_; });
    }
    const auto gone = [](const Component* c) { return c->destroying_; };
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(deferred_, gone);
    renderers.Purge();
    cameras.Purge();
    physics.Purge();
    for (auto& owned : objects_) {
        if (!owned->destroying_) {
            std::erase_if(owned->components_, [](const auto& c) { return c->destroying_; });
        }
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroying_; });
    anyDestroying_ = false;
    flushing_ = false;
}

}  // namespace veltrane::engine
