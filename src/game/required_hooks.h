#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::game {

// The hooks the running game cannot do without, by their owners' names. Each layer that assembles
// the game scene lists the hooks it needs filled; the scene's build stops at the first one still
// unset and says its name, so a hook nobody wired is a loud fault, never a silent no-op. A hook
// that is not listed is optional: calling it empty does nothing.
class RequiredHooks {
public:
    // The hook lives in a part of the game context, so it outlives the list.
    template <class R, class... P>
    void Need(std::string_view name, const std::function<R(P...)>& hook) {
        Add(name, [&hook] { return static_cast<bool>(hook); });
    }

    // The first listed hook that is still unset, or nothing.
    std::optional<std::string> FirstUnset() const;

private:
    // A name listed again (the scene is built again) keeps its first place.
    void Add(std::string_view name, std::function<bool()> isSet);

    struct Entry {
        std::string name;
        std::function<bool()> isSet;
    };
    std::vector<Entry> entries_;
};

}  // namespace veltrane::game
