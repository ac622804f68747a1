#pragma once

#include "game/command.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::construction {

class Worksite;
struct DemolishAllRun;

// Demolish-all (AllDestoryWindowClass): every tile of the ticked types is demolished, free of
// charge, a few per frame while the day clock does nothing else.
struct DemolishAll {
    // At most this many demolitions per step.
    static constexpr int32_t DemolitionsPerStep = 3;

    // The keys the window lists: every catalogue type but the research lab, in catalogue order.
    static std::vector<std::string_view> TypeKeys();
    // A tile's key: the wealth-prefixed zone for residential, commercial and office zones
    // ("MidRes"), the block type otherwise (industry is "Man" at every wealth).
    static std::string KeyOf(const state::TileData& tile);
    // The number the window shows beside a key.
    static int32_t CountOf(const state::GameData& city, std::string_view key);
    // The window's first showing ticks every key when none is ticked.
    static void TickAllWhenNone(DemolishAllRun& run);

    // Why a run cannot start now, or nothing.
    static std::optional<game::Refusal> StartRefusal(const Worksite& site, std::span<const std::string> keys);
    // The confirmation: the ticked keys become `keys` when any are given, and the run starts at
    // the first tile (AllDestoryWindowClass.ConfirmDestoryAll); nothing ticked demolishes nothing.
    static void ConfirmDestoryAll(Worksite& site, std::span<const std::string> keys);

    // One step of the run (AllDestoryWindowClass.DestoryAll): the cursor walks on until three
    // tiles were demolished or the list ends. A tile whose crane is still running is passed by.
    static void DestoryAll(Worksite& site);
    // What the day clock does in a frame while a run is in progress: one step, and at the end
    // of the list the run ends and every window closes. True while the run goes on.
    static bool AdvanceRun(Worksite& site);
};

}  // namespace veltrane::construction
