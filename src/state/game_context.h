#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace veltrane::state {

// Everything one running game shares: the city, the settings and the services around them.
// Each library keeps its own running state in a type of its own, made in the context the first
// time it is asked for, so the libraries above this one add state without this header knowing
// them, and two contexts in one process never see each other.
class GameContext {
public:
    GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    ~GameContext() {
        // Later parts may refer to earlier ones: undo in the reverse order of making.
        while (!parts_.empty()) parts_.pop_back();
    }

    // This context's one T, default-made on first use.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        return Emplace<T>();
    }

    // This context's T, or null when nobody has made it.
    template <class T>
    T* Find() const {
        for (const Part& part : parts_) {
            if (part.key == Key<T>()) return static_cast<T*>(part.object.get());
        }
        return nullptr;
    }

    // Makes (or remakes) this context's T from the arguments.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *object;
        Holder owner(object.release(), [](void* p) { delete static_cast<T*>(p); });
        for (Part& part : parts_) {
            if (part.key == Key<T>()) {
                part.object = std::move(owner);
                return made;
            }
        }
        parts_.push_back(Part{Key<T>(), std::move(owner)});
        return made;
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Part {
        const void* key;
        Holder object;
    };

    // One address per type, read-only: the key of that type's part.
    template <class T>
    static const void* Key() {
        static constexpr char tag = 0;
        return &tag;
    }

    std::vector<Part> parts_;
};

}  // namespace veltrane::state
