#pragma once

#include "engine/component.h"
#include "engine/math.h"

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
// names. Queries answer false and actions do nothing until their owner fills them.
struct GameSceneInputHooks {
    // The camera's map flags, written every frame (the camera pans and zooms by them).
    std::function<void(bool click, bool move, bool scroll)> SetMapFlags;
    // Nothing is read while these run.
    std::function<bool()> IsInCityLevelUpAni;
    std::function<bool()> NewsPaperOpen;
    // The back action forbidden while one of these is up.
    std::function<bool()> InSelectRaceWindow;
    std::function<bool()> InRaceLiveWindow;
    std::function<bool()> LevelRewardPending;
    std::function<bool()> IsNewReport;
    std::function<bool()> PeopleSayOpen;
    std::function<bool()> BatchMoveOpen;
    std::function<bool()> BatchDestoryOpen;
    std::function<bool()> RenameOpen;
    // An input field has the focus: its keys are the field's, none is the game's.
    std::function<bool()> IsTyping;
    // Windows that let through only the speed and pause keys.
    std::function<bool()> WatchModeOpen;
    std::function<bool()> IndustryOverviewOpen;
    // Tools that take map clicks themselves.
    std::function<bool()> TimeMachineOpen;
    std::function<bool()> BatchBuildOpen;
    std::function<bool()> QuickLevelUpOpen;

    // The window stack's back action.
    std::function<void(bool fromEscape)> BackAction;
    // Windows by name: opened on the back stack, closed, shown, current.
    std::function<void(std::string_view name)> OpenWindow;
    std::function<void(std::string_view name)> CloseWindow;
    std::function<bool(std::string_view name)> IsWindowShown;
    std::function<bool(std::string_view name)> IsCurrentPage;

    // The HUD.
    std::function<void()> AddGameSpeed;
    std::function<void()> MinusGameSpeed;
    std::function<void()> PauseGame;
    std::function<void()> SwitchGridBoard;
    std::function<void()> SwitchCityView;
    std::function<void()> MoveToGovLocation;
    // Dialogue and alert boxes: their confirm buttons.
    std::function<void()> PeopleSayConfirm;
    std::function<bool()> AlertOpen;
    std::function<void()> AlertConfirm;
    // Data views.
    std::function<void(std::string_view layer)> SwitchDisplayLayerInfo;
    std::function<void()> OpenMayorScoreLayer;
    std::function<void()> RedrawAllTiles;
    // The selected tile's information page and its actions.
    std::function<bool()> InfoPageCurrent;
    std::function<void()> MoveTile;
    std::function<void()> RebuildTile;
    std::function<void()> DestoryTile;
    // Zoning.
    std::function<bool()> IsInGuihua;
    std::function<void()> ClickConfirmGuihua;

    // A map click's receivers.
    std::function<bool()> InMoveWindow;
    std::function<void(const state::TileData& target)> SetMoveTarget;
    std::function<bool()> InSelectRangeWindow;
    std::function<void(const state::TileData& tile)> SelectRangeTile;
    std::function<void(const state::TileData& tile)> ActiveBluePrint;
    std::function<void(const state::TileData& tile)> CtrlDensityUp;
    // The selected-tile window: refreshed when shown, else opened, for the tile.
    std::function<void(const state::TileData& tile)> ShowGridWindow;
    // The move tool's source tile.
    std::function<const state::TileData*()> SelectedTile;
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
