#pragma once

#include "state/sub_records.h"
#include "state/tile_data.h"
#include "state/value_kinds.h"

#include <string>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// Reminder tasks (TaskManager): a 90-day notice that a zone tile is about to lose a density or
// technology level, with its map marker; tested every date step and at the end of every
// construction, and removed when met, expired, or when the player changes the tile.
struct TaskManager {
    static constexpr float TaskDays = 90;
    // The labour education that middle and high technology need (LandPriceTool).
    static constexpr float MidScienceNeed = 11;
    static constexpr float HighScienceNeed = 14;

    // The three reminders, each made once per tile and kind of value.
    static void AddLackOfLandPriceAlert(Worksite& site, const state::TileData& tile);
    static void AddLackOfTechAlert(Worksite& site, const state::TileData& tile);
    static void AddDensityDownAlert(Worksite& site, const state::TileData& tile, std::string_view NeedValueType);

    // The daily step: finished tasks, then expired ones.
    static void GeneraTaskCheck(Worksite& site, bool OverMonth);
    // Removes every task whose target is reached, paying the satisfaction requests of old saves.
    static void CheckTaskFinish(Worksite& site);
    // Removes every expired task and every satisfaction request.
    static void ClearTimeOutTask(Worksite& site);
    // Removes every task of the tile with both its markers.
    static void ClearTask(Worksite& site, const state::TileData& tile);
    // The player gives a task up: every window closes and the task goes; markers stay.
    static void GiveUpTask(Worksite& site, const state::TaskData& task);

    // The translated head line or body of a task.
    static std::string GetTaskText(const Worksite& site, const state::TaskData& task, bool IsHeader);
};

}  // namespace veltrane::construction
