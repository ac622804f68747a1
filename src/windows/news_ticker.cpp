/*
 * Scrolls the city's news reports across a strip of the HUD, one at a time. MyUpdate is an endless
 * routine that shows the front entry of ListNewsReport, moves it left until it has passed, then
 * removes it and rests for half a second. IsCloseButtonClick is its one signal from outside the
 * loop and cuts the current report short. BuildNewsTicker lays out the nodes whose paths the
 * routine looks up, so the names in the two must match.
 */
#include "windows/news_ticker.h"

#include "engine/frame_clock.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "localisation/language_data.h"
#include "state/game_scene_flags.h"
#include "windows/ui_nodes.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// The mask takes 800, its background 824 and the whole strip 884, which leaves 60 at the right for
// the 48-wide close button and its margins.
constexpr float kStripWidth = 800;
constexpr float kStripHeight = 56;
// Under the warning button and the trade widget's two rows of products, left of the task list.
constexpr engine::Vec2 kTickerPosition{-20, 200};

}  // namespace

engine::Routine CityReportV2Class::MyUpdate() {
    game::GameContext& context = game::ContextOf(*this);
    // The city is not read until the scene reports itself initialised.
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    Object& content = *Owner().Find("Content");
    Object& text = *content.Find("TextBg/TextBgMask/Text");
    auto* place = text.GetComponent<engine::ui::RectTransform>();
    for (;;) {
        while (game::CityOf(context).ListNewsReport->empty()) co_await engine::WaitForSeconds{0.5};
        // A text queued in the language of its day (a city grown headless, a language switched
        // since) reads in the player's.
        const std::string shown = localisation::LanguageOf(context).InCurrentLanguage(game::CityOf(context).ListNewsReport->front().view());
        kit::SetText(&text, shown);
        content.SetActive(true);
        place->SetAnchoredPosition({kStartX, 0});
        // The text has its width once it is drawn.
        co_await engine::NextFrame{};
        // The width sets both the box and the distance: a text 300 wide travels until its left
        // edge is 300 short of kEndX, which brings its right edge to kEndX.
        const float width = text.GetComponent<engine::ui::Text>()->PreferredSize().x;
        place->SetSizeDelta({width, kStripHeight});
        const float target = kEndX - width;
        // Drops a click made before this report began to move, which would otherwise skip it at
        // once.
        IsCloseButtonClick = false;
        while (place->AnchoredPosition().x > target) {
            if (IsCloseButtonClick) {
                IsCloseButtonClick = false;
                break;
            }
            // Scaled by the frame's duration, so the speed does not depend on the frame rate; the
            // max below stops a long frame from overshooting the target.
            const float step = kSpeed * static_cast<float>(Host().Clock().DeltaTime());
            place->SetAnchoredPosition({std::max(target, place->AnchoredPosition().x - step), 0});
            co_await engine::NextFrame{};
        }
        auto& queue = *game::CityOf(context).ListNewsReport;
        // The queue is fetched and tested again because it may have changed while the routine was
        // suspended. A report cut short by the button is removed here too.
        if (!queue.empty()) queue.erase(queue.begin());
        content.SetActive(false);
        co_await engine::WaitForSeconds{0.5};
    }
}

void BuildNewsTicker(engine::Engine& engine, Object& hud) {
    Object& ticker = kit::Build(
        engine, hud,
        decl::Node("CityReportV2", {
            decl::Fill("Content", Style::kPageDark, {
                decl::Node("TextBg", {
                    decl::Node("TextBgMask", {
                        decl::Label("Text", TextValue::Literal(""), {.size = 28, .colour = Style::kTextOnDark, .align = {0, 0.5f}})
                            .At({1, 0.5f}, {CityReportV2Class::kStartX, 0}, {kStripWidth, kStripHeight}),
                    }).At({0, 0.5f}, {12, 0}, {kStripWidth, kStripHeight}),
                }).At({0, 0.5f}, {0, 0}, {kStripWidth + 24, kStripHeight}),
                decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0.5f}, {-6, 0}, {48, 44}),
            }).At({0.5f, 0}, {0, 0}, {kStripWidth + 84, kStripHeight}).Hidden(),
        }).At({0.5f, 0}, kTickerPosition, {kStripWidth + 84, kStripHeight}));
    ticker.Find("Content")->SetTag(std::string(kNoMapClickTag));
    // Clips the text to the strip while it slides in and out.
    ticker.Find("Content/TextBg/TextBgMask")->AddComponent<engine::ui::RectMask>();
    Object& text = *ticker.Find("Content/TextBg/TextBgMask/Text");
    // With the pivot at the left, the position is the text's left edge, and setting the width
    // later extends it to the right only.
    text.GetComponent<engine::ui::RectTransform>()->SetPivot({0, 0.5f});
    // Kept on one line, so that the preferred width measures the full length to scroll.
    text.GetComponent<engine::ui::Text>()->SetWrap(false);
    CityReportV2Class& report = ticker.AddComponent<CityReportV2Class>();
    kit::OnClick(ticker, "Content/CloseButton", [&report] { report.ClickCloseButton(); });
}

}  // namespace veltrane::windows
