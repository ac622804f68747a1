/*
 * Implements the links, sibling order and transforms of the scene tree, and hands what reaches
 * beyond the tree to the World: activity changes, component attachment, destruction and collider
 * movement. Transforms are stored relative to the parent and worked out by walking up to the root
 * on request, with nothing cached. Siblings carry keys that rise along their list, which makes
 * lookup a binary search and obliges every insertion to keep them rising. SetParent ties these
 * together, and its steps depend on their order.
 */
#include "engine/object.h"

#include "engine/engine.h"
#include "engine/internal/world.h"
#include "engine/log.h"
#include "engine/scene.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace veltrane::engine {

namespace {
// A zero scale has no inverse, so the result is 0 instead of an infinity or NaN that would spread
// through the transforms.
float Divided(float value, float by) { return by != 0 ? value / by : 0.0f; }
// Room between the keys of neighbouring siblings, for objects put between them later.
constexpr std::uint64_t kSiblingKeyGap = std::uint64_t{1} << 20;
}  // namespace

Object::Object(World& world, Scene& scene, std::string name, std::uint64_t serial)
    : world_(&world), scene_(&scene), serial_(serial), name_(std::move(name)) {}

Object::~Object() = default;

Engine& Object::Host() const { return world_->host; }

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->HierarchyChanged(*this);
}

// Applies each ancestor's scale, then its offset, from the nearest outwards. A local (1, 2) under
// a parent at (10, 0) with scale (2, 2) gives (12, 4).
Vec2 Object::Position() const {
    Vec2 position = localPosition_;
    for (const Object* a = parent_; a; a = a->parent_) position = a->localPosition_ + a->localScale_ * position;
    return position;
}

Vec2 Object::LossyScale() const {
    Vec2 scale = localScale_;
    for (const Object* a = parent_; a; a = a->parent_) scale = a->localScale_ * scale;
    return scale;
}

void Object::WorldPositionAndScale(Vec2& position, Vec2& scale) const {
    position = localPosition_;
    scale = localScale_;
    for (const Object* a = parent_; a; a = a->parent_) {
        position = a->localPosition_ + a->localScale_ * position;
        scale = a->localScale_ * scale;
    }
}

// Inverts the parent's transform. On an axis where the parent's world scale is 0 the local
// coordinate becomes 0.
void Object::SetPosition(Vec2 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    Vec2 origin;
    Vec2 scale;
    parent_->WorldPositionAndScale(origin, scale);
    SetLocalPosition({Divided(world.x - origin.x, scale.x), Divided(world.y - origin.y, scale.y)});
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        Host().Log().Line("cannot put " + name_ + " under " + parent->name_ + ": it would contain itself");
        return;
    }
    // Read before relinking, because the world transform depends on the old chain of parents.
    Vec2 position;
    Vec2 scale;
    WorldPositionAndScale(position, scale);
    // The old ancestors give up this subtree's colliders before Detach clears parent_, and the new
    // ones gain them once it is set. The counts decide whether a move is reported to physics.
    for (Object* a = parent_; a; a = a->parent_) a->collidersInSubtree_ -= collidersInSubtree_;
    Detach();
    parent_ = parent;
    for (Object* a = parent_; a; a = a->parent_) a->collidersInSubtree_ += collidersInSubtree_;
    if (parent) {
        AppendSibling(parent->children_, *this);
        // Runs before the object can be detached again, since a root is looked up in the list of
        // its scene_.
        if (parent->scene_ != scene_) SetSceneOfSubtree(*parent->scene_);
    } else {
        AppendSibling(scene_->roots_, *this);
    }
    if (keepWorldPosition) {
        // A world scale of 2 under a parent of world scale 4 becomes a local scale of 0.5.
        const Vec2 parentScale = parent ? parent->LossyScale() : Vec2{1, 1};
        localScale_ = {Divided(scale.x, parentScale.x), Divided(scale.y, parentScale.y)};
        SetPosition(position);
    }
    // Needed even when the local values stay as they were, since a new parent alone can move the
    // colliders.
    if (collidersInSubtree_ != 0) TransformChanged();
    // A parent being destroyed takes its subtree with it, so an object that joins late has to be
    // marked too.
    if (parent && parent->destroying_ && !destroying_) world_->Destroy(*this);
    world_->HierarchyChanged(*this);
}

// Leaves the object in no list with a stale key, so callers must insert it again or be disposing
// of it.
void Object::Detach() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    if (auto it = PlaceAmong(siblings, *this); it != siblings.end()) siblings.erase(it);
    parent_ = nullptr;
}

void Object::AppendSibling(Siblings& siblings, Object& object) {
    // Renumbering first keeps the next key from wrapping past the 64-bit limit and breaking the
    // rising order.
    if (!siblings.empty() && siblings.back()->siblingKey_ > UINT64_MAX - kSiblingKeyGap) RenumberSiblings(siblings);
    object.siblingKey_ = siblings.empty() ? kSiblingKeyGap : siblings.back()->siblingKey_ + kSiblingKeyGap;
    siblings.push_back(&object);
}

// Takes the key halfway between the neighbours, with 0 standing in below the first. Between keys
// 100 and 200 the new one is 150. An index at or past the end appends.
void Object::InsertSibling(Siblings& siblings, std::size_t index, Object& object) {
    if (index >= siblings.size()) {
        AppendSibling(siblings, object);
        return;
    }
    const std::uint64_t below = index > 0 ? siblings[index - 1]->siblingKey_ : 0;
    const std::uint64_t above = siblings[index]->siblingKey_;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), &object);
    // No whole number lies strictly between the neighbours. The object is already in the list, so
    // renumbering gives it a key as well.
    if (above - below < 2) {
        RenumberSiblings(siblings);
    } else {
        object.siblingKey_ = below + (above - below) / 2;
    }
}

void Object::RenumberSiblings(Siblings& siblings) {
    std::uint64_t key = 0;
    for (Object* o : siblings) o->siblingKey_ = key += kSiblingKeyGap;
}

Object::Siblings::const_iterator Object::PlaceAmong(const Siblings& siblings, const Object& object) {
    const auto it = std::lower_bound(siblings.begin(), siblings.end(), object.siblingKey_,
                                     [](const Object* o, std::uint64_t key) { return o->siblingKey_ < key; });
    // A detached object's old key may equal another's or fall between two, so the pointer has to
    // match too.
    return it != siblings.end() && *it == &object ? it : siblings.end();
}

Object::Siblings::iterator Object::PlaceAmong(Siblings& siblings, const Object& object) {
    const auto it = PlaceAmong(std::as_const(siblings), object);
    // Turns the const result into a mutable iterator by its offset, which maps end to end.
    return siblings.begin() + (it - siblings.cbegin());
}

void Object::SetSceneOfSubtree(Scene& scene) {
    scene_ = &scene;
    for (Object* child : children_) child->SetSceneOfSubtree(scene);
}

std::size_t Object::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    // An object that is not in the list yields the list's size.
    return static_cast<std::size_t>(PlaceAmong(siblings, *this) - siblings.begin());
}

// The index counts positions after the object is taken out: in A, B, C, moving A to 1 gives B, A,
// C.
void Object::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = PlaceAmong(siblings, *this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    InsertSibling(siblings, index, *this);
}

void Object::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    // The size is taken before the removal, so it lies past the end afterwards and leads to an
    // append.
    SetSiblingIndex(siblings.size());
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* a = parent_; a; a = a->parent_) {
        if (a == &ancestor) return true;
    }
    return false;
}

Object& Object::Root() {
    Object* root = this;
    while (root->parent_) root = root->parent_;
    return *root;
}

// Commits to the first match at each level without backtracking: if two children are named "A" and
// only the second holds "B", "A/B" gives null. A single trailing slash is ignored.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (const Object* child : at->children_) {
            if (child->name_ == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Object*>(at);
}

Object* Object::FindDescendant(std::string_view name) const {
    for (Object* child : children_) {
        if (child->name_ == name) return child;
        // Searches a child's whole subtree before the next sibling, so a deep match can win over a
        // later direct child.
        if (Object* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string Object::Path() const {
    std::vector<const Object*> chain;
    for (const Object* a = this; a; a = a->parent_) chain.push_back(a);
    std::string path;
    // The chain was gathered from the object upwards, so it is read backwards to start at the
    // root.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name_;
    }
    return path;
}

void Object::Attach(std::unique_ptr<Component> component) { world_->Attach(*this, std::move(component)); }

void Object::TransformChanged() { world_->physics.NoteMoved(*this); }

}  // namespace veltrane::engine
