#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "windows/slider_window_model.h"

#include <cstdint>

namespace veltrane::windows {

// The density and limit slider (SliderWindowClass): a zone's raise of its maximum density by
// one level for a price, or the free cap on its growth, on the tile selected when it is shown.
// Its confirm button sends the raise or the cap as a command.
class SliderWindowClass final : public engine::Component {
public:
    void SliderChange();
    void PlusButton();
    void MinusButton();
    void MinValueButton();
    void MaxValueButton();
    void NowValueButton();
    void ComfirmButton();
    const SliderView& Shown() const { return shown_; }
    // The text of the last refusal of the confirm button, "" after it went through.
    const std::string& RefusalShown() const { return refusal_; }

protected:
    void OnEnable() override;

private:
    void SetValue(float value);
    engine::Object& Bg();

    int32_t tile_ = -1;
    SliderView shown_;
    std::string refusal_;
};

// The window under the window root, and the density rules' hook that opens it on a raise.
void BuildSliderWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);
// The zone's own buttons. The raise opens the slider when only the money may be lacking (it is
// asked when the raise is confirmed) and answers false otherwise, for the raise's command to tell
// why; the cap opens the slider on the limit.
bool OpenDensitySlider(game::GameContext& context, int32_t tile);
void OpenLimitSlider(game::GameContext& context, int32_t tile);

}  // namespace veltrane::windows
