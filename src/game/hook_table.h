#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace veltrane::game {

// Whom a hook must be filled for. A hook nobody fills does nothing when called, so only a hook
// whose doing nothing is right may stay empty, and it says why beside it.
enum class HookNeed {
    // The running city cannot do without it, with or without a screen.
    Always,
    // The game's interface fills it; a headless run has no interface and leaves it empty.
    Interface,
    // Nothing happening is right; the table gives the reason.
    Optional,
};

// One hook of a hook struct's table, as a walk over the table sees it.
struct HookEntry {
    std::string_view group;  // the named group the hook sits in, or empty
    std::string_view name;
    bool set = false;
    HookNeed need = HookNeed::Always;
    std::string_view reason;  // why an optional hook may stay empty
};

// A hook struct's hooks are written once, in a list macro beside the struct, e.g.
//
//   #define VELTRANE_CLOCK_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)
//       GROUP(TaskManager,
//             HOOK(GeneraTaskCheck, void(bool OverMonth))
//             UI_HOOK(ClearTask, void(state::TileData& tile)))
//       OPTIONAL(DayEnded, "only maintainer runs follow the days", void(const DayStep& day))
//
// one entry a hook: its name, then (for an optional one) the reason its doing nothing is right,
// then its signature, last so that it may hold commas. A GROUP keeps its hooks under its name
// (call sites read hooks.TaskManager.ClearTask). Required is the default: HOOK for what the city
// needs anywhere, UI_HOOK for what the game's interface fills. In the struct,
// VELTRANE_HOOKS(Struct, "Name", LIST) declares the hooks and makes the table from the same list,
// so the struct and its table cannot disagree; a std::function member added beside the list
// instead of in it fails the build (the struct's plain members must take less room than a hook).
#define VELTRANE_HOOKS(Struct, Name, LIST)                                                                         \
    LIST(VELTRANE_HOOK_DECLARE_GROUP, VELTRANE_HOOK_DECLARE, VELTRANE_HOOK_DECLARE, VELTRANE_HOOK_DECLARE_OPTIONAL) \
    static constexpr std::string_view kHookStructName = Name;                                                       \
    static constexpr std::size_t HookBytes() {                                                                      \
        constexpr std::size_t bytes = 0 LIST(VELTRANE_HOOK_BYTES_GROUP, VELTRANE_HOOK_BYTES, VELTRANE_HOOK_BYTES,   \
                                             VELTRANE_HOOK_BYTES_OPTIONAL);                                         \
        static_assert(sizeof(Struct) - bytes < sizeof(std::function<void()>),                                     \
                      "a std::function of " Name " is missing from its hook list");                                 \
        return bytes;                                                                                               \
    }                                                                                                               \
    template <class F>                                                                                              \
    void VisitHooks(F&& f) const {                                                                                  \
        const auto& at_ = *this;                                                                                    \
        [[maybe_unused]] constexpr std::string_view group_;                                                         \
        LIST(VELTRANE_HOOK_VISIT_GROUP, VELTRANE_HOOK_VISIT, VELTRANE_HOOK_VISIT_UI, VELTRANE_HOOK_VISIT_OPTIONAL)  \
    }

#define VELTRANE_HOOK_DECLARE_GROUP(group, ...) struct { __VA_ARGS__ } group;
#define VELTRANE_HOOK_DECLARE(name, ...) std::function<__VA_ARGS__> name;
#define VELTRANE_HOOK_DECLARE_OPTIONAL(name, reason, ...) std::function<__VA_ARGS__> name;

#define VELTRANE_HOOK_BYTES_GROUP(group, ...) __VA_ARGS__
#define VELTRANE_HOOK_BYTES(name, ...) +sizeof(std::function<__VA_ARGS__>)
#define VELTRANE_HOOK_BYTES_OPTIONAL(name, reason, ...) +sizeof(std::function<__VA_ARGS__>)

// Inside a group the walk goes on in a lambda whose at_ and group_ are the group's.
#define VELTRANE_HOOK_VISIT_GROUP(group, ...) \
    [&](const auto& at_, std::string_view group_) { __VA_ARGS__ }(at_.group, #group);
#define VELTRANE_HOOK_VISIT(name, ...) \
    f(::veltrane::game::HookEntry{group_, #name, static_cast<bool>(at_.name), ::veltrane::game::HookNeed::Always, {}});
#define VELTRANE_HOOK_VISIT_UI(name, ...)                                    \
    f(::veltrane::game::HookEntry{group_, #name, static_cast<bool>(at_.name), \
                                  ::veltrane::game::HookNeed::Interface, {}});
#define VELTRANE_HOOK_VISIT_OPTIONAL(name, reason, ...)                      \
    f(::veltrane::game::HookEntry{group_, #name, static_cast<bool>(at_.name), \
                                  ::veltrane::game::HookNeed::Optional, reason});

// A struct declared by VELTRANE_HOOKS.
template <class S>
concept HookStruct = requires(const S& hooks) {
    { S::kHookStructName } -> std::convertible_to<std::string_view>;
    hooks.VisitHooks([](const HookEntry&) {});
};

// A context part that holds a hook struct among other members says where, with
// static const Hooks& HookStructOf(const Part&).
template <class P>
concept HoldsHookStruct = requires(const P& part) {
    requires HookStruct<std::remove_cvref_t<decltype(P::HookStructOf(part))>>;
};

// The hook's full name, as the build's stop and the tests say it: "ClockHooks.UIClass.RefreshUI".
template <HookStruct S>
std::string HookName(const HookEntry& entry) {
    std::string name(S::kHookStructName);
    if (!entry.group.empty()) name.append(".").append(entry.group);
    return name.append(".").append(entry.name);
}

// Whether an empty hook is a fault where the game runs with its interface or without one.
inline bool Missing(const HookEntry& entry, bool withInterface) {
    if (entry.set) return false;
    return entry.need == HookNeed::Always || (entry.need == HookNeed::Interface && withInterface);
}

// Every required hook of the struct still empty, by full name in table order.
template <HookStruct S>
std::vector<std::string> UnsetHooks(const S& hooks, bool withInterface) {
    std::vector<std::string> unset;
    hooks.VisitHooks([&](const HookEntry& entry) {
        if (Missing(entry, withInterface)) unset.push_back(HookName<S>(entry));
    });
    return unset;
}

}  // namespace veltrane::game
