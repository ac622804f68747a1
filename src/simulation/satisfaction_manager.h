#pragma once

#include "simulation/growth_city.h"
#include "state/ordered_map.h"
#include "state/tile_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace veltrane::simulation {

// Which kinds the city can be scored on (their buildings can be built), and the tiles whose
// score was last found below 50.
struct SatisfactionState {
    state::OrderedMap<std::string, bool> UnlockStateDict;
    // The same flags by the place of their building in UnlockNeedOptionDict, for the tile pass.
    std::array<bool, 8> unlockedByEntry{};
    std::vector<int32_t> MayorScore_LowTileList;
};

struct SatisfactionColor {
    float r, g, b, a;
};

// Satisfaction: how well each zone tile and income building is served, kind by kind; its lowest
// satisfaction gives its mayor score, and the score with the city's average its happiness change.
class SatisfactionManager {
public:
    static constexpr std::array<std::string_view, 4> GeneralSatisfactionTypeList{"Safe", "Xiaofang", "NuclearSafe", "Traffic"};
    static constexpr std::array<std::string_view, 8> ResSatisfactionTypeList{"Jiankang", "Job",    "Com",      "Primary",
                                                                             "Middle",   "University", "Cultural", "Park"};
    static constexpr std::array<std::string_view, 2> ComSatisfactionTypeList{"ComGood", "Employment"};
    static constexpr std::array<std::string_view, 1> ManSatisfactionTypeList{"Employment"};
    static constexpr std::array<std::string_view, 1> OfficeSatisfactionTypeList{"Employment"};

    struct UnlockNeed {
        std::string_view building;
        std::string_view kind;
    };
    static constexpr std::array<UnlockNeed, std::tuple_size_v<decltype(SatisfactionState::unlockedByEntry)>>
        UnlockNeedOptionDict{{{"Police", "Safe"},
                                                                     {"Xiaofangju", "Xiaofang"},
                                                                     {"Hospital", "Jiankang"},
                                                                     {"PrimarySchool", "Primary"},
                                                                     {"MiddleSchool", "Middle"},
                                                                     {"University", "University"},
                                                                     {"StreetPark", "Park"},
                                                                     {"BusStop", "Traffic"}}};

    static constexpr SatisfactionColor GreenColor{97 / 255.0f, 200 / 255.0f, 105 / 255.0f, 1};
    static constexpr float YellowValue = 60;
    static constexpr SatisfactionColor YellowColor{202 / 255.0f, 150 / 255.0f, 30 / 255.0f, 1};
    static constexpr float RedValue = 20;
    static constexpr SatisfactionColor RedColor{197 / 255.0f, 94 / 255.0f, 107 / 255.0f, 1};
    static constexpr float MayorScore_Bonus = 60;
    static constexpr float MayorScore_Deduction = 40;

    explicit SatisfactionManager(const GrowthCity& world) : world_(world), state_(world.State<SatisfactionState>()) {}

    // Zone tiles and income buildings are scored; any other tile's needs are set to 0.
    static bool IsValidTile(state::TileData& tile);
    void Update(state::TileData& tile);
    void UpdateBuildIngUnlockState();

    static std::vector<std::string_view> GetSatisfactionListByBlockType(std::string_view BlockType);
    float ReturnNeedValue(const state::TileData& tile, std::string_view kind) const;
    // What the tile gets of the kind; asking a home under a nuclear plant marks the city irradiated.
    float ReturnNowValue(const state::TileData& tile, std::string_view kind) const;
    static bool ShouldSkipSatisfaction(const state::TileData& tile, std::string_view kind);

private:
    void SetNeeds(state::TileData& tile) const;

    const GrowthCity& world_;
    SatisfactionState& state_;
};

// The city hall's rules: the mayor-score floor within its range and its image level.
struct GovManager {
    static float MinSatisfactionProtect(const state::GameData& city) { return static_cast<float>(city.NowCityLevel) + 30; }
    // The image level of the city hall at a city level (-1: the city's own).
    static int32_t TextureLevel(const state::GameData& city, int32_t index);
};

}  // namespace veltrane::simulation
