#pragma once

#include "game/hook_table.h"
#include "state/tile_data.h"

#include <functional>
#include <string_view>

namespace veltrane::construction {

// What the tile actions ask of the view, the windows and the tutorial beyond the map view's own
// drawing, filled by the part that owns each.
#define VELTRANE_CONSTRUCTION_UI_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                           \
    /* Every window closes (WindowTool.CloseButtonFuncStatic). */                                                \
    UI_HOOK(CloseAllWindows, void())                                                                             \
    /* An alert dialog with the text, already translated and filled, and the button "确定"                       \
       (EventManager.AddAlert); the full-screen animation of a finished task. */                                 \
    UI_HOOK(QueueAlert, void(std::string_view text))                                                             \
    UI_HOOK(TaskFinishAnimation, void())                                                                         \
    /* A snapshot of every tile for the time machine (SimpleTileTool.Record). */                                 \
    HOOK(RecordTimeMachine, void())                                                                              \
    /* The camera glides to the tile (CameraManager.TargetObj). */                                               \
    UI_HOOK(FocusTile, void(const state::TileData& tile))                                                        \
    /* A persistent marker icon on the tile ("Density", "Tech"), and its removal                                 \
       (AnimateManager.AddAniIcon_Splash, RemoveAniIcon_Splash). */                                              \
    UI_HOOK(AddSplashIcon, void(const state::TileData& tile, std::string_view icon))                             \
    UI_HOOK(RemoveSplashIcon, void(const state::TileData& tile, std::string_view icon))                          \
    /* The height of the finished building's sprite in world units, which sets how many layers its               \
       crane climbs. */                                                                                          \
    UI_HOOK(BuildTargetHeight, float(const state::TileData& tile))                                               \
    /* The tutorial has reached its step that allows the city hall, or the research lab. */                      \
    HOOK(AllowBuildCityHall, bool())                                                                             \
    HOOK(AllowBuildResearchLab, bool())

struct UiHooks {
    VELTRANE_HOOKS(UiHooks, "construction::UiHooks", VELTRANE_CONSTRUCTION_UI_HOOKS)
};

}  // namespace veltrane::construction
