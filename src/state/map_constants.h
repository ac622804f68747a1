#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrane::state {

// Requested columns and rows of the five map sizes; a map has one column and one row
// fewer, centred on the middle cell.
inline constexpr std::array<int32_t, 5> kMapSizeColumns = {56, 64, 72, 82, 96};
inline constexpr std::array<int32_t, 5> kMapSizeRows = {14, 16, 18, 22, 26};
inline constexpr int32_t kMapSizeCount = 5;

// World spacing of tile columns and rows; odd columns sit half a row lower.
inline constexpr float kXGap = 0.43f;
inline constexpr float kYGap = 1.5f;

// The area of one tile.
inline constexpr int32_t kAreaPerGrid = 10;

// The share of a tile of this terrain that can be built on; nothing for an unknown terrain.
// Mountain variants are asked for as "Mountain".
constexpr std::optional<float> CanBuildPercent(std::string_view terrain) {
    if (terrain == "Plain") return 1.0f;
    if (terrain == "Mountain") return 0.35f;
    if (terrain == "Seaside") return 0.75f;
    if (terrain == "Sea") return 0.0f;
    if (terrain == "None") return 0.0f;
    return std::nullopt;
}

}  // namespace veltrane::state
