#pragma once

#include "game/trace.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veltrane::view {

// The naming rules of tile images (BlockManager): which building image a tile shows, its plate
// and the level part of an image name.
struct BuildingImage {
    // The style prefixes a zone building is drawn at random from, by zone type and wealth.
    static constexpr std::array<std::string_view, 2> LowWealthResBuilding{"Res1", "2Res1"};
    static constexpr std::array<std::string_view, 1> MidWealthResBuilding{"Res2"};
    static constexpr std::array<std::string_view, 1> HighWealthResBuilding{"Res3"};
    static constexpr std::array<std::string_view, 1> LowWealthComBuilding{"Com1"};
    static constexpr std::array<std::string_view, 1> MidWealthComBuilding{"Com2"};
    static constexpr std::array<std::string_view, 1> HighWealthComBuilding{"Com3"};
    static constexpr std::array<std::string_view, 1> LowWealthManBuilding{"Man1"};
    static constexpr std::array<std::string_view, 1> MidWealthManBuilding{"Man2"};
    static constexpr std::array<std::string_view, 1> HighWealthManBuilding{"Man3"};
    static constexpr std::array<std::string_view, 1> LowWealthOfficeBuilding{"Office1"};
    static constexpr std::array<std::string_view, 1> MidWealthOfficeBuilding{"Office2"};
    static constexpr std::array<std::string_view, 1> HighWealthOfficeBuilding{"Office3"};

    // The list of a zone type at a wealth ("Low", "Mid", anything else high); empty for a type
    // that is no zone.
    static std::span<const std::string_view> StylesOf(std::string_view zone, std::string_view wealth);

    // The image the tile should show now (CurrentBuildingImage): the construction site while a
    // zone or building has nothing yet (unless SkipValueCheck), the levelled images of the city
    // hall, lab and trade centre, a zone's style and density, the sea oil well, else the type. A
    // zone keeps the style of its old image while that style suits its wealth; a chosen style
    // (BlockPrefix) wins; a random one is drawn from the tile and the date.
    static std::string CurrentBuildingImage(const state::GameData& city, const state::TileData& tile,
                                            std::string_view OldBuildingName, bool SkipValueCheck);

    // The number of the plate under a built tile (GetBottomLevel); a catalogue building without a
    // plate number traces "{type}建筑数据不存在" and gets 1.
    static int32_t GetBottomLevel(std::string_view TerrainType, std::string_view BlockType,
                                  std::string_view WealthLevel, const game::TraceSink& trace);

    // The three characters around the first "_" of an image name (Res1_2 gives 1_2), or "X".
    static std::string GetBuildingLevel(std::string_view BuildingName);

    // The name with every "Light" and every "Night" taken out.
    static std::string NameRemoveNightAndLight(std::string_view name);
};

}  // namespace veltrane::view
