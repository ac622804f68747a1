#pragma once

#include "engine/math.h"

#include <span>
#include <string_view>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

// Whether the pointer reaches the map beneath the interface: the one decision the game scene's
// input loop, the camera and the map tools go by.
namespace veltrane::kit {

// An element that keeps clicks off the map, and one that keeps the whole pointer off it (a
// dialog's shade).
inline constexpr std::string_view kNoClickTag = "NoClick";
inline constexpr std::string_view kNoMoveAndNoClickTag = "NoMoveAndNoClick";

// What the interface at a point leaves to the map: a click (which picks a tile and drags the
// camera), the camera's move and the wheel's zoom.
struct MapPointer {
    bool click = true;
    bool move = true;
    bool scroll = true;
};

// From the interface's hits at a point, topmost first: a shade keeps all three; an element tagged
// "NoClick", any part of a window (an object tagged "Window" or inside one) and a list ("Scroll
// View") keep the click, a list the wheel too. Other elements keep nothing, so the map darkened
// around the tile window or under a data view still takes clicks.
MapPointer MapPointerUnder(std::span<engine::Object* const> hits);

// At a screen point of the engine's interface as it is now and, where the point is the pointer's,
// as this frame's pointer events found it: a window whose button hid it on this release still
// keeps the release.
MapPointer MapPointerAt(engine::Engine& engine, engine::Vec2 screen);

}  // namespace veltrane::kit
