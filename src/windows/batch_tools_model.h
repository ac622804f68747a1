#pragma once

#include "construction/worksite.h"
#include "game/command.h"
#include "state/tile_data.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace veltrane::windows {

// The marks of the batch demolition (BatchDestoryWindowClass.DestoryTileIDList and ClickTile): in
// marking order, no repeats. The city hall, the research lab, empty tiles and tiles under
// construction take no mark.
struct BatchDestoryMarks {
    std::vector<int32_t> DestoryTileIDList;

    static bool Markable(const state::TileData& tile);
    enum class Change { None, Marked, Unmarked };
    // A plain click toggles the tile, Ctrl only adds, Alt only removes.
    Change ClickTile(const state::TileData& tile, bool FromAlt, bool FromCtrl);
    // The last mark taken back; nothing with no mark.
    std::optional<int32_t> TakeBack();
};

// The picks of the batch exchange (BatchMoveWindowClass): side A, then side B of the same length;
// B[i] is exchanged with A[i].
struct BatchMovePicks {
    std::vector<int32_t> ExchangeTileIDListA;
    std::vector<int32_t> ExchangeTileIDListB;
    bool isSelectingA = true;

    std::vector<int32_t>& Current() { return isSelectingA ? ExchangeTileIDListA : ExchangeTileIDListB; }
    const std::vector<int32_t>& Current() const { return isSelectingA ? ExchangeTileIDListA : ExchangeTileIDListB; }

    // The pick rule on the tile nearest the pointer: true when it was taken. A side-B tile is
    // tested against its partner's content (terrain and resource), whose refusal, a notice, is
    // left in `notice` whenever the rule was asked, taken or not.
    bool Pick(const construction::Worksite& site, const state::TileData& tile, std::optional<game::Refusal>& notice);
    // The last pick of the current side taken back; the last of side B goes back to side A.
    std::optional<int32_t> TakeBack();
    // Confirm on side A: picking goes on to side B. False when there is nothing to confirm.
    bool EndSideA();

    struct ConfirmButton {
        bool interactable = false;
        std::string_view labelKey;
        // The running total of the header: what the exchange will charge, 0 until both sides
        // are complete.
        float TotalCost = 0;
    };
    ConfirmButton Confirm(const construction::Worksite& site) const;
    // The number a picked tile shows on the map: 1 for the first of its side.
    static int32_t SequenceNumber(const std::vector<int32_t>& side, int32_t id);
};

}  // namespace veltrane::windows
