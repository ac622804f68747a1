// A hook struct with a std::function declared beside its hook list, which the build refuses.
#include "game/hook_table.h"

#define VELTRANE_FIXTURE_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL) HOOK(Listed, void())

struct FixtureHooks {
    VELTRANE_HOOKS(FixtureHooks, "FixtureHooks", VELTRANE_FIXTURE_HOOKS)
    std::function<void()> Beside;
};

int main() { return FixtureHooks::HookBytes() == 0; }
