/*
 * Matches tiles that have some amount to spare with tiles that lack it, one kind of trip at a
 * time, driven by a table of rules. StartCal sorts the tiles into starts and ends by SideOf, and
 * TileTransfer then serves each start from its nearest ends, lowering the supplier's rest and the
 * consumer's gap as it goes. Those fields on the tiles are both input and result, so they must be
 * filled in before a run, and each start sees what earlier ones left. CanMatch applies the same
 * SideOf test without changing anything.
 */
#include "simulation/cal_in_out.h"

#include "map/tile_record_tool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace veltrane::simulation {
namespace {

// Which tiles take part in a kind and how.
struct KindRule {
    std::string_view name;
    // The tile fields holding what a supplier has left and what a consumer still lacks; as member
    // pointers they let one routine serve all the kinds.
    float state::TileData::*rest;
    float state::TileData::*gap;
    std::string_view restWealth;  // "" for every tile
    std::string_view gapWealth;
    bool supplierStarts;
    map::FlowKind flow;
    std::string_view trip;
    // The end tile's reach set decides (the primary and middle schools'), not the starting tile's.
    bool endReaches;
};

using T = state::TileData;
// Indexed by the number of TripKind, so the rows must stay in the enum's order. Row 0 has null
// field pointers and only lends its name. The three work kinds share WorkGap and are told apart by
// the consumer's wealth, while a supplier of any wealth may offer each of them.
constexpr std::array<KindRule, 12> kRules{{
    {"none", nullptr, nullptr, "", "", false, map::FlowKind::Work, "", false},
    {"LowCom", &T::ComServiceRest, &T::ComServiceGap, "Low", "Low", false, map::FlowKind::Com, "PopulationCom", false},
    {"MidCom", &T::ComServiceRest, &T::ComServiceGap, "Mid", "Mid", false, map::FlowKind::Com, "PopulationCom", false},
    {"HighCom", &T::ComServiceRest, &T::ComServiceGap, "High", "High", false, map::FlowKind::Com, "PopulationCom", false},
    {"Man", &T::GoodsRest, &T::GoodsGap, "", "", true, map::FlowKind::Goods, "TruckGoods", false},
    {"LowWork", &T::LowWorkRest, &T::WorkGap, "", "Low", false, map::FlowKind::Work, "PopulationWork", false},
    {"MidWork", &T::MidWorkRest, &T::WorkGap, "", "Mid", false, map::FlowKind::Work, "PopulationWork", false},
    {"HighWork", &T::HighWorkRest, &T::WorkGap, "", "High", false, map::FlowKind::Work, "PopulationWork", false},
    {"Primary", &T::PrimarySchoolRest, &T::PrimarySchoolGap, "", "", false, map::FlowKind::Primary, "PopulationPrimary", true},
    {"Middle", &T::MiddleSchoolRest, &T::MiddleSchoolGap, "", "", false, map::FlowKind::Middle, "PopulationMiddle", true},
    {"University", &T::UniversityRest, &T::UniversityGap, "", "", false, map::FlowKind::University, "PopulationUniversity",
     false},
    {"Hotel", &T::HotelRest, &T::HotelGap, "", "", true, map::FlowKind::Hotel, "Population", false},
}};

// Gives null for None and for numbers outside the table, which keeps callers away from the null
// field pointers of row 0.
const KindRule* RuleOf(TripKind kind) {
    const auto index = static_cast<int32_t>(kind);
    if (index < 1 || index >= static_cast<int32_t>(kRules.size())) return nullptr;
    return &kRules[static_cast<size_t>(index)];
}

float Field(const state::TileData& tile, float state::TileData::*field, std::string_view wealth) {
    // A tile of the wrong wealth counts as having 0, so it neither supplies nor asks in this kind.
    if (!wealth.empty() && tile.WealthLevel != wealth) return 0;
    return tile.*field;
}

enum class Side { None, Start, End };

// Where a tile stands in a kind's match: a supplier with more left than asked of it, or a
// consumer asking more than it holds.
Side SideOf(const KindRule& rule, const state::TileData& tile) {
    const float rest = Field(tile, rule.rest, rule.restWealth);
    const float gap = Field(tile, rule.gap, rule.gapWealth);
    // The sides are compared in whole units: a rest of 5.7 against a gap of 5.2 is 5 against 5,
    // and the tile stays out of the match.
    const float r = std::trunc(rest);
    const float g = std::trunc(gap);
    if (rest > 0 && g < r) return rule.supplierStarts ? Side::Start : Side::End;
    if (gap > 0 && r < g) return rule.supplierStarts ? Side::End : Side::Start;
    return Side::None;
}

}  // namespace

std::string_view TripKindName(TripKind kind) {
    const KindRule* rule = RuleOf(kind);
    return rule ? rule->name : kRules[0].name;
}

float CalInOut::CalDistance(const state::TileData& StartTile, const state::TileData& EndTile) {
    const std::vector<int32_t> a = StartTile.CorXY();
    const std::vector<int32_t> b = EndTile.CorXY();
    const auto dx = static_cast<float>(a[0] - b[0]);
    const auto dy = static_cast<float>(a[1] - b[1]);
    return std::sqrt(dx * dx + dy * dy);
}

// Schools move all whole units at once. Other kinds are damped: 15.5 moves 15, 30 moves 20, 60
// moves 23, and from 100 up it stays at 25. The result never exceeds m, so neither side of a
// transfer drops below zero.
float CalInOut::TransferAmount(TripKind Type, float m) {
    if (Type == TripKind::Primary || Type == TripKind::Middle || Type == TripKind::University) return std::floor(m);
    float x = std::min(m, 100.0f);
    if (x > 40) {
        x = x / 20 + 20;
    } else if (x > 20) {
        x = 20;
    }
    return std::floor(x);
}

bool CalInOut::CanMatch(const GrowthCity& world, TripKind Type) {
    const KindRule* rule = RuleOf(Type);
    if (!rule) return false;
    // Stops at the first tile of each side. Reach is not tested, so true means a transfer is
    // possible, not that one will follow.
    bool start = false, end = false;
    for (size_t i = 0; i < world.TileCount() && !(start && end); ++i) {
        const Side side = SideOf(*rule, world.Tile(i));
        start = start || side == Side::Start;
        end = end || side == Side::End;
    }
    return start && end;
}

void CalInOut::StartCal(TripKind Type) {
    // Cleared before the rule is looked up, so a kind without a rule leaves both lists empty
    // rather than showing the previous run.
    startTiles_.clear();
    endTiles_.clear();
    const KindRule* rule = RuleOf(Type);
    if (rule) {
        world_.ForEachTileByLandPrice([&](state::TileData& tile) {
            const Side side = SideOf(*rule, tile);
            if (side != Side::None) (side == Side::Start ? startTiles_ : endTiles_).push_back(&tile);
        });
    }
    TileTransfer(Type);
}

void CalInOut::TileTransfer(TripKind Type) {
    const KindRule* rule = RuleOf(Type);
    if (!rule || endTiles_.empty() || startTiles_.empty()) return;
    // Same index as endTiles_; the coordinates are read once here because each start needs them
    // again.
    cells_.clear();
    for (const state::TileData* end : endTiles_) cells_.push_back(end->CorXY());
    for (state::TileData* start : startTiles_) {
        const std::vector<int32_t> from = start->CorXY();
        candidates_.clear();
        for (size_t i = 0; i < endTiles_.size(); ++i) {
            // Widened before subtracting, so the difference cannot overflow 32 bits. Squared
            // distances sort like real ones, so no root is needed.
            const int64_t dx = static_cast<int64_t>(from[0]) - cells_[i][0];
            const int64_t dy = static_cast<int64_t>(from[1]) - cells_[i][1];
            candidates_.push_back({endTiles_[i], dx * dx + dy * dy, i});
        }
        // Nearest first, ties in list order. Most starts are served by their first few ends, so
        // the ends are taken off a heap as they are reached rather than all sorted.
        const auto farther = [](const Candidate& a, const Candidate& b) {
            return a.squaredDistance != b.squaredDistance ? a.squaredDistance > b.squaredDistance : a.order > b.order;
        };
        // The standard heap keeps its greatest element on top; ordering by "farther" therefore
        // puts the nearest end there.
        std::ranges::make_heap(candidates_, farther);
        while (!candidates_.empty()) {
            std::ranges::pop_heap(candidates_, farther);
            const Candidate candidate = candidates_.back();
            candidates_.pop_back();
            state::TileData& end = *candidate.tile;
            const bool reaches = rule->endReaches ? world_.Reaches(end, start->ID) : world_.Reaches(*start, end.ID);
            if (!reaches) continue;
            state::TileData& supplier = rule->supplierStarts ? *start : end;
            state::TileData& consumer = rule->supplierStarts ? end : *start;
            // Copied before the transfer lowers it. A consumer that starts with a gap of 30 takes
            // 20 from a well-stocked first end and 10 from the second, then reads 0 at the third
            // and stops.
            const float gap = consumer.*rule->gap;
            const float m = std::min(supplier.*rule->rest, gap);
            // Below one whole unit the amount would round down to 0, so no flow or trip is
            // recorded. An end already emptied by earlier starts is passed over this way.
            if (m >= 1) {
                const float amount = TransferAmount(Type, m);
                supplier.*rule->rest -= amount;
                consumer.*rule->gap -= amount;
                // The flow is recorded by role, consumer then supplier, while the trip below runs
                // from start to end whichever of them supplies.
                world_.records.ChangeFlow(rule->flow, consumer, supplier, amount);
                world_.hooks.Trip(rule->trip, *start, end);
            }
            if (gap < 1) break;
        }
    }
}

}  // namespace veltrane::simulation
