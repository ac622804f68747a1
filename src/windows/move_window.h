#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <cstdint>
#include <optional>

namespace veltrane::windows {

// "MoveWindow" (MoveWindowClass): the selected tile's content changes places with a target of
// the same terrain, clicked on the map, for the exchange's price. Both tiles are lifted with two
// trip lines between them, and a zone that would lose density at its new land price is named.
class MoveWindowClass final : public engine::Component {
public:
    explicit MoveWindowClass(game::GameContext& context) : context_(context) {}

    bool InMoveWindow = false;
    std::optional<int32_t> TargetTile;

    // The tile window's move action: the window opens with no target.
    void Open();
    // The map click's target, already checked by the input loop (ShowTargetTile).
    void ShowTargetTile(int32_t target);
    // The confirm button: the priced question; its OK exchanges (ConfirmChangeTile).
    void ClickConfirm();
    void ConfirmChangeTile();
    // What the question names and the exchange charges now.
    float Cost() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::optional<int32_t> Selected() const;
    void ShowWarning(const std::string& text);

    game::GameContext& context_;
};

void BuildMoveWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
