/*
 * Checks a hook table built from one macro list, which gives a struct its hooks, their full names,
 * their groups and how much each is needed. The sample list mixes required, interface and optional
 * hooks at the top level and inside groups, so the expected name lists also fix the order of a
 * visit. The last test puts the same hook struct into a context twice, once inside a service and
 * once by itself, and checks that unset hooks are reported in the order the holders were made.
 */
#include "game/game_context.h"
#include "game/hook_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::game {
namespace {

// The order of the entries is the order the tests expect: Top, Tasks.Check, Tasks.Show, Heard,
// Window.Open.
#define VELTRANE_SAMPLE_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)        \
    HOOK(Top, void())                                                \
    GROUP(Tasks,                                                     \
          HOOK(Check, bool(int first, int second))                   \
          UI_HOOK(Show, void(const std::string& text)))              \
    OPTIONAL(Heard, "a sample may go unheard", void(int day))        \
    GROUP(Window, UI_HOOK(Open, void()))

struct SampleHooks {
    VELTRANE_HOOKS(SampleHooks, "SampleHooks", VELTRANE_SAMPLE_HOOKS)
    int plain = 0;
};

// A part that holds a hook struct among its other members.
struct SampleService {
    SampleHooks hooks;
    std::vector<int> other;
    // Leads from the part to its hooks: they are reported as SampleHooks, not under the name of
    // the part.
    static const SampleHooks& HookStructOf(const SampleService& service) { return service.hooks; }
};

TEST(HookTable, TheTableListsEveryHookInOrderWithItsGroupAndNeed) {
    SampleHooks hooks;
    hooks.Tasks.Show = [](const std::string&) {};
    std::vector<std::string> seen;
    hooks.VisitHooks([&](const HookEntry& entry) {
        seen.push_back(HookName<SampleHooks>(entry) + (entry.set ? " set" : "") +
                       (entry.need == HookNeed::Interface ? " interface" : "") +
                       (entry.need == HookNeed::Optional ? " optional: " + std::string(entry.reason) : ""));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"SampleHooks.Top", "SampleHooks.Tasks.Check",
                                              "SampleHooks.Tasks.Show set interface",
                                              "SampleHooks.Heard optional: a sample may go unheard",
                                              "SampleHooks.Window.Open interface"}));
    // Five listed hooks, each as large as one std::function; `plain` does not count.
    EXPECT_EQ(SampleHooks::HookBytes(), 5 * sizeof(std::function<void()>));
}

TEST(HookTable, AnEmptyRequiredHookIsNamedAndTheInterfacesOnlyWhereThereIsOne) {
    SampleHooks hooks;
    EXPECT_EQ(UnsetHooks(hooks, true),
              (std::vector<std::string>{"SampleHooks.Top", "SampleHooks.Tasks.Check", "SampleHooks.Tasks.Show",
                                        "SampleHooks.Window.Open"}));
    // Without an interface, Show and Open are not demanded. Heard, being optional, is in neither
    // list.
    EXPECT_EQ(UnsetHooks(hooks, false), (std::vector<std::string>{"SampleHooks.Top", "SampleHooks.Tasks.Check"}));
    hooks.Top = [] {};
    hooks.Tasks.Check = [](int, int) { return true; };
    EXPECT_EQ(UnsetHooks(hooks, false), std::vector<std::string>{});
}

TEST(HookTable, TheContextWalksEveryHookStructItHoldsInTheOrderTheyWereMade) {
    GameContext context;
    EXPECT_EQ(context.FirstUnsetHook(true), std::nullopt);
    context.Install<SampleService>().hooks.Top = [] {};
    context.Install<SampleHooks>();
    // The service comes first and lacks only Check, its Top being set; the struct installed after
    // it lacks both.
    EXPECT_EQ(context.UnsetHooks(false),
              (std::vector<std::string>{"SampleHooks.Tasks.Check", "SampleHooks.Top", "SampleHooks.Tasks.Check"}));
    EXPECT_EQ(context.FirstUnsetHook(false), "SampleHooks.Tasks.Check");
    SampleHooks attached;
    attached.Top = [] {};
    attached.Tasks.Check = [](int, int) { return false; };
    // The attached struct takes the place of the installed one, whose empty Top would otherwise
    // still be reported below.
    context.Attach<SampleHooks>(attached);
    context.Get<SampleService>().hooks.Tasks.Check = [](int, int) { return false; };
    EXPECT_EQ(context.FirstUnsetHook(false), std::nullopt);
    EXPECT_EQ(context.FirstUnsetHook(true), "SampleHooks.Tasks.Show");
}

}  // namespace
}  // namespace veltrane::game
