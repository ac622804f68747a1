#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::construction {

class Worksite;

// Compound districts (RangeManager): connected groups of tiles whose kinds belong together,
// found again over the whole map whenever its layout or a tile's kind, wealth or level may have
// changed. Each member carries the district kind among its effect names, where income,
// production, jobs and tooltips read it.
struct RangeManager {
    // Fewer active members than this make no district.
    static constexpr int32_t MinRangeCount = 3;

    // One district kind's recipe and bonuses, in the order of RangeNecessaryTilesIDDict.
    struct Kind {
        std::string_view name;
        // The tile key that must start the district (RangeNecessaryTilesIDDict).
        std::string_view necessary;
        // The tile keys that may belong to it (RangeElementDict), the necessary one included.
        std::span<const std::string_view> elements;
        // Percent bonuses (RangeWorkDict, RangeProduceDict); 0 where the table has no entry. The
        // income bonuses are the economy's (RangeIncomeDict), which its income pass reads.
        float work;
        float produce;
        // RangeColorDict: a colour of the palette by name, or, when the name is empty, `rgba`.
        std::string_view colour;
        std::array<float, 4> rgba;
    };
    static std::span<const Kind> Kinds();
    static const Kind* FindKind(std::string_view name);
    // The income bonus of a kind in percent; 0 for a kind without one.
    static float IncomeOf(std::string_view name);
    // The kinds of the bonus tables, each in its table's own order.
    static std::span<const std::string_view> RangeWorkKinds();
    static std::span<const std::string_view> RangeProduceKinds();
    static std::span<const std::string_view> RangeColorKinds();

    // Finds every district again, marks the tiles that joined or left one, posts the notices of
    // districts born and vanished, saves the new list and names the new districts.
    static void Update(Worksite& site);

    // The connected group of unclaimed element tiles around a necessary tile, the tile first,
    // then the others in the order they were reached; ("", [the tile]) when the tile starts no
    // district kind or none of its neighbours joins.
    static std::pair<std::string_view, std::vector<int32_t>> GetRange_ByTile(const Worksite& site, const state::TileData& OriginTile,
                                                                             std::span<const int32_t> claimed = {});

    // The same tile set: as many ids, and every id of the first among the second.
    static bool IsSameRange(std::span<const int32_t> Range1, std::span<const int32_t> Range2);
};

}  // namespace veltrane::construction
