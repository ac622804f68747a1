#pragma once

#include "game/hook_table.h"
#include "state/tile_data.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::view {

// What the map view asks of the windows, the tutorial and the UI kit above it, in their owners'
// names. Those layers fill them in the game context.
#define VELTRANE_VIEW_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                      \
    GROUP(WatchModeFatherNodeClass,                                                                              \
          UI_HOOK(isInThisPage, bool())                                                                          \
          UI_HOOK(IsTimeMachine, bool()))                                                                        \
    GROUP(CityLevelUpAniClass, UI_HOOK(IsInCityLevelUpAni, bool()))                                              \
    GROUP(NewsPaperWindowClass, OPTIONAL(isInThisPage, "not in the game yet: the newspaper window", bool()))     \
    GROUP(IndustryOverviewWindowClass, UI_HOOK(IsCurrentPage, bool()))                                           \
    /* An input field has the focus. */                                                                          \
    GROUP(GlobalInputFocus, UI_HOOK(IsTyping, bool()))                                                           \
    /* The map editor's pointer tile is shown. */                                                                \
    GROUP(MapEditWindowClass,                                                                                    \
          OPTIONAL(FollowTile, "not in the game yet: the map editor's pointer tile holding the camera", bool())) \
    /* A scroll list is being dragged. */                                                                        \
    GROUP(ScrollViewClass,                                                                                       \
          OPTIONAL(Scrolling, "not in the game yet: a dragged scroll list holding the camera", bool()))          \
    /* The on-screen debug text of mobile builds. */                                                             \
    GROUP(MobileTextClass, OPTIONAL(SetTxt, "only a mobile build shows it", void(std::string_view text)))        \
    GROUP(GridWindowClass,                                                                                       \
          OPTIONAL(IsRangeButtonClick, "the tile window keeps its range button hidden, so it is never on",       \
                   bool())                                                                                       \
          UI_HOOK(NewSelectTileData, const state::TileData*()))                                                  \
    GROUP(NoneGuihuaWindowClass,                                                                                 \
          UI_HOOK(InNoneGuihuaWindow, bool())                                                                    \
          UI_HOOK(IsInGuihua, bool())                                                                            \
          UI_HOOK(PreviewCopyTile, const state::TileData*()))                                                    \
    GROUP(MoveWindowClass, UI_HOOK(InMoveWindow, bool()))                                                        \
    /* NumTool.ShortNum(value, digits, no plus sign): a number as the player reads it. */                        \
    GROUP(NumTool,                                                                                               \
          OPTIONAL(ShortNum, "not in the game yet: the floating icons' figures in the short form",               \
                   std::string(float value, int digits)))

struct ViewHooks {
    VELTRANE_HOOKS(ViewHooks, "ViewHooks", VELTRANE_VIEW_HOOKS)
};

// The tutorial's switches that the camera reads and clears (Tutotial_Var_Manager).
struct TutorialCameraFlags {
    bool Mouse_Wheel_Scroll = false;
    bool Start_Camera_Distance_Detection = false;
};

// What the map view keeps for the whole run, whatever scene is shown (BlockManager's statics).
struct BlockManagerState {
    // True until the clock's first day of the first game scene: floating icons, markers and the
    // appear animation wait for the map's first drawing to end.
    bool FirstLoad = true;
    // Zone kind with wealth ("LowRes") -> the game date until which its upgrade icon shows.
    std::vector<std::pair<std::string, float>> UpgradeIconShowTimeDic;
};

}  // namespace veltrane::view
