/*
 * Decides which tiles can be marked for demolition or paired for an exchange, without drawing or
 * running anything. Demolition marks are one ordered list that clicks add to and remove from. For
 * an exchange, picks fill side A until EndSideA switches to side B, where each pick is tested
 * against the tile of side A at the same index, and Confirm then gives the button's state and the
 * price. isSelectingA decides which list Pick and TakeBack work on, and these methods keep B no
 * longer than A.
 */
#include "windows/batch_tools_model.h"

#include "construction/placement_rules.h"
#include "construction/tile_moves.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

bool Holds(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

bool BatchDestoryMarks::Markable(const state::TileData& tile) {
    return tile.BlockType != "Gov" && tile.BlockType != "ResearchLab" && tile.BlockType != "none" && !tile.IsBuilding;
}

BatchDestoryMarks::Change BatchDestoryMarks::ClickTile(const state::TileData& tile, bool FromAlt, bool FromCtrl) {
    if (!Markable(tile)) return Change::None;
    const auto found = std::find(DestoryTileIDList.begin(), DestoryTileIDList.end(), tile.ID);
    if (found != DestoryTileIDList.end()) {
        // A painting stroke can meet the same tile many times; refusing here keeps it from
        // flipping the mark back and forth.
        if (FromCtrl) return Change::None;
        DestoryTileIDList.erase(found);
        return Change::Unmarked;
    }
    if (FromAlt) return Change::None;
    DestoryTileIDList.push_back(tile.ID);
    return Change::Marked;
}

std::optional<int32_t> BatchDestoryMarks::TakeBack() {
    if (DestoryTileIDList.empty()) return std::nullopt;
    const int32_t last = DestoryTileIDList.back();
    DestoryTileIDList.pop_back();
    return last;
}

bool BatchMovePicks::Pick(const construction::Worksite& site, const state::TileData& tile,
                          std::optional<game::Refusal>& notice) {
    // Cleared first, so the caller does not report a refusal from an earlier pick again.
    notice.reset();
    bool taken = !tile.IsBuilding;
    if (!isSelectingA) {
        // Refuses a pick beyond the length of side A, and a tile of side A, which could otherwise
        // end up exchanged with itself.
        if (ExchangeTileIDListB.size() >= ExchangeTileIDListA.size() || Holds(ExchangeTileIDListA, tile.ID)) {
            taken = false;
        }
        if (ExchangeTileIDListB.size() < ExchangeTileIDListA.size()) {
            // The size of B is the index of the next pair: with A = {4, 9} and B = {7}, the new
            // tile is tested against 9.
            const state::TileData* partner = site.Tile(ExchangeTileIDListA[ExchangeTileIDListB.size()]);
            if (!partner || partner->TerrainType != tile.TerrainType) taken = false;
            // Asked for every such pick, so its notice comes whatever else refused it; and, as
            // the exchange itself tests, the tile's content at the partner's place too.
            if (partner) {
                notice = construction::PlacementRules::NeibourLimit(site, partner->BlockType.view(), tile);
                // Asked only when the first direction gave no refusal, so at most one notice comes
                // out of a pick.
                if (!notice) notice = construction::PlacementRules::NeibourLimit(site, tile.BlockType.view(), *partner);
                if (notice) taken = false;
            }
        }
    }
    // The repeat test covers the current side; for side A it is the only one.
    if (!taken || Holds(Current(), tile.ID)) return false;
    Current().push_back(tile.ID);
    return true;
}

std::optional<int32_t> BatchMovePicks::TakeBack() {
    std::vector<int32_t>& side = Current();
    if (side.empty()) return std::nullopt;
    const int32_t last = side.back();
    side.pop_back();
    // With B = {7}, one call gives back 7 and returns to side A, so the next call takes from A.
    if (!isSelectingA && ExchangeTileIDListB.empty()) isSelectingA = true;
    return last;
}

bool BatchMovePicks::EndSideA() {
    if (!isSelectingA || ExchangeTileIDListA.empty()) return false;
    isSelectingA = false;
    return true;
}

BatchMovePicks::ConfirmButton BatchMovePicks::Confirm(const construction::Worksite& site) const {
    const std::vector<int32_t>& A = ExchangeTileIDListA;
    const std::vector<int32_t>& B = ExchangeTileIDListB;
    ConfirmButton button;
    if (isSelectingA) {
        // One pick is enough to leave side A, and no price is worked out yet.
        button.interactable = !A.empty() && B.empty();
        button.labelKey = "选择另一边";
        return button;
    }
    button.labelKey = "确认交换";
    // Until the sides match, the button stays disabled and the total stays 0.
    if (A.empty() || A.size() != B.size()) return button;
    // The exchange command's own price, so the header shows what the confirmation charges.
    button.TotalCost = construction::TileMoves::BatchExchangePrice(site, A, B);
    // Exactly enough money will do: a price of 500 passes with 500 in hand.
    button.interactable = site.City().Money >= button.TotalCost;
    if (!button.interactable) button.labelKey = "资金不足";
    return button;
}

int32_t BatchMovePicks::SequenceNumber(const std::vector<int32_t>& side, int32_t id) {
    const auto found = std::find(side.begin(), side.end(), id);
    // Counts from 1 so that 0 can mean absent: in {4, 9}, 9 gives 2 and 7 gives 0.
    return found == side.end() ? 0 : static_cast<int32_t>(found - side.begin()) + 1;
}

}  // namespace veltrane::windows
