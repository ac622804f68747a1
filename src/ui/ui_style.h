#pragma once

#include "engine/math.h"

#include <string_view>

namespace veltrane::engine {
class Engine;
}

namespace veltrane::ui {

// The game's own look: soft paper panels with a slate rim, sky-blue buttons, white fields, all
// drawn by code at start-up as small white shapes that the widgets tint and slice, so they stay
// crisp at every size of the canvas.
struct UiStyle {
    static constexpr std::string_view kPanelSprite = "UI/Panel";
    static constexpr std::string_view kButtonSprite = "UI/Button";
    static constexpr std::string_view kFieldSprite = "UI/Field";
    static constexpr std::string_view kRoundSprite = "UI/Round";
    static constexpr std::string_view kCheckSprite = "UI/Check";
    static constexpr std::string_view kArrowSprite = "UI/Arrow";
    static constexpr std::string_view kShadowSprite = "UI/Shadow";
    // The slice border of the panel, button and field shapes, in their pixels.
    static constexpr float kSlice = 14;

    static constexpr engine::Color kPanel{0.965f, 0.953f, 0.925f, 1};
    static constexpr engine::Color kPanelInset{0.902f, 0.890f, 0.859f, 1};
    static constexpr engine::Color kHeader{0.208f, 0.290f, 0.376f, 1};
    static constexpr engine::Color kButton{0.208f, 0.600f, 0.835f, 1};
    static constexpr engine::Color kButtonQuiet{0.655f, 0.690f, 0.725f, 1};
    static constexpr engine::Color kButtonDanger{0.812f, 0.392f, 0.333f, 1};
    static constexpr engine::Color kField{1, 1, 1, 1};
    static constexpr engine::Color kText{0.235f, 0.235f, 0.235f, 1};
    static constexpr engine::Color kTextOnDark{1, 1, 1, 1};
    static constexpr engine::Color kTextFaint{0.608f, 0.608f, 0.608f, 1};
    static constexpr engine::Color kDimmer{0.05f, 0.07f, 0.10f, 0.45f};
    static constexpr engine::Color kTip{0.16f, 0.19f, 0.23f, 0.94f};
    static constexpr engine::Color kBackdrop{0.180f, 0.298f, 0.400f, 1};

    static constexpr float kTextSize = 28;
    static constexpr float kTitleSize = 32;
    static constexpr float kSmallTextSize = 24;
};

// Draws the shapes into the engine's sprites (once; later calls do nothing).
void RegisterStyleSprites(engine::Engine& engine);

}  // namespace veltrane::ui
