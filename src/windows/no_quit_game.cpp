/*
 * Builds the notice's node under its owner and switches it by enabling or disabling its image and
 * its text. Awake puts a callback into the shared UiHooks, through which a show or hide request
 * reaches Light, and OnDestroy clears that callback again.
 */
#include "windows/no_quit_game.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/weak_ref.h"
#include "kit/kit.h"
#include "ui/ui_hooks.h"
#include "windows/ui_nodes.h"

namespace veltrane::windows {
namespace {

constexpr engine::Color kNoticeText{1, 0.82f, 0.3f, 1};

}  // namespace

void NoQuitGameClass::Awake() {
    engine::Engine& engine = Owner().Host();
    NoQuitGame = &kit::Fill(engine, Owner(), "NoQuitGame", {0, 0}, {0, 0}, {520, 48}, kit::Style::kHudBg);
    kit::Label(engine, *NoQuitGame, "TextHeavy", engine::ui::TextValue::Key("正在保存，请勿退出游戏"),
               {0, 0}, {8, 4}, {504, 40}, kit::Fitted(24, kNoticeText));
    NoQuitGame->SetTag(std::string(kNoMapClickTag));
    NoQuitGame->SetActive(true);
    // Built active but dark: the notice shows nothing until the hook is called with true.
    Light(false);
    // A weak reference rather than this, so that a call arriving after the component is gone finds
    // null and does nothing.
    const engine::WeakRef<NoQuitGameClass> self(this);
    context_.Get<ui::UiHooks>().ShowNoQuitNotice = [self](bool shown) {
        if (NoQuitGameClass* notice = self.Get()) shown ? notice->SetQuitGameActive() : notice->SetQuitGameUnActive();
    };
}

void NoQuitGameClass::OnDestroy() { context_.Get<ui::UiHooks>().ShowNoQuitNotice = nullptr; }

void NoQuitGameClass::Light(bool on) {
    if (!NoQuitGame) return;
    if (auto* image = NoQuitGame->GetComponent<engine::ui::Image>()) image->SetEnabled(on);
    if (engine::Object* text = NoQuitGame->Find("TextHeavy")) {
        if (auto* label = text->GetComponent<engine::ui::Text>()) label->SetEnabled(on);
    }
}

bool NoQuitGameClass::Lit() const {
    const auto* image = NoQuitGame ? NoQuitGame->GetComponent<engine::ui::Image>() : nullptr;
    return image && image->Enabled();
}

}  // namespace veltrane::windows
