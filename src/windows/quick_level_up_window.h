#pragma once

#include "game/game_context.h"
#include "state/map_data.h"
#include "windows/batch_windows.h"

#include <cstdint>
#include <vector>

namespace veltrane::windows {

// The zone tiles whose density can be raised now, their zone in demand (the marking pass of
// QuickLevelUpWindowClass), in map order.
std::vector<int32_t> QuickLevelUpMarks(game::GameContext& context, const state::MapData& map);

// "QuickLevelUpWindow": over the dimmed map every tile of the marking pass is lifted with the
// "UpCircle" mark, refreshed every 0.5 s; a click on the map raises the nearest tile one paid
// density level through the raise command, as Ctrl and a click does.
class QuickLevelUpWindowClass final : public MapPickWindow {
public:
    explicit QuickLevelUpWindowClass(game::GameContext& context) : MapPickWindow(context, {}) {}
    static constexpr double kRefreshSeconds = 0.5;
    std::vector<int32_t> CanUpgradeTiles;

    // One pass of the marking routine.
    void Mark();
    void RaiseAt(engine::Vec2 world);

protected:
    void Shown() override;
    void Act(MapPickPointer::Act act, engine::Vec2 world) override;
    void Refresh() override {}
    void LateUpdate() override;

private:
    double sinceMarked_ = 0;
};

void BuildQuickLevelUpWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
