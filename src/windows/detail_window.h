#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/command.h"
#include "game/game_context.h"
#include "windows/detail_window_model.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace veltrane::windows {

// The tile detail window (GridDetailWindowClass): the selected tile's figures as rows, read anew
// every 0.2 s, with the actions beside them (the density raise, the resets, the satisfaction
// breakdown), the density down and the honour certificate. Every action is a command; those that
// cannot be undone ask first.
class GridDetailWindowClass final : public engine::Component {
public:
    void Refresh();
    void ClickDensityDown();
    void OnClickGrantButton();
    void ClickRowButton(DetailButton button);
    const DetailView& Shown() const { return shown_; }

protected:
    void OnEnable() override;

private:
    // The confirmation of the kind, then the command; the tile window shows the change.
    void AskThenRun(std::string_view kind, std::function<std::unique_ptr<game::Command>()> command);

    std::string lastBlockType_;
    DetailView shown_;
};

// The satisfaction breakdown (SatisfactionWindowClass) of the tile selected when it opens, every
// 0.5 s, one line a kind of need.
class SatisfactionWindowClass final : public engine::Component {
public:
    void Refresh();
    int32_t TileShown() const { return tile_; }

protected:
    void OnEnable() override;

private:
    int32_t tile_ = -1;
};

// The two windows under the window root; the detail window stands where the tile window stands.
void BuildTileDetailWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
