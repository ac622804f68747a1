#pragma once

#include "state/tile_data.h"

#include <functional>
#include <string_view>

namespace veltrane::construction {

// What the tile actions ask of the view, the windows and the tutorial beyond the map view's own
// drawing: each member does nothing until the part that owns it fills it.
struct UiHooks {
    // Every window closes (WindowTool.CloseButtonFuncStatic).
    std::function<void()> CloseAllWindows;
    // An alert dialog with the text, already translated and filled, and the button "确定"
    // (EventManager.AddAlert); the full-screen animation of a finished task.
    std::function<void(std::string_view text)> QueueAlert;
    std::function<void()> TaskFinishAnimation;
    // A snapshot of every tile for the time machine (SimpleTileTool.Record).
    std::function<void()> RecordTimeMachine;
    // The camera glides to the tile (CameraManager.TargetObj).
    std::function<void(const state::TileData& tile)> FocusTile;
    // A persistent marker icon on the tile ("Density", "Tech"), and its removal
    // (AnimateManager.AddAniIcon_Splash, RemoveAniIcon_Splash).
    std::function<void(const state::TileData& tile, std::string_view icon)> AddSplashIcon;
    std::function<void(const state::TileData& tile, std::string_view icon)> RemoveSplashIcon;
    // The height of the finished building's sprite in world units, which sets how many layers
    // its crane climbs; nothing from the view leaves the default.
    std::function<float(const state::TileData& tile)> BuildTargetHeight;
    // The tutorial has reached its step that allows the city hall, or the research lab.
    std::function<bool()> AllowBuildCityHall;
    std::function<bool()> AllowBuildResearchLab;
};

}  // namespace veltrane::construction
