#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"

namespace veltrane::windows {

// "AllDestoryWindow": every type of the catalogue with the number of its tiles, ticked or not;
// the ticked ones are demolished after the question, a few a frame by the day clock. Nothing
// ticked demolishes nothing.
class AllDestoryWindowClass final : public engine::Component {
public:
    explicit AllDestoryWindowClass(game::GameContext& context) : context_(context) {}

    void OnSelectAllButtonClick();
    void OnUnSelectAllButtonClick();
    void OnDestoryAllButtonClick();
    // The question's OK: the run of the ticked types starts, the window's body hides meanwhile.
    void ConfirmDestoryAll();
    void Switch(const std::string& key);

protected:
    void OnEnable() override;

private:
    void ShowRows();

    game::GameContext& context_;
    bool firstShown_ = false;
};

void BuildAllDestoryWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
