#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"

#include <string_view>

namespace veltrane::simulation {

enum class Wealth { Low, Mid, High, Other };
Wealth WealthOf(const state::TileData& tile);

// One of three figures by wealth level; `other` says which one a tile of no wealth level takes.
template <class T>
T& ByWealth(Wealth wealth, T& low, T& mid, T& high, T& other) {
    switch (wealth) {
        case Wealth::Low: return low;
        case Wealth::Mid: return mid;
        case Wealth::High: return high;
        case Wealth::Other: break;
    }
    return other;
}

// Whether every zone demand the demand window shows is 0: residents, commerce, goods and
// offices by wealth.
bool AllZeroDemand(const state::GameData& city);

// The daily change a zone of size `size` aims at toward the unmet demand `unmet`: at most the
// room below its limit and, while the city has no working trade centre, what the spare
// electricity and water carry at the office rates; a zone above its limit sheds the excess, and
// negative demand takes at most all it has.
struct ZoneTarget {
    float change = 0;
    bool aboveLimit = false;  // the zone is above its limit while demand is not negative
};
ZoneTarget ZoneGrowthTarget(const state::GameData& city, float unmet, float size, float blockLimit);

}  // namespace veltrane::simulation
