/*
 * Moves the trips on the map, using a fixed pool of vehicles that pass between an idle and a
 * running list. GeneraVehicleData takes the first idle vehicle, fills in its route, colours and
 * sprites, and sets it running. Step then advances the arrow and the vehicle along their own
 * copies of the route, the arrow five times as fast, and returns arrived vehicles to the idle
 * list. The bends between the two are kept for Trail to join into a line.
 */
#include "view/vehicle_manager.h"

#include "game/game_manager.h"
#include "view/image_cache.h"
#include "view/map_palette.h"

#include <algorithm>
#include <cmath>

namespace veltrane::view {
namespace {

constexpr float kPi = 3.14159265358979323846f;

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Moves `from` toward `to` by at most `step`, stopping exactly on it.
engine::Vec2 Toward(engine::Vec2 from, engine::Vec2 to, float step) {
    // From (0, 0) to (3, 4) the length is 5, so a step of 1 moves to (0.6, 0.8). The test for a
    // zero length keeps the division from ever meeting it.
    const engine::Vec2 d = to - from;
    const float length = d.Length();
    if (length <= step || length <= 0) return to;
    return from + d * (step / length);
}

}  // namespace

std::vector<engine::Vec2> VehicleData::Trail() const {
    std::vector<engine::Vec2> points;
    points.reserve(ArrowWalkedPathList.size() + 2);
    points.push_back(vehicle);
    for (const engine::Vec2& bend : ArrowWalkedPathList) points.push_back(bend);
    points.push_back(arrow);
    return points;
}

VehicleManager::VehicleManager(game::GameContext& context, ImageCache& images, RouteFinder route)
    : context_(context), images_(images), route_(std::move(route)) {
    // The ids 0 to 19 are given once here and stay with their vehicles through each reuse.
    for (std::size_t id = 0; id < kPoolSize; ++id) {
        VehicleData vehicle;
        vehicle.VehicleID = static_cast<int32_t>(id);
        idle_.push_back(std::move(vehicle));
    }
}

std::string_view VehicleManager::ArrowOf(std::string_view type) {
    // The order decides when a type contains several of these words: one with both Work and
    // Primary gets the brown arrow. LineColorOf tests in the same order, so arrow and trail match.
    if (type == "TruckGoods") return "ArrowDeepBrown";
    if (Has(type, "Work")) return "ArrowBrown";
    if (Has(type, "Primary")) return "ArrowLightGreen";
    if (Has(type, "Middle")) return "ArrowMidGreen";
    if (Has(type, "University")) return "ArrowDeepGreen";
    return "ArrowBlue";
}

engine::Color VehicleManager::LineColorOf(std::string_view type) {
    if (type == "TruckGoods") return PaletteColour("Man");
    if (Has(type, "Work")) return PaletteColour("Work");
    if (Has(type, "Primary")) return PaletteColour("LowRes");
    if (Has(type, "Middle")) return PaletteColour("MidRes");
    if (Has(type, "University")) return PaletteColour("HighRes");
    return PaletteColour("SkyBlue");
}

std::string_view VehicleManager::VehicleIconOf(std::string_view type) { return type == "TruckGoods" ? "Truck" : type; }

void VehicleManager::GeneraVehicleData(std::string_view VehicleType, const state::TileData& from,
                                       const state::TileData& to) {
    const int32_t setting = game::GameManagerOf(context_).SysData().CitizenMoveAnimate;
    // -2 shows no trips, -1 stops at 5 running and 0 at 20. Other values are limited only by the
    // pool, which also holds 20.
    if (setting == -2) return;
    if (setting == -1 && running_.size() >= VehicleShowNum_Less) return;
    if (setting == 0 && running_.size() >= VehicleShowNum_More) return;
    if (idle_.empty() || !route_) return;
    const std::vector<engine::Vec2> route = route_(from, to);
    if (route.empty()) return;
    // Taken only after the route is known, so a failed request costs no vehicle. Every field but
    // VehicleID is set anew below, since the vehicle may still carry its last trip.
    VehicleData vehicle = std::move(idle_.front());
    idle_.erase(idle_.begin());
    const engine::Vec2 start{from.PosX, from.PosY};
    vehicle.VehicleType = std::string(VehicleType);
    vehicle.VehiclePosX = vehicle.ArrowPosX = start.x;
    vehicle.VehiclePosY = vehicle.ArrowPosY = start.y;
    vehicle.PathList.clear();
    vehicle.ArrowPathList.clear();
    for (std::size_t k = 0; k < route.size(); ++k) {
        vehicle.PathList.push_back(route[k]);
        // The arrow skips the first point, where it already stands: a route A, B, C gives the
        // vehicle A, B, C and the arrow B, C.
        if (k > 0) vehicle.ArrowPathList.push_back(route[k]);
    }
    vehicle.VehicleTargetPos = {to.PosX, to.PosY};
    vehicle.ArrowWalkedPathList.clear();
    vehicle.ArrowImg = std::string(ArrowOf(VehicleType));
    vehicle.LineColor = LineColorOf(VehicleType);
    vehicle.vehicle = vehicle.arrow = start;
    vehicle.arrowDegrees = 0;
    vehicle.vehicleSprite = images_.GetIcon(VehicleIconOf(VehicleType));
    vehicle.arrowSprite = images_.GetIcon(vehicle.ArrowImg);
    running_.push_back(std::move(vehicle));
}

void VehicleManager::Step(float frameSeconds) {
    const float speed = game::GameManagerOf(context_).PlayerGameData().GameSpeed;
    // Arrivals are noted and removed after the loop, so the indices stay right while it runs.
    std::vector<std::size_t> arrived;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        VehicleData& v = running_[i];
        if (v.PathList.empty()) continue;
        if (!v.ArrowPathList.empty()) {
            const engine::Vec2 p = v.ArrowPathList.front();
            if ((v.arrow - p).Length() > MinDistance) {
                // Taken before the move: once the arrow stands exactly on the point, the
                // difference would be zero and its direction lost.
                const engine::Vec2 d = p - v.arrow;
                // At game speed 1 and a frame of 0.1 seconds the arrow moves 0.2 and the vehicle
                // 0.04. A game speed of 0 stops both.
                v.arrow = Toward(v.arrow, p, MoveSpeed * 5 * speed * frameSeconds);
                v.arrowDegrees = std::atan2(d.y, d.x) * 180 / kPi;
            } else {
                v.ArrowPathList.pop_front();
                // The last point is not a bend, because the trail ends at the arrow itself.
                if (!v.ArrowPathList.empty()) {
                    v.ArrowWalkedPathList.push_back(p);
                    v.ArrowPosX = p.x;
                    v.ArrowPosY = p.y;
                }
            }
        }
        const engine::Vec2 q = v.PathList.front();
        if ((v.vehicle - q).Length() > MinDistance) {
            v.vehicle = Toward(v.vehicle, q, MoveSpeed * speed * frameSeconds);
        } else {
            // Reaching a point uses up this frame for the vehicle; it moves toward the next one in
            // the following Step.
            v.PathList.pop_front();
            // Exact comparison works because both lists hold copies of the same route points. The
            // start is never a bend, so reaching it normally removes nothing.
            if (!v.ArrowWalkedPathList.empty() && v.ArrowWalkedPathList.front() == q) v.ArrowWalkedPathList.pop_front();
            if (!v.PathList.empty()) {
                v.VehiclePosX = q.x;
                v.VehiclePosY = q.y;
            } else {
                arrived.push_back(i);
            }
        }
    }
    // Erased from the highest index down, so the lower ones stay valid. With 1 and 3 arrived, 3 is
    // moved first and then 1, and the reverse below puts them back as 1, 3.
    for (auto it = arrived.rbegin(); it != arrived.rend(); ++it) {
        idle_.push_back(std::move(running_[*it]));
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    // Returned in the order they ran, as the pool is used in turn.
    std::reverse(idle_.end() - static_cast<std::ptrdiff_t>(arrived.size()), idle_.end());
}

}  // namespace veltrane::view
