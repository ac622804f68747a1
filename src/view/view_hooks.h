#pragma once

#include "state/tile_data.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::view {

// What the map view asks of the windows, the tutorial and the UI kit above it, in their owners'
// names. Those layers fill them in the game context; each answers false, none or does nothing
// until filled.
struct ViewHooks {
    struct {
        std::function<bool()> isInThisPage;
        std::function<bool()> IsTimeMachine;
    } WatchModeFatherNodeClass;
    struct {
        std::function<bool()> IsInCityLevelUpAni;
    } CityLevelUpAniClass;
    struct {
        std::function<bool()> isInThisPage;
    } NewsPaperWindowClass;
    struct {
        std::function<bool()> IsCurrentPage;
    } IndustryOverviewWindowClass;
    struct {
        // An input field has the focus.
        std::function<bool()> IsTyping;
    } GlobalInputFocus;
    struct {
        // The map editor's pointer tile is shown.
        std::function<bool()> FollowTile;
    } MapEditWindowClass;
    struct {
        // A scroll list is being dragged.
        std::function<bool()> Scrolling;
    } ScrollViewClass;
    struct {
        // The on-screen debug text of mobile builds.
        std::function<void(std::string_view text)> SetTxt;
    } MobileTextClass;
    struct {
        std::function<bool()> IsRangeButtonClick;
        std::function<const state::TileData*()> NewSelectTileData;
    } GridWindowClass;
    struct {
        std::function<bool()> InNoneGuihuaWindow;
        std::function<bool()> IsInGuihua;
        std::function<const state::TileData*()> PreviewCopyTile;
    } NoneGuihuaWindowClass;
    struct {
        std::function<bool()> InMoveWindow;
    } MoveWindowClass;
    struct {
        // NumTool.ShortNum(value, digits, no plus sign): a number as the player reads it.
        std::function<std::string(float value, int digits)> ShortNum;
    } NumTool;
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
