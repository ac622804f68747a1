#pragma once

#include "construction/worksite.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/command.h"
#include "game/game_context.h"

#include <functional>
#include <memory>
#include <string>

namespace veltrane::windows {

// Binds a button to an action, as the tile window binds its own (the press is kept off the map).
using BindAction = std::function<void(engine::Object* button, std::function<void()> action)>;
// Sends a command as the tile window sends its own; true when it went through.
using SendCommand = std::function<bool(std::unique_ptr<game::Command>)>;

// The style picker of the build page (SelectBuildingImageClass): "Content" with the current
// choice's picture "Main/Image", one picture a style under "PopupPanel" and the switch
// "RandomStyle". Hidden for a kind without styles. The popup shows while the pointer is over the
// picker (on mobile a tap on the current picture shows or hides it) and hides at a pick.
engine::Object& BuildStylePicker(engine::Engine& engine, engine::Object& page, engine::Vec2 position, float width, bool mobile);
void DrawStylePicker(const construction::Worksite& site, engine::Object& picker, const std::string& kind, const BindAction& bind, const SendCommand& send,
                     const std::function<void()>& redraw);

// The picker's popup of styles, on the picker: the pointer entering the picker shows it and
// leaving hides it; on mobile, where no pointer hovers, a tap on the current picture does both.
class StylePopup final : public engine::Component {
public:
    explicit StylePopup(bool mobile) : mobile_(mobile) {}
    void Show(bool shown);
    bool Shown() const;

protected:
    void Awake() override;
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    bool mobile_;
};

// The style window of a built zone (DecoraWindowClass, "DecorateWindow"): a picture for each of
// its kind's styles at its density, the tile's own marked; a pick is a free style command.
class DecoraWindowClass final : public engine::Component {
public:
    DecoraWindowClass(game::GameContext& context, SendCommand send) : context_(context), send_(std::move(send)) {}
    void Pick(int32_t style);
    int32_t CurrentSelectIndex() const { return current_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    game::GameContext& context_;
    SendCommand send_;
    int32_t tile_ = -1;
    int32_t current_ = -1;
};

void BuildDecorateWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot, SendCommand send);

}  // namespace veltrane::windows
