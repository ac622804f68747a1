/*
 * Shows unlock notices one after another in a bubble above the HUD's bottom edge. Run looks about
 * once a second; with no window open and no bubble playing it takes a notice, fits the panel to
 * the text, shows it and starts Fade beside itself. The two routines meet through alpha_ and
 * IsAnimPlaying: Fade brings the alpha down to 0, and Run reads that as the end.
 */
#include "windows/unlock_bubble.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "state/game_scene_flags.h"
#include "ui/window_tool.h"
#include "windows/warnings.h"

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr float kHeight = 64;

}  // namespace

// Changes the alpha of panel and text together and keeps their other colour channels. The copy in
// alpha_ is what Run tests.
void BubbleAlertManager::SetAlpha(float alpha) {
    alpha_ = alpha;
    Object& content = *Owner().Find("Content");
    auto* image = content.GetComponent<engine::ui::Image>();
    engine::Color colour = image->GetColor();
    colour.a = alpha;
    image->SetColor(colour);
    auto* text = content.Find("Text")->GetComponent<engine::ui::Text>();
    engine::Color ink = text->GetColor();
    ink.a = alpha;
    text->SetColor(ink);
}

engine::Routine BubbleAlertManager::Fade() {
    co_await engine::WaitForSeconds{kShownSeconds};
    constexpr int kSteps = 20;
    // Counts from 19 down to 0, so the alpha goes 0.95, 0.9 and on to exactly 0, which Run needs
    // to see before it takes another notice.
    for (int step = kSteps - 1; step >= 0; --step) {
        co_await engine::WaitForSeconds{kFadeSeconds / kSteps};
        SetAlpha(static_cast<float>(step) / kSteps);
    }
}

engine::Routine BubbleAlertManager::Run() {
    game::GameContext& context = game::ContextOf(*this);
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    Object& content = *Owner().Find("Content");
    for (;;) {
        if (IsAnimPlaying) {
            // This pass just clears the flag; the content is hidden in a later pass, once no
            // window is open.
            if (alpha_ <= 0) IsAnimPlaying = false;
        } else if (!ui::WindowTool::Top(context)) {
            content.SetActive(false);
            if (const std::optional<std::string> notice = TakeUnlockNotice(context)) {
                Object& text = *content.Find("Text");
                kit::SetText(&text, *notice);
                // The new text is measured at the end of the frame, and the panel becomes 20
                // wider: 300 gives 320.
                co_await engine::EndOfFrame{};
                const float width = text.GetComponent<engine::ui::Text>()->PreferredSize().x;
                content.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({width + 20, kHeight});
                co_await engine::WaitForSeconds{1.0};
                // The last fade left the alpha at 0. It must be back at 1 before the flag is set,
                // or the next pass would take the bubble as finished.
                SetAlpha(1);
                content.SetActive(true);
                IsAnimPlaying = true;
                StartRoutine(Fade());
            }
        }
        co_await engine::WaitForSeconds{1.0};
    }
}

void BuildUnlockBubble(engine::Engine& engine, Object& hud) {
    Object& bubble = kit::Build(engine, hud,
                                decl::Node("BubbleAlert", {
                                    decl::Fill("Content", Style::kPageDark, {
                                        decl::Label("Text", TextValue::Literal(""), {.size = 30, .colour = Style::kHeader}),
                                    }).At({0.5f, 0.5f}, {0, 0}, {400, kHeight}).Hidden(),
                                }).At({0.5f, 1}, {0, -150}, {400, kHeight}));
    bubble.AddComponent<BubbleAlertManager>();
}

}  // namespace veltrane::windows
