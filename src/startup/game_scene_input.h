#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "game/hook_table.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace veltrane::state {
struct MapData;
struct TileData;
}  // namespace veltrane::state

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

// The input loop's shared state: the last clicked tile's cell, the hold that makes a press long,
// and the time of the last click on a tool button or switch, after which a map click waits.
struct GameSceneInputState {
    std::vector<std::int32_t> MouseInXY{0, 0};
    double longPressDuration = 0.25;
    double lastClickTime = -std::numeric_limits<double>::infinity();
    double clickCooldown = 0.5;
};

// What the input loop asks of the map view, the HUD, the windows and the tools, in their owners'
// names. The game's interface fills them; the game scene's build stops at a required one empty.
#define VELTRANE_GAME_SCENE_INPUT_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                          \
    /* The camera's map flags, written every frame (the camera pans and zooms by them). */                       \
    UI_HOOK(SetMapFlags, void(bool click, bool move, bool scroll))                                               \
    /* Nothing is read while these run. */                                                                       \
    UI_HOOK(IsInCityLevelUpAni, bool())                                                                          \
    OPTIONAL(NewsPaperOpen, "not in the game yet: the newspaper window", bool())                                 \
    /* The back action forbidden while one of these is up. */                                                    \
    UI_HOOK(InSelectRaceWindow, bool())                                                                          \
    UI_HOOK(InRaceLiveWindow, bool())                                                                            \
    UI_HOOK(LevelRewardPending, bool())                                                                          \
    UI_HOOK(IsNewReport, bool())                                                                                 \
    UI_HOOK(PeopleSayOpen, bool())                                                                               \
    UI_HOOK(BatchMoveOpen, bool())                                                                               \
    UI_HOOK(BatchDestoryOpen, bool())                                                                            \
    UI_HOOK(RenameOpen, bool())                                                                                  \
    /* An input field has the focus: its keys are the field's, none is the game's. */                            \
    UI_HOOK(IsTyping, bool())                                                                                    \
    /* Windows that let through only the speed and pause keys. */                                                \
    UI_HOOK(WatchModeOpen, bool())                                                                               \
    UI_HOOK(IndustryOverviewOpen, bool())                                                                        \
    /* Tools that take map clicks themselves. */                                                                 \
    UI_HOOK(TimeMachineOpen, bool())                                                                             \
    UI_HOOK(BatchBuildOpen, bool())                                                                              \
    UI_HOOK(QuickLevelUpOpen, bool())                                                                            \
                                                                                                                 \
    /* The window stack's back action. */                                                                        \
    UI_HOOK(BackAction, void(bool fromEscape))                                                                   \
    /* Windows by name: opened on the back stack, closed, shown, current. */                                     \
    UI_HOOK(OpenWindow, void(std::string_view name))                                                             \
    UI_HOOK(CloseWindow, void(std::string_view name))                                                            \
    UI_HOOK(IsWindowShown, bool(std::string_view name))                                                          \
    UI_HOOK(IsCurrentPage, bool(std::string_view name))                                                          \
                                                                                                                 \
    /* The HUD. */                                                                                               \
    UI_HOOK(AddGameSpeed, void())                                                                                \
    UI_HOOK(MinusGameSpeed, void())                                                                              \
    UI_HOOK(PauseGame, void())                                                                                   \
    UI_HOOK(SwitchGridBoard, void())                                                                             \
    UI_HOOK(SwitchCityView, void())                                                                              \
    UI_HOOK(MoveToGovLocation, void())                                                                           \
    /* Dialogue and alert boxes: their confirm buttons. */                                                       \
    UI_HOOK(PeopleSayConfirm, void())                                                                            \
    UI_HOOK(AlertOpen, bool())                                                                                   \
    UI_HOOK(AlertConfirm, void())                                                                                \
    /* Data views. */                                                                                            \
    UI_HOOK(SwitchDisplayLayerInfo, void(std::string_view layer))                                                \
    UI_HOOK(OpenMayorScoreLayer, void())                                                                         \
    UI_HOOK(RedrawAllTiles, void())                                                                              \
    /* The selected tile's information page and its actions. */                                                  \
    UI_HOOK(InfoPageCurrent, bool())                                                                             \
    UI_HOOK(MoveTile, void())                                                                                    \
    UI_HOOK(RebuildTile, void())                                                                                 \
    UI_HOOK(DestoryTile, void())                                                                                 \
    /* Zoning. */                                                                                                \
    UI_HOOK(IsInGuihua, bool())                                                                                  \
    UI_HOOK(ClickConfirmGuihua, void())                                                                          \
                                                                                                                 \
    /* A map click's receivers. */                                                                               \
    UI_HOOK(InMoveWindow, bool())                                                                                \
    UI_HOOK(SetMoveTarget, void(const state::TileData& target))                                                  \
    UI_HOOK(InSelectRangeWindow, bool())                                                                         \
    UI_HOOK(SelectRangeTile, void(const state::TileData& tile))                                                  \
    UI_HOOK(ActiveBluePrint, void(const state::TileData& tile))                                                  \
    UI_HOOK(CtrlDensityUp, void(const state::TileData& tile))                                                    \
    /* The selected-tile window: refreshed when shown, else opened, for the tile. */                             \
    UI_HOOK(ShowGridWindow, void(const state::TileData& tile))                                                   \
    /* The move tool's source tile. */                                                                           \
    UI_HOOK(SelectedTile, const state::TileData*())

struct GameSceneInputHooks {
    VELTRANE_HOOKS(GameSceneInputHooks, "GameSceneInputHooks", VELTRANE_GAME_SCENE_INPUT_HOOKS)
};

// The game scene's input loop: every frame after the build it decides from the interface under
// the pointer whether the map may be clicked, moved or scrolled, turns a short click on the map
// into the one tile under the pointer, runs the back action and the key bindings.
class GameSceneInput final : public engine::Component {
public:
    // What a click on the map at a world point does.
    void ClickTileCheck(engine::Vec2 world);
    // Whether the back action may run now.
    bool AllowBack() const;
    // The key bindings, for this frame's releases.
    void keyboardCheck();
    // The map flags from the interface under a screen point.
    void RayCastCheck(engine::Vec2 screen);

protected:
    void Start() override;
    void Update() override;

private:
    void MouseFrame();
    void TouchFrame();
    void OnTap(engine::Vec2 screen);
    engine::Vec2 ScreenToWorld(engine::Vec2 screen) const;
    game::GameContext& Context() const;
    double Now() const;

    bool canClickMap_ = true;
    bool isClick_ = false;
    bool isLongPress_ = false;
    double clickTime_ = 0;
    engine::Vec2 touchStartPos_;
    double touchStartTime_ = 0;
    bool isDragging_ = false;
    bool touchOnMap_ = false;
};

// A finger that moved no further than this and lifted within the time is a tap.
inline constexpr double kTapThresholdTime = 99;
inline constexpr float kTapThresholdDistance = 10;

// The cell of the one tile whose centre is nearest a world point (of equal distances the lower
// id), or nothing when no tile of the map is near.
struct TilePick {
    bool found = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
};
TilePick TileUnderPoint(const state::MapData& map, engine::Vec2 world);

}  // namespace veltrane::startup
