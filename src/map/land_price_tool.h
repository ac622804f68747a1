#pragma once

#include "localisation/text_context.h"
#include "map/effect_tool_v2.h"
#include "map/map_hooks.h"
#include "map/map_view.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "state/tile_data.h"
#include "tables/text_lookup.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::map {

// Land price and wealth level. A tile's price comes from the city's population, the buildings
// whose effect covers it, the commerce and offices around it, its pollution, a nuclear plant
// nearby, a view of the sea and the city's monument. Zones lose capacity or density when their
// price stays too low, and industry changes wealth with its workers' education.
//
// The continuous pass owns the walk: it sets MaxLandPrice to 0 and MaxLandPriceID to -1, calls
// CalLandPrice for every tile in list order, and copies the maximum into the city at the end.
class LandPriceTool {
public:
    static constexpr float LowComEffectLandPrice = 60;
    static constexpr float MidComEffectLandPrice = 40;
    static constexpr float HighComEffectLandPrice = 20;
    static constexpr float LowOfficeEffectLandPrice = 30;
    static constexpr float MidOfficeEffectLandPrice = 20;
    static constexpr float HighOfficeEffectLandPrice = 10;
    static constexpr float NuclearPowStaEffectLandPrice = 0.75f;
    static constexpr float MonumentTowerPriceUp = 300;
    // Years of schooling from the start of primary school (age 6) to the end of middle school
    // (17), and to the year before the end of university (21): the labour education that middle
    // and high technology need.
    static constexpr float MidScienceNeed = 17 - 6;
    static constexpr float HighScienceNeed = 21 - 6 - 1;
    static constexpr float ManMidWorker = 10;
    static constexpr std::array<int32_t, 3> WealthLevelIntList{3, 2, 1};
    // Consecutive failing checks after which a zone loses a density level or a wealth level.
    static constexpr int32_t kGraceTurns = 90;

    // The band bounds, read from the zone land-price table ("ResLow2", "ResHigh1" to "ResHigh3").
    static float MidLandPrice();
    static float HighLandPrice1();
    static float HighLandPrice2();
    static float HighLandPrice3();

    // The settings give the developer switch that allows every upgrade (FreeUpgrade_V2).
    LandPriceTool(state::GameData& city, const state::SystemData& settings, EffectTool_V2& effects, MapView& view,
                  const EconomyQueries& economy, const LandPriceHooks& hooks, const tables::TextLookup& texts)
        : city_(city), settings_(settings), effects_(effects), view_(view), economy_(economy), hooks_(hooks), texts_(texts) {}

    // The highest price of the pass in progress and its tile (the last one computed on a tie).
    float MaxLandPrice = 0;
    int32_t MaxLandPriceID = -1;
    // The city has a monument: every tile gains MonumentTowerPriceUp.
    bool IsMonumentTowerUnLock = false;

    // The tile's price and, for zones, its capacity, density ceiling and wealth. The count of
    // consecutive failing checks stands for days: it starts at the first failing check and goes on
    // only when newDay says this is the first walk to see the current game date.
    void CalLandPrice(state::TileData& tile, bool newDay);

    // The highest wealth level the tile supports on the game date.
    static std::string ReturnWealthLevelMAX(const state::TileData& tile, float date);
    // Moves an industrial zone towards its wealth ceiling.
    void SetRealWealthLevel(state::TileData& tile, bool newDay);
    // Whether the zone may rise one wealth level; with ClickUpgrade the player is asked or told why not.
    bool CanUpgradeWealthLevel(state::TileData& tile, bool ClickUpgrade, bool ConsiderDemand);
    // The price a zone kind ("LowRes" ... "HighOffice") needs at a density level, or a unique
    // building its income / 100; 0 for anything else.
    static float OriginBlockTypeToLandPrice(std::string_view BlockType, int32_t DensityLevel);
    // The price a tile adds to the tiles within ReturnLandPriceRaidRange rings of it.
    float ReturnLandPriceRaid(const state::TileData& tile) const;
    static int32_t ReturnLandPriceRaidRange(const state::TileData& tile);
    // The land-price tooltip of the selected tile, one line per part.
    std::string GeneraTipText(const state::TileData& selected, const localisation::TextContext& texts) const;

    static bool IsLowWealthLevel(const state::TileData& tile) { return tile.WealthLevel == "Low"; }
    static bool IsMidWealthLevel(const state::TileData& tile) { return tile.WealthLevel == "Mid"; }
    static bool IsHighWealthLevel(const state::TileData& tile) { return tile.WealthLevel == "High"; }
    static int32_t StrWealthLevelToInt(std::string_view level);
    static std::string_view IntWealthLevelToString(int32_t level);
    static bool IsLowLandPrice(float price) { return price < MidLandPrice(); }
    static bool IsMidLandPrice(float price) { return price >= MidLandPrice(); }
    static bool IsHighLandPrice(float price) { return price >= HighLandPrice1(); }
    // The translated band word: "低", "中" or "高".
    static std::string ReturnLandPriceString(float price, const tables::TextLookup& texts);
    // The wealth an empty tile would support.
    static std::string_view NoBuildTileWealthLevelMAX(const state::TileData& tile);

private:
    float BuildingPart(state::TileData& tile);
    void LandPriceNeed(state::TileData& tile, std::string_view blockType, bool newDay);
    // Changes the wealth level between a withdrawal and a push of the tile's effects.
    void ChangeWealthLevel(state::TileData& tile, std::string_view level);
    std::string Met(bool met) const;

    state::GameData& city_;
    const state::SystemData& settings_;
    EffectTool_V2& effects_;
    MapView& view_;
    const EconomyQueries& economy_;
    const LandPriceHooks& hooks_;
    const tables::TextLookup& texts_;
    std::vector<std::string_view> CountedBuildingList;
};

}  // namespace veltrane::map
