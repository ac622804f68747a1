#pragma once

#include "engine/math.h"
#include "kit/palette.h"

#include <string_view>

namespace veltrane::engine {
class Engine;
}

namespace veltrane::kit {

// The game's own look: soft paper panels with a slate rim, sky-blue buttons, white fields, all
// drawn by code at start-up as small white shapes that the widgets tint and slice, so they stay
// crisp at every size of the canvas.
struct Style {
    static constexpr std::string_view kPanelSprite = "UI/Panel";
    static constexpr std::string_view kButtonSprite = "UI/Button";
    static constexpr std::string_view kFieldSprite = "UI/Field";
    static constexpr std::string_view kRoundSprite = "UI/Round";
    static constexpr std::string_view kCheckSprite = "UI/Check";
    static constexpr std::string_view kArrowSprite = "UI/Arrow";
    static constexpr std::string_view kShadowSprite = "UI/Shadow";
    // The slice border of the panel, button and field shapes, in their pixels.
    static constexpr float kSlice = 14;

    // The paper of the framework's windows and the dropdowns, its inset wells and header.
    static constexpr engine::Color kPanel{0.965f, 0.953f, 0.925f, 1};
    static constexpr engine::Color kPanelInset{0.902f, 0.890f, 0.859f, 1};
    static constexpr engine::Color kHeader{0.208f, 0.290f, 0.376f, 1};
    // The light page of the scenes' and the game's windows, and its dark counterpart.
    static constexpr engine::Color kPage{0.95f, 0.96f, 0.98f, 1};
    static constexpr engine::Color kPageDark{0.17f, 0.23f, 0.30f, 1};
    static constexpr engine::Color kButton{0.208f, 0.600f, 0.835f, 1};
    static constexpr engine::Color kButtonQuiet{0.655f, 0.690f, 0.725f, 1};
    static constexpr engine::Color kButtonLight{0.85f, 0.88f, 0.91f, 1};
    static constexpr engine::Color kButtonDanger{0.812f, 0.392f, 0.333f, 1};
    // A chosen line or option, and one of a choice that is not the chosen one.
    static constexpr engine::Color kSelected = ColorData::SelectBgBlue;
    static constexpr engine::Color kUnchosen{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kField{1, 1, 1, 1};
    static constexpr engine::Color kText = ColorData::TextDarkGray;
    static constexpr engine::Color kTextOnDark{1, 1, 1, 1};
    static constexpr engine::Color kTextFaint = ColorData::TextLightGray;
    // Why an action was refused, on a window's light page.
    static constexpr engine::Color kRefusal{0.85f, 0.2f, 0.2f, 1};
    // Behind a window: the game dimmed and kept from the pointer.
    static constexpr engine::Color kDimmer{0.03f, 0.04f, 0.06f, 0.55f};
    static constexpr engine::Color kTip{0.16f, 0.19f, 0.23f, 0.94f};
    static constexpr engine::Color kBackdrop{0.11f, 0.16f, 0.22f, 1};
    // The translucent backing of the HUD's widgets and the track under their bars.
    static constexpr engine::Color kHudBg{0.1f, 0.13f, 0.18f, 0.92f};
    static constexpr engine::Color kHudBarTrack{0.22f, 0.27f, 0.35f, 1};

    static constexpr float kTextSize = 28;
    static constexpr float kTitleSize = 32;
    static constexpr float kSmallTextSize = 24;
};

// Draws the shapes into the engine's sprites (once; later calls do nothing).
void RegisterStyleSprites(engine::Engine& engine);

}  // namespace veltrane::kit
