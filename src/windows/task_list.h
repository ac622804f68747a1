#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/command.h"
#include "game/game_context.h"
#include "state/sub_records.h"

#include <cstdint>
#include <optional>
#include <vector>

// The HUD's task list: up to eight open tasks, the player's first, each leading to its tile.
namespace veltrane::windows {

// The tasks the list shows, in order: those that are not reminders, then the reminders, each in
// list order, up to the count; indices into GameData.TaskDataList.
std::vector<std::size_t> ShownTasks(const state::GameData& city, std::size_t count);

class TaskFatherNodeClass final : public engine::Component {
public:
    static constexpr std::size_t MaxShowTaskNum = 8;

protected:
    void OnEnable() override { StartRoutine(MyUpdate()); }

private:
    engine::Routine MyUpdate();
    void UpdateLine(engine::Object& line, const state::TaskData& task);

    bool IsFirstRun = true;
};

void BuildTaskList(engine::Engine& engine, engine::Object& hud);

}  // namespace veltrane::windows
