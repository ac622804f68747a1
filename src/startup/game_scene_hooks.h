#pragma once

#include "game/hook_table.h"
#include "state/map_data.h"

#include <functional>
#include <string>
#include <string_view>

namespace veltrane::startup {

// What the game-scene build asks of the map view, the UI, the windows and the economy, in their
// owners' names. Those layers fill them in the game context; a headless build runs the city's own
// steps only, and the build stops at a required one still empty.
#define VELTRANE_GAME_SCENE_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                \
    /* Every text element of the loaded scenes gets the translation of its text; the title of the                \
       loading screen. */                                                                                        \
    GROUP(LoadingSceneManager,                                                                                   \
          OPTIONAL(TranslateSceneTexts, "every text of the scene is a key its label translates", void())        \
          UI_HOOK(ReturnLoadingText, std::string()))                                                             \
    /* The background music starts, not looping. */                                                             \
    GROUP(AudioManager, UI_HOOK(BgmStart, void()))                                                               \
    GROUP(WindowTool,                                                                                            \
          UI_HOOK(ResetWindowList, void())                                                                       \
          UI_HOOK(CacheWindow, void())                                                                           \
          OPTIONAL(RemoveNavigators, "the kit makes every button without keyboard navigation", void()))          \
    /* AddAlert: the build failed, the alert of the key with the reason in plain words. */                       \
    GROUP(EventManager,                                                                                          \
          UI_HOOK(AddSecretarySay, void(const std::string& text))                                                \
          UI_HOOK(AddCityNameWindow, void())                                                                     \
          UI_HOOK(AddAlert, void(std::string_view key, std::string_view reason)))                                \
    GROUP(MapFatherNodeClass, UI_HOOK(GeneraGridMap, void(state::MapData& map)))                                 \
    GROUP(UIClass,                                                                                               \
          UI_HOOK(DisplayGrid, void())                                                                           \
          UI_HOOK(ChangeButtonColor, void())                                                                     \
          UI_HOOK(ShowCityName, void(std::string_view name))                                                     \
          OPTIONAL(MarkUIMarginChanged, "only a mobile build's margins change", void()))                         \
    GROUP(WatchModeFatherNodeClass, UI_HOOK(CopyRealMap, void()))                                                \
    GROUP(CityLevelWindow, UI_HOOK(RecordPassLevel, void()))                                                     \
    GROUP(TutorialManager, UI_HOOK(ReturnIsTutorialMap, bool()))                                                 \
    /* The loading screen: the bar's fill (0 to 1) with its label, and the screen itself. */                     \
    GROUP(LoadingScreen,                                                                                         \
          UI_HOOK(LoadingBarChange, void(float progress, std::string_view text))                                 \
          UI_HOOK(ShowLoadingBg, void(bool shown)))                                                              \
    /* Told once the city is built and the clock may run. */                                                     \
    OPTIONAL(Built, "only a run that starts its work on the built city listens", void())

struct GameSceneHooks {
    VELTRANE_HOOKS(GameSceneHooks, "GameSceneHooks", VELTRANE_GAME_SCENE_HOOKS)
};

}  // namespace veltrane::startup
