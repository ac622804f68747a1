/*
 * Chooses the image prefix for zone kinds that come in several styles. The player's choice is kept
 * as an index per kind plus a random switch; GetCurrentIcon turns these into a name for the
 * picker, while GetRandomIcon draws a style for one tile. PickStyle stores what it is given, so
 * PickRefusal should be asked first.
 */
#include "construction/building_styles.h"

#include "construction/construction_texts.h"
#include "construction/placement_rules.h"
#include "construction/refusals.h"
#include "construction/worksite.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace veltrane::construction {
namespace {

// A saved choice is a position in these arrays, so changing their order would change what an
// earlier pick shows.
constexpr std::string_view kLowRes[] = {"Res1", "2Res1"};
constexpr std::string_view kMidRes[] = {"Res2", "2Res2"};
constexpr std::string_view kLowCom[] = {"Com1", "2Com1"};

}  // namespace

std::span<const std::string_view> BuildingStyles::BlockPrefix_Dict(std::string_view kind) {
    if (kind == "LowRes") return kLowRes;
    if (kind == "MidRes") return kMidRes;
    if (kind == "LowCom") return kLowCom;
    return {};
}

std::string BuildingStyles::GetCurrentIcon(const Worksite& site, std::string_view kind) {
    const std::span<const std::string_view> styles = BlockPrefix_Dict(kind);
    if (styles.empty()) return {};
    if (!PlacementRules::IsUnLock(site, kind)) return "UnlockBlock";
    if (site.Settings().GetRandomStyle(kind)) return "Random";
    const auto& picked = site.Running().IconIndex;
    const auto at = picked.find(kind);
    // The stored index is checked against the array again; one that is negative or too large falls
    // through to the first style instead of reading outside it.
    if (at != picked.end() && at->second >= 0 && static_cast<std::size_t>(at->second) < styles.size()) {
        return std::string(styles[static_cast<std::size_t>(at->second)]);
    }
    return std::string(styles.front());
}

std::string BuildingStyles::GetRandomIcon(std::string_view kind, const state::TileData& tile, float date) {
    const std::span<const std::string_view> styles = BlockPrefix_Dict(kind);
    if (styles.empty()) return {};
    return std::string(styles[DrawIndex(tile, date, styles.size())]);
}

std::optional<game::Refusal> BuildingStyles::PickRefusal(std::string_view kind, int32_t style) {
    const std::span<const std::string_view> styles = BlockPrefix_Dict(kind);
    if (style < 0 || static_cast<std::size_t>(style) >= styles.size()) {
        return Refuse(texts::kNoSuchStyle, std::string(kind) + " has " + std::to_string(styles.size()) + " styles");
    }
    return std::nullopt;
}

void BuildingStyles::PickStyle(Worksite& site, std::string_view kind, int32_t style) {
    // Turning the random switch off here is what makes the pick show, as GetCurrentIcon asks that
    // switch before it looks at the index.
    site.Running().IconIndex.insert_or_assign(std::string(kind), style);
    site.MutableSettings().SetRandomStyle(kind, false);
}

void BuildingStyles::SetRandom(Worksite& site, std::string_view kind, bool on) { site.MutableSettings().SetRandomStyle(kind, on); }

std::size_t BuildingStyles::DrawIndex(const state::TileData& tile, float date, std::size_t count) {
    // A mix of the tile's id and the day (splitmix64's finaliser): even over the styles, and the
    // same for the same tile on the same day on every run.
    uint32_t day = 0;
    // Dropping the fraction makes all moments of one day alike: 12.2 and 12.9 both become 12.0,
    // whose bits are then copied unchanged.
    const float whole = std::floor(date);
    std::memcpy(&day, &whole, sizeof day);
    // The id fills the upper 32 bits and the day the lower 32, so different pairs of id and day
    // start from different values.
    uint64_t x = (static_cast<uint64_t>(static_cast<uint32_t>(tile.ID)) << 32) | day;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    // The remainder always lies below count; a count of 0 gives index 0 without dividing, which is
    // no valid position in an empty list.
    return count == 0 ? 0 : static_cast<std::size_t>(x % count);
}

}  // namespace veltrane::construction
