#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/hosted_context.h"
#include "game/hook_table.h"

namespace veltrane::game {

// What asking a context for a part that nobody put there throws: a fault of the program's
// set-up (a service used before the game installed it), never of the player's data.
class MissingPart : public std::logic_error {
public:
    explicit MissingPart(const std::type_info& part);
};

// The name a part's type is read by in a fault: "veltrane::simulation::DateState".
std::string PartName(const std::type_info& part);

// Everything one running game shares: the city, the settings and the services around them.
// Each library keeps its own running state in types of its own, which it lists once (a PartList,
// game/part_list.h) and which the game installs when it assembles the context, so the libraries
// above this one add state without this header knowing them, and two contexts in one process
// never see each other. The engine holds the context for the game's components (ContextOf in
// game/scene_context.h).
class PartList;

class GameContext final : public engine::HostedContext {
public:
    GameContext() = default;
    // A context assembled as the game assembles one: every part of `parts` made, in its order.
    explicit GameContext(const PartList& parts);
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    ~GameContext() override {
        // Later parts may refer to earlier ones: undo in the reverse order of making.
        while (!parts_.empty()) parts_.pop_back();
    }

    // This context's one T, which the game installed or attached: a part nobody put there is a
    // loud fault with its name, never a default one made on the spot.
    template <class T>
    T& Get() const {
        if (T* found = Find<T>()) return *found;
        throw MissingPart(typeid(T));
    }

    // Makes this context's T unless it has one: from the context itself when T takes it (a part
    // that reads parts installed before it), else default-made. The part lists install through it.
    template <class T>
    T& Install() {
        if (T* found = Find<T>()) return *found;
        if constexpr (std::is_constructible_v<T, GameContext&>) {
            return Emplace<T>(*this);
        } else {
            return Emplace<T>();
        }
    }

    // This context's T, or null when nobody has made it.
    template <class T>
    T* Find() const {
        for (const Part& part : parts_) {
            if (part.key == Key<T>()) return static_cast<T*>(part.object.get());
        }
        return nullptr;
    }

    // Makes (or remakes) this context's T from the arguments. A remade part goes last, as if new.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *object;
        Remove<T>();
        parts_.push_back(Part{Key<T>(), Holder(object.release(), [](void* p) { delete static_cast<T*>(p); }), HooksOf<T>()});
        return made;
    }

    // Makes `object`, which the caller owns and keeps alive, this context's T (an interface the
    // game implements elsewhere, such as its notice queue).
    template <class T>
    T& Attach(T& object) {
        Remove<T>();
        parts_.push_back(Part{Key<T>(), Holder(&object, [](void*) {}), HooksOf<T>()});
        return object;
    }

    // Ends this context's T (destroying it when the context made it); nothing when there is none.
    template <class T>
    void Remove() {
        for (auto it = parts_.begin(); it != parts_.end(); ++it) {
            if (it->key == Key<T>()) {
                parts_.erase(it);
                return;
            }
        }
    }

    // Every required hook still empty in the hook structs of this context, by full name: the
    // parts in the order they were made, each part's hooks in its table's order. Where the game
    // runs without its interface, the interface's hooks may stay empty.
    std::vector<std::string> UnsetHooks(bool withInterface) const {
        std::vector<std::string> unset;
        for (const Part& part : parts_) {
            if (!part.unsetHooks) continue;
            std::vector<std::string> more = part.unsetHooks(part.object.get(), withInterface);
            unset.insert(unset.end(), more.begin(), more.end());
        }
        return unset;
    }
    std::optional<std::string> FirstUnsetHook(bool withInterface) const {
        std::vector<std::string> unset = UnsetHooks(withInterface);
        if (unset.empty()) return std::nullopt;
        return unset.front();
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    using UnsetHooksOf = std::vector<std::string> (*)(const void* part, bool withInterface);
    struct Part {
        const void* key;
        Holder object;
        // Null for a part that holds no hooks.
        UnsetHooksOf unsetHooks;
    };

    template <class T>
    static UnsetHooksOf HooksOf() {
        if constexpr (HookStruct<T>) {
            return [](const void* part, bool withInterface) {
                return game::UnsetHooks(*static_cast<const T*>(part), withInterface);
            };
        } else if constexpr (HoldsHookStruct<T>) {
            return [](const void* part, bool withInterface) {
                return game::UnsetHooks(T::HookStructOf(*static_cast<const T*>(part)), withInterface);
            };
        } else {
            return nullptr;
        }
    }

    // One address per type, read-only: the key of that type's part.
    template <class T>
    static const void* Key() {
        static constexpr char tag = 0;
        return &tag;
    }

    std::vector<Part> parts_;
};

// Attaches `object` as the context's T while the guard lives, so that an object that ends before
// its context is never left attached to it.
template <class T>
class AttachedPart {
public:
    AttachedPart(GameContext& context, T& object) : context_(context), object_(&object) { context_.Attach<T>(object); }
    ~AttachedPart() {
        if (context_.Find<T>() == object_) context_.Remove<T>();
    }
    AttachedPart(const AttachedPart&) = delete;
    AttachedPart& operator=(const AttachedPart&) = delete;

private:
    GameContext& context_;
    T* object_;
};

}  // namespace veltrane::game
