/*
 * Groups neighbouring tiles into compound districts by flooding outward from tiles whose key
 * starts a kind, then brings the city's saved district list into line with what was found. The
 * recipe tables feed a key-to-role lookup, which the search reads once per tile before it floods.
 * The update walks tiles by land price, claims the tiles of each group that is large enough, and
 * compares the result with the saved list. Old marks are taken off before new ones are put on, and
 * the saved list is replaced only after both comparisons are done.
 */
#include "construction/news_checks.h"
#include "construction/range_manager.h"

#include "construction/tile_setup.h"
#include "construction/worksite.h"
#include "economy/district_bonuses.h"
#include "localisation/text_markup.h"
#include "map/tile_bit_set.h"
#include "state/text_lists.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;

// Each array lists the tile keys that may join one kind, and kKinds keeps spans onto them, so they
// need static storage. Keys are compared as exact text. No key stands in two arrays, because a key
// can hold only one element role.
constexpr std::string_view kCommunityStreet[] = {"LowCom"};
constexpr std::string_view kCreativePark[] = {"LowOffice"};
constexpr std::string_view kTradeArea[] = {"MidCom"};
constexpr std::string_view kLuxuryCom[] = {"HighCom"};
constexpr std::string_view kLuxuryRes[] = {"HighRes"};
constexpr std::string_view kFisheryArea[] = {"FishingPier", "CanningFactory"};
constexpr std::string_view kForestryArea[] = {"Sawmill", "FurnitureFactory"};
constexpr std::string_view kAgricultureArea[] = {"Farm", "FlourMill"};
constexpr std::string_view kMineArea[] = {"IronMine", "SteelWorks"};
constexpr std::string_view kSiMineArea[] = {"SiliconMine"};
constexpr std::string_view kOilArea[] = {"OilWell", "Refinery"};
constexpr std::string_view kCellPhoneArea[] = {"CellphoneFactory"};
constexpr std::string_view kCarArea[] = {"CarFatory"};
constexpr std::string_view kInnovationValley[] = {"MidOffice"};
constexpr std::string_view kCBD[] = {"HighOffice",   "SmallBank",      "JewelryFirm", "MediaCenter", "HighTechTower",
                                     "QuillmoorBank", "TechBuilding",   "FinancialCenter", "GlobalCenter", "CloudTower",
                                     "FirmamentTower", "DiamondTower", "SpiralTower"};

constexpr std::array<float, 4> kNoLiteral{0, 0, 0, 0};

// A kind's position here is the index that KeyRole stores and Flood returns. The two numbers in
// each row are the work and the produce percentage, in that order.
const std::array<RangeManager::Kind, 15> kKinds{{
    {"CommunityStreet", "LowCom", kCommunityStreet, 0, 0, "LowCom", kNoLiteral},
    {"CreativePark", "LowOffice", kCreativePark, 0, 0, "LowOffice", kNoLiteral},
    {"TradeArea", "MidCom", kTradeArea, 0, 0, "HighCom", kNoLiteral},
    {"LuxuryCom", "HighCom", kLuxuryCom, 0, 0, "HighCom", kNoLiteral},
    {"LuxuryRes", "HighRes", kLuxuryRes, 0, 0, "MidGreen", kNoLiteral},
    {"FisheryArea", "FishingPier", kFisheryArea, 0, 20, "MidCom", kNoLiteral},
    {"ForestryArea", "Sawmill", kForestryArea, 0, 20, "Orange", kNoLiteral},
    {"AgricultureArea", "Farm", kAgricultureArea, 0, 20, "", {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}},
    {"MineArea", "IronMine", kMineArea, 0, 20, "Orange", kNoLiteral},
    {"SiMineArea", "SiliconMine", kSiMineArea, 0, 20, "Orange", kNoLiteral},
    {"OilArea", "OilWell", kOilArea, 0, 20, "Orange", kNoLiteral},
    {"CellPhoneArea", "CellphoneFactory", kCellPhoneArea, 0, 20, "Man", kNoLiteral},
    {"CarArea", "CarFatory", kCarArea, 0, 20, "Man", kNoLiteral},
    {"InnovationValley", "MidOffice", kInnovationValley, 25, 0, "MidOffice", kNoLiteral},
    {"CBD", "HighOffice", kCBD, 40, 0, "HighOffice", kNoLiteral},
}};

// These lists repeat by hand what the table above holds: the first names the kinds with a work
// percentage, the second those with a produce percentage. A kind that gains or loses a bonus has
// to change in both places.
constexpr std::string_view kWorkKinds[] = {"InnovationValley", "CBD"};
constexpr std::string_view kProduceKinds[] = {"FisheryArea", "ForestryArea", "AgricultureArea", "MineArea",
                                              "SiMineArea",  "OilArea",      "CellPhoneArea",   "CarArea"};
constexpr std::string_view kColorKinds[] = {"CommunityStreet", "FisheryArea", "TradeArea",    "MineArea",
                                            "SiMineArea",      "OilArea",     "ForestryArea", "AgricultureArea",
                                            "CellPhoneArea",   "CarArea",     "LuxuryCom",    "LuxuryRes",
                                            "CreativePark",    "InnovationValley", "CBD"};

// Which kind a tile key starts and which kind it may join; -1 for none.
struct KeyRole {
    int8_t necessary = -1;
    int8_t element = -1;
};

// Built once, on first use. One key can hold both roles: "Farm" gets necessary 7 and element 7,
// while "FlourMill" gets element 7 and keeps necessary at -1. A flour mill can therefore join a
// farm's district but never start one.
const std::unordered_map<std::string_view, KeyRole>& KeyRoles() {
    static const std::unordered_map<std::string_view, KeyRole> roles = [] {
        std::unordered_map<std::string_view, KeyRole> built;
        for (std::size_t k = 0; k < kKinds.size(); ++k) {
            built[kKinds[k].necessary].necessary = static_cast<int8_t>(k);
            for (const std::string_view element : kKinds[k].elements) built[element].element = static_cast<int8_t>(k);
        }
        return built;
    }();
    return roles;
}

// A key that no recipe lists gets -1 for both roles, so such a tile neither starts a group nor is
// reached by one.
KeyRole RoleOf(const state::TileData& tile) {
    const auto& roles = KeyRoles();
    const auto found = roles.find(tile.BlockType_WithWealthLevel());
    return found == roles.end() ? KeyRole{} : found->second;
}

// One run of the district search over the map: each tile's role read once, the tiles claimed by
// districts found so far, and the flood's working memory.
class DistrictSearch {
public:
    // Roles are a snapshot taken here. A tile whose type changes later needs a new search, while
    // claims and stamps carry over from one flood to the next within this one.
    explicit DistrictSearch(const Worksite& site)
        : grid_(site.Grid()), roles_(grid_.TileCount()), claimed_(grid_.TileCount()), seen_(grid_.TileCount(), 0) {
        for (std::size_t i = 0; i < grid_.TileCount(); ++i) roles_[i] = RoleOf(grid_.Tile(i));
    }

    const KeyRole& Role(std::size_t index) const { return roles_[index]; }
    bool Claimed(std::size_t index) const { return claimed_.Test(index); }
    void Claim(std::size_t index) { claimed_.Set(index); }

    // GetRange_ByTile over tile indexes: the kind (-1 for none) and the group, origin first.
    int8_t Flood(std::size_t origin, std::vector<uint32_t>& result) {
        result.assign(1, static_cast<uint32_t>(origin));
        const int8_t kind = roles_[origin].necessary;
        if (kind < 0) return -1;
        // A new stamp makes all marks of earlier floods stale at once, so seen_ needs no clearing.
        // It starts filled with 0 and the first flood uses 1, so nothing looks reached beforehand.
        ++stamp_;
        queue_.assign(1, static_cast<uint32_t>(origin));
        seen_[origin] = stamp_;
        // Tells a real group from a lone starting tile, which is reported as no district at all.
        bool joined = false;
        // The queue grows while it is walked, so the loop goes by index: an iterator or reference
        // into it could dangle after push_back.
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const uint32_t current = queue_[head];
            bool collected = false;
            for (const uint32_t neighbour : grid_.Neighbours(current)) {
                // Tiles of districts already accepted are passed over, which keeps a tile from
                // belonging to two districts.
                if (claimed_.Test(neighbour)) continue;
                if (seen_[neighbour] == stamp_) {
                    collected = true;
                } else if (roles_[neighbour].element == kind) {
                    collected = true;
                    joined = true;
                    // Marked when queued rather than when visited, so a tile with several reached
                    // neighbours enters the queue only once.
                    seen_[neighbour] = stamp_;
                    queue_.push_back(neighbour);
                }
            }
            // The origin was put in the result at the start and must not appear twice. The others
            // follow in breadth-first order.
            if (collected && current != origin) result.push_back(current);
        }
        if (!joined) {
            result.assign(1, static_cast<uint32_t>(origin));
            return -1;
        }
        return kind;
    }

private:
    const map::CityMap& grid_;
    std::vector<KeyRole> roles_;
    map::TileBitSet claimed_;
    // For each tile, the stamp of the last flood that reached it.
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
    std::vector<uint32_t> queue_;
};

// A tile counts towards a district when it holds something, or is not a zone at all.
bool IsActive(const state::TileData& tile) {
    // An inactive zone tile still joins its group and is saved with it; it just does not count
    // towards MinRangeCount.
    return BlockStaticData::BlockProgressValue(tile) > 0.0f || !BlockStaticData::IsFuncArea(tile.BlockType.view());
}

// The tiles in the walking order: the map's land-price order while it covers every tile, else
// the same order made now (highest land price first, equal prices by id).
std::vector<std::size_t> WalkOrder(const Worksite& site) {
    const map::CityMap& grid = site.Grid();
    std::vector<std::size_t> order;
    order.reserve(grid.TileCount());
    const auto& sorted = site.Map().LandPrice_SortedTiles.Get();
    // The order decides which tile leads each group and how districts follow one another in the
    // saved list, and so which numbered name each one gets.
    if (sorted.size() == grid.TileCount()) {
        for (const state::Ref<state::TileData>& tile : sorted) {
            const std::optional<std::size_t> index = tile ? grid.IndexOf(*tile) : std::nullopt;
            // One empty or unknown entry leaves the order short, so the size test below fails and
            // the whole order is made afresh instead of being used in part.
            if (!index) break;
            order.push_back(*index);
        }
        if (order.size() == grid.TileCount()) return order;
        order.clear();
    }
    for (std::size_t i = 0; i < grid.TileCount(); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const state::TileData& ta = grid.Tile(a);
        const state::TileData& tb = grid.Tile(b);
        // The id settles equal prices, so the result does not depend on how the grid numbers its
        // tiles.
        if (ta.LandPrice != tb.LandPrice) return ta.LandPrice > tb.LandPrice;
        return ta.ID < tb.ID;
    });
    return order;
}

struct District {
    std::string_view kind;
    std::vector<int32_t> ids;
    std::vector<int32_t> sorted;  // for the same-set test
};

// The order of ids is ignored, so a shift in land prices that only changes the walking order does
// not make a district count as new. The kind must match too: the same tiles under another kind are
// one district lost and one born.
bool SameDistrict(const District& a, const District& b) {
    return a.kind == b.kind && a.ids.size() == b.ids.size() &&
           std::all_of(a.ids.begin(), a.ids.end(),
                       [&](int32_t id) { return std::binary_search(b.sorted.begin(), b.sorted.end(), id); });
}

// Fills the sorted copy that SameDistrict searches, while ids keeps the order in which tiles were
// reached. The kind is only a view, so its text must outlive the district.
District MakeDistrict(std::string_view kind, std::vector<int32_t> ids) {
    District district{kind, std::move(ids), {}};
    district.sorted = district.ids;
    std::sort(district.sorted.begin(), district.sorted.end());
    return district;
}

// Removes the first match only, and does nothing when the value is absent.
template <class T>
void EraseOnce(std::vector<T>& list, const T& value) {
    const auto at = std::find(list.begin(), list.end(), value);
    if (at != list.end()) list.erase(at);
}

std::string Filled(std::string text, std::string_view placeholder, std::string_view value) {
    return localisation::ReplaceAll(std::move(text), placeholder, value);
}

}  // namespace

std::span<const RangeManager::Kind> RangeManager::Kinds() { return kKinds; }

const RangeManager::Kind* RangeManager::FindKind(std::string_view name) {
    for (const Kind& kind : kKinds) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

float RangeManager::IncomeOf(std::string_view name) {
    for (const economy::DistrictIncomeBonus& bonus : economy::RangeIncomeDict) {
        if (bonus.kind == name) return bonus.percent;
    }
    return 0.0f;
}

std::span<const std::string_view> RangeManager::RangeWorkKinds() { return kWorkKinds; }
std::span<const std::string_view> RangeManager::RangeProduceKinds() { return kProduceKinds; }
std::span<const std::string_view> RangeManager::RangeColorKinds() { return kColorKinds; }

// Only the second list is sorted, as binary_search requires. With no id repeated within a list,
// equal sizes and containment one way mean equal sets.
bool RangeManager::IsSameRange(std::span<const int32_t> Range1, std::span<const int32_t> Range2) {
    if (Range1.size() != Range2.size()) return false;
    std::vector<int32_t> sorted(Range2.begin(), Range2.end());
    std::sort(sorted.begin(), sorted.end());
    return std::all_of(Range1.begin(), Range1.end(),
                       [&](int32_t id) { return std::binary_search(sorted.begin(), sorted.end(), id); });
}

// Each call reads the roles of the whole map again, which is costly inside a loop. MinRangeCount
// is not applied here: two touching farms come back as "AgricultureArea", although Update would
// not keep them. Claimed ids that are not on the map are ignored.
std::pair<std::string_view, std::vector<int32_t>> RangeManager::GetRange_ByTile(const Worksite& site,
                                                                                const state::TileData& OriginTile,
                                                                                std::span<const int32_t> claimed) {
    DistrictSearch search(site);
    for (const int32_t id : claimed) {
        if (const std::optional<std::size_t> index = site.Grid().IndexOfId(id)) search.Claim(*index);
    }
    const std::optional<std::size_t> origin = site.Grid().IndexOf(OriginTile);
    if (!origin) return {"", {OriginTile.ID}};
    std::vector<uint32_t> group;
    const int8_t kind = search.Flood(*origin, group);
    std::vector<int32_t> ids;
    for (const uint32_t index : group) ids.push_back(site.Grid().IdAt(index));
    return {kind < 0 ? std::string_view() : kKinds[static_cast<std::size_t>(kind)].name, std::move(ids)};
}

// Works in a fixed order: search, compare with the saved list, unmark, mark, post notices, save,
// name. The tiles are changed only after the search has finished.
void RangeManager::Update(Worksite& site) {
    state::GameData& city = site.City();
    const map::CityMap& grid = site.Grid();

    // Every district of the map, walked from the dearest tile down.
    DistrictSearch search(site);
    map::TileBitSet tried(grid.TileCount());
    std::vector<District> found;
    std::vector<uint32_t> group;
    for (const std::size_t index : WalkOrder(site)) {
        const state::TileData& tile = grid.Tile(index);
        // A tried tile is only barred from starting another flood.
        if (tile.BlockType == "none" || search.Claimed(index) || tried.Test(index)) continue;
        const int8_t kind = search.Flood(index, group);
        if (kind < 0) continue;
        const auto active = std::count_if(group.begin(), group.end(), [&](uint32_t member) { return IsActive(grid.Tile(member)); });
        // In a group of five with two inactive tiles, three are active, so all five form the
        // district. In a group of four with two inactive, two are active and the group is dropped.
        if (active < MinRangeCount) {
            // Searched from any of its tiles the group comes out the same, and short again.
            for (const uint32_t member : group) tried.Set(member);
            continue;
        }
        std::vector<int32_t> ids;
        ids.reserve(group.size());
        for (const uint32_t member : group) {
            search.Claim(member);
            ids.push_back(grid.IdAt(member));
        }
        found.push_back(MakeDistrict(kKinds[static_cast<std::size_t>(kind)].name, std::move(ids)));
    }

    std::vector<District> saved;
    std::vector<std::string> savedKinds;  // owns the kinds of the saved list while it is replaced
    // All the strings are stored before any view of them is taken below, since a growing vector
    // moves its strings and would leave earlier views dangling.
    for (const state::TextIdsPair& pair : *city.GeneratedRangeList) savedKinds.push_back(pair.first.str());
    for (std::size_t i = 0; i < savedKinds.size(); ++i) {
        saved.push_back(MakeDistrict(savedKinds[i], (*city.GeneratedRangeList)[i].second.Get()));
    }

    // Districts gone: their tiles lose the kind.
    std::vector<int32_t> lostTiles;
    std::vector<std::string_view> vanishedKinds;
    for (const District& old : saved) {
        // A district that gained or lost even one tile matches nothing here. It is treated as
        // gone, and its new form as born further down.
        if (std::any_of(found.begin(), found.end(), [&](const District& d) { return SameDistrict(d, old); })) continue;
        for (const int32_t id : old.ids) {
            if (state::TileData* tile = site.Tile(id)) tile->RemoveEffectList(old.kind);
            lostTiles.push_back(id);
        }
        vanishedKinds.push_back(old.kind);
    }

    // Districts born; a kind the city had none of is announced.
    std::vector<const District*> born;
    for (const District& district : found) {
        if (std::any_of(saved.begin(), saved.end(), [&](const District& d) { return SameDistrict(d, district); })) continue;
        // Pointers into found stay valid because nothing is added to it after the search.
        born.push_back(&district);
        FirstBuildCheck(site, district.kind);
    }
    for (const District& district : found) {
        // Compared with the saved list only, so if the city had no district of a kind and two
        // appear together, both are announced, each with its own tile count.
        const bool known = std::any_of(saved.begin(), saved.end(), [&](const District& d) { return d.kind == district.kind; });
        if (known) continue;
        std::string text = Filled(site.T("诞生了新的{RangeName}，专区内的区块数量为{Count}"), "{RangeName}", site.T(district.kind));
        city.AddListOneTimeEventData(Filled(std::move(text), "{Count}", std::to_string(district.ids.size())));
    }
    // Must follow the removal above. If tiles 1, 2, 3 grow into 1, 2, 3, 4, the first three have
    // just lost the kind and get it back here; they also leave lostTiles, so they show no loss
    // icon.
    for (const District* district : born) {
        for (const int32_t id : district->ids) {
            state::TileData* tile = site.Tile(id);
            if (!tile) continue;
            site.View().AddAniUpIcon(*tile, "Star", -1);
            if (!state::ListHolds(tile->GuihuaSpecialEffectList, district->kind)) tile->AddEffectList(district->kind, 1);
            EraseOnce(lostTiles, id);
            // Takes back the pending notice of disappearance when a district of the same kind is
            // born. As this runs for each tile, two districts merging into one of at least three
            // tiles clear both of their entries.
            EraseOnce(vanishedKinds, district->kind);
            site.View().ChangeBlockLandImage(*tile);
        }
    }
    // What remains are tiles that no newly born district took over.
    for (const int32_t id : lostTiles) {
        if (state::TileData* tile = site.Tile(id)) {
            site.View().AddAniDownIcon(*tile, "Star", 1);
            site.View().ChangeBlockLandImage(*tile);
        }
    }
    for (const std::string_view kind : vanishedKinds) {
        city.AddListOneTimeEventData(Filled(site.T("一个{RangeName}消失了"), "{RangeName}", site.T(kind)));
    }

    std::vector<state::TextIdsPair> list;
    list.reserve(found.size());
    // The ids are copied, not moved, because found is still needed for the naming below.
    for (const District& district : found) list.emplace_back(state::Text(district.kind), district.ids);
    city.GeneratedRangeList = std::move(list);

    // Names: entry i of a kind names its (i+1)-th district; names are only ever added.
    std::vector<std::pair<std::string_view, std::size_t>> counts;
    for (const District& district : found) {
        auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == district.kind; });
        if (at == counts.end()) {
            counts.emplace_back(district.kind, 1);
        } else {
            ++at->second;
        }
    }
    for (const auto& [kind, count] : counts) {
        std::vector<state::Text>& names = *(*city.RangeNameDict)[kind];
        // With two names stored and four districts found, "#3" and "#4" are added. With only one
        // found, the loop does not run and both names stay for later use.
        for (std::size_t i = names.size() + 1; i <= count; ++i) names.emplace_back(site.T(kind) + "#" + std::to_string(i));
    }
}

}  // namespace veltrane::construction
