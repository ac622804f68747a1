#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace veltrane::engine {

class Engine;
class Physics2D;
class Scene;
class World;

// A scene object: a named node of the scene tree with an active flag, a tag, a 2D transform and its
// components. Made and destroyed through the Engine (CreateObject, Instantiate, Destroy); freed at the
// end of the frame that destroys it, together with its subtree.
class Object : public Trackable {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Engine& Host() const;
    Scene& OwnerScene() const { return *scene_; }
    // Creation order; unique for the engine's lifetime.
    std::uint64_t Serial() const { return serial_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and in a loaded scene (templates never are).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroying_; }

    // Transform: position and scale relative to the parent; world y grows upwards.
    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 position) {
        localPosition_ = position;
        if (collidersInSubtree_ != 0) TransformChanged();
    }
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale) {
        localScale_ = scale;
        if (collidersInSubtree_ != 0) TransformChanged();
    }
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    Vec2 LossyScale() const;
    // Both at once, walking the parents once.
    void WorldPositionAndScale(Vec2& position, Vec2& scale) const;

    Object* Parent() const { return parent_; }
    // Appends the object to `parent`'s children (null: a root of its scene). Refused (logged) for
    // the object itself or one of its descendants.
    void SetParent(Object* parent, bool keepWorldPosition = true);
    std::span<Object* const> Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Object* Child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A strict descendant of `ancestor`.
    bool IsDescendantOf(const Object& ancestor) const;
    Object& Root();

    // The descendant at a relative path of names ("Content/Line/Value"), taking the first child of
    // each name; this object for an empty path; null when absent. Inactive objects count.
    Object* Find(std::string_view path) const;
    // The first descendant of that name, depth first in child order.
    Object* FindDescendant(std::string_view name) const;
    // Names from the root of the scene, joined by "/".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Component::Prepare<T>(added);
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    // This object's first T, else its descendants' (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Object* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        }
        for (Object* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

private:
    friend class Component;
    friend class Physics2D;
    friend class SceneManager;
    friend class World;

    Object(World& world, Scene& scene, std::string name, std::uint64_t serial);
    void Attach(std::unique_ptr<Component> component);
    void Detach();  // from the parent's children or the scene's roots
    void SetSceneOfSubtree(Scene& scene);
    // Colliders below moved with this object: the spatial index of the point queries hears of it.
    void TransformChanged();

    // A sibling list (a parent's children, a scene's roots) keeps its objects' keys rising, so that
    // an object's place among thousands of siblings is found by halving rather than by a scan.
    using Siblings = std::vector<Object*>;
    static void AppendSibling(Siblings& siblings, Object& object);
    static void InsertSibling(Siblings& siblings, std::size_t index, Object& object);
    // The object's place in the list; end() when it is not there.
    static Siblings::iterator PlaceAmong(Siblings& siblings, const Object& object);
    static Siblings::const_iterator PlaceAmong(const Siblings& siblings, const Object& object);
    static void RenumberSiblings(Siblings& siblings);

    // What every frame reads comes first, to share a cache line.
    Vec2 localPosition_;
    Vec2 localScale_{1, 1};
    Object* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool transformQueued_ = false;  // with the point queries, to place its colliders again
    std::uint32_t collidersInSubtree_ = 0;
    World* world_;
    Scene* scene_;
    std::uint64_t serial_;
    std::size_t slot_ = 0;  // in the world's list of objects
    std::uint64_t siblingKey_ = 0;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_{kUntagged};
};

// Original-to-copy pairs of one Instantiate, for Component::RemapReferences.
class CloneMap {
public:
    // The copy of `original` when it lies in the copied subtree, else `original` itself.
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<Component, std::remove_const_t<T>>) {
            auto it = map_.find(static_cast<const Component*>(original));
            return it == map_.end() ? original : static_cast<T*>(static_cast<Component*>(it->second));
        } else {
            static_assert(std::is_same_v<std::remove_const_t<T>, Object>, "only objects and components");
            auto it = map_.find(static_cast<const Object*>(original));
            return it == map_.end() ? original : static_cast<T*>(static_cast<Object*>(it->second));
        }
    }

private:
    friend class World;
    std::unordered_map<const void*, void*> map_;
};

}  // namespace veltrane::engine
