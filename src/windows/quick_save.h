#pragma once

#include "engine/component.h"
#include "game/game_context.h"

namespace veltrane::windows {

// The quick-save button (QuickSave): every window closes and the city is saved into the selected
// slot, or into the first free "Save" slot when none is selected; the day clock writes it at its
// next pass.
class QuickSave final : public engine::Component {
public:
    explicit QuickSave(game::GameContext& context) : context_(context) {}

    void Save();

protected:
    void Start() override;

private:
    game::GameContext& context_;
};

}  // namespace veltrane::windows
