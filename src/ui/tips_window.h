#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"

#include <string>
#include <string_view>

namespace veltrane::engine {
class Object;
}

namespace veltrane::ui {

// The shared tooltip's state (TipsWindowClass's and AddTipsClass's statics).
struct TipsState {
    engine::WeakRef<engine::Object> ThisWindow;
    engine::WeakRef<engine::Object> TriggerObj;
    std::string AlertText;
    engine::Vec2 TipsFatherNodeSize;
};

// A tooltip on an element: resting the pointer on it for 0.5 s shows the tooltip window beside
// the pointer (at once when it was the last element to show one); with OpenAlert a left click
// queues the tooltip as an alert.
class AddTipsClass final : public engine::Component {
public:
    static constexpr double kHoverSeconds = 0.5;
    static constexpr double kLeaveSeconds = 0.1;

    std::string TipText;
    bool OpenAlert = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    void OpenTip();
    void Leave();
};

// The component of the window "TipsWindow": its background "Image" and text "Image/Text" follow
// the pointer while shown, on the side away from the nearer screen edges.
class TipsWindowClass final : public engine::Component {
public:
    float BaseTipsOffsetX = 5;
    float BaseTipsOffsetY = 3;
    float BaseTextBgOffset = 16;
    float BaseTipsObjOffset = 30;

    static void OpenTip(game::GameContext& context, std::string Tiptext);
    static void CloseTipStatic(game::GameContext& context);
    // The text of a tooltip key: computed from the city, the selected tile or the selected
    // product for the keys that are, else the translation of the key. A computed key whose
    // subject is missing answers "".
    static std::string GetRealTipsText(game::GameContext& context, std::string_view key);
    static std::string ReturnDensityButtonTips(game::GameContext& context);

    // Where the tooltip goes for a pointer at `pointer` (screen pixels, y down) over an element
    // of `element` canvas units, with a tooltip of `tip` canvas units and the canvas's scale:
    // the offset of the tooltip's centre from the screen's centre in canvas units (y down).
    engine::Vec2 Placement(engine::Vec2 pointer, engine::Vec2 screen, engine::Vec2 element, engine::Vec2 tip,
                           float scale) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Follow();
    void ShowText();
    void Place();
};

}  // namespace veltrane::ui
