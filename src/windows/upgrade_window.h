#pragma once

#include "construction/worksite.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/command.h"
#include "game/game_context.h"
#include "state/tile_data.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::windows {

// One technology of the tile's type in the technology window: its name, effect and monthly cost as
// shown, whether it is researched (a switch) or not (the way to the research window), and whether
// the tile has it on.
struct TechLine {
    std::string name;
    std::string label;
    std::string effect;
    std::string cost;
    bool researched = false;
    bool on = false;
};
struct UpgradeView {
    std::string header;
    std::vector<TechLine> lines;
    // The note of a type without technologies.
    bool none = false;
    std::string costLabel;
    std::string syncLabel;
    bool sync = false;
};
UpgradeView UpgradeViewOf(const construction::Worksite& site, const state::TileData& tile);

// The technology window ("GridUpgradeWindow", GridUpgradeWindowClass) of the selected tile: its
// type's technologies with their switches, the total upkeep, the arrows to the other tiles of the
// type and the switch keeping them all on the same technologies. Every switch is a command.
class GridUpgradeWindowClass final : public engine::Component {
public:
    using Send = std::function<bool(std::unique_ptr<game::Command>)>;
    // Selects a tile in the tile window, as a click on it does.
    using Select = std::function<void(int32_t tile)>;
    GridUpgradeWindowClass(game::GameContext& context, Send send, Select select)
        : context_(context), send_(std::move(send)), select_(std::move(select)) {}
    void Fill();
    void OnClickLeft() { Step(-1); }
    void OnClickRight() { Step(1); }
    const UpgradeView& Shown() const { return shown_; }

protected:
    void OnEnable() override { Fill(); }

private:
    void Step(int32_t by);

    game::GameContext& context_;
    Send send_;
    Select select_;
    UpgradeView shown_;
};

void BuildUpgradeWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot,
                        GridUpgradeWindowClass::Send send, GridUpgradeWindowClass::Select select);

}  // namespace veltrane::windows
