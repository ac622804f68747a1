#pragma once

#include "engine/image.h"
#include "engine/math.h"
#include "game/game_context.h"
#include "state/tile_data.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::view {

class ImageCache;

// One trip on the map (VehicleData): an arrow runs ahead along the route leaving a trail, and
// the vehicle follows it; the trail shrinks behind the vehicle until it arrives.
struct VehicleData {
    std::string VehicleType;
    int32_t VehicleID = 0;
    // The last route points the vehicle and the arrow reached.
    float VehiclePosX = 0, VehiclePosY = 0;
    float ArrowPosX = 0, ArrowPosY = 0;
    // Route points still ahead of the vehicle and of the arrow; the points the arrow has passed
    // and the vehicle not yet reached (the bends of the trail).
    std::deque<engine::Vec2> PathList;
    std::deque<engine::Vec2> ArrowPathList;
    std::deque<engine::Vec2> ArrowWalkedPathList;
    engine::Vec2 VehicleTargetPos;
    std::string ArrowImg;
    engine::Color LineColor;

    // Where the two sprites stand now, the arrow's turn (degrees, counter-clockwise from the
    // right) and their sprites.
    engine::Vec2 vehicle, arrow;
    float arrowDegrees = 0;
    const engine::Sprite* vehicleSprite = nullptr;
    const engine::Sprite* arrowSprite = nullptr;

    // The trail: the vehicle, every bend, the arrow.
    std::vector<engine::Vec2> Trail() const;
};

// The trips shown on the map (VehicleManager): a pool of 20 vehicles, the running ones moved
// every frame, as many at once as the player's setting allows.
class VehicleManager {
public:
    static constexpr std::size_t kPoolSize = 20;
    static constexpr std::size_t VehicleShowNum_Less = 5;
    static constexpr std::size_t VehicleShowNum_More = 20;
    static constexpr float MinDistance = 0.05f;
    static constexpr float MoveSpeed = 0.4f;

    // The route from one tile to another as tile positions, start and end included; empty when
    // there is none.
    using RouteFinder = std::function<std::vector<engine::Vec2>(const state::TileData& from, const state::TileData& to)>;

    VehicleManager(game::GameContext& context, ImageCache& images, RouteFinder route);

    // The arrow icon and trail colour of a trip type, the first rule that matches.
    static std::string_view ArrowOf(std::string_view type);
    static engine::Color LineColorOf(std::string_view type);
    static std::string_view VehicleIconOf(std::string_view type);

    // Starts a trip when the setting and the pool allow and a route exists; else nothing.
    void GeneraVehicleData(std::string_view VehicleType, const state::TileData& from, const state::TileData& to);
    // One frame: arrows and vehicles move on; arrived vehicles go back to the end of the pool.
    void Step(float frameSeconds);

    const std::vector<VehicleData>& RunningVehicleIDList() const { return running_; }
    const std::vector<VehicleData>& NotRunningVehicleIDList() const { return idle_; }

private:
    game::GameContext& context_;
    ImageCache& images_;
    RouteFinder route_;
    std::vector<VehicleData> running_;
    std::vector<VehicleData> idle_;
};

}  // namespace veltrane::view
