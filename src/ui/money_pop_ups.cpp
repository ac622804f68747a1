/*
 * Turns queued money amounts into short animations. MoneyTool's routine takes amounts from the
 * shared list and makes one object for each, and the MoneyPopUp added to it then moves, fades and
 * destroys it independently.
 */
#include "ui/money_pop_ups.h"

#include "economy/money_tool.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "state/game_scene_flags.h"
#include "ui/game_object_extension.h"
#include "ui/templates.h"

#include <vector>

namespace veltrane::ui {

void MoneyTool::Start() { StartRoutine(MyUpdate()); }

engine::Routine MoneyTool::MyUpdate() {
    game::GameContext& context = context_;
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    for (;;) {
        // Runs on an empty list too, so a new amount may wait up to half a second.
        ShowOldest();
        co_await engine::WaitForSeconds{kSecondsApart};
    }
}

void MoneyTool::ShowOldest() {
    auto& waiting = context_.Get<economy::MoneyState>().WaitPushAnimationList;
    if (waiting.empty()) return;
    const float amount = waiting.front();
    // Taken off before the template lookup: without a template the amount is dropped and can't
    // block those behind it.
    waiting.pop_front();
    // Zero counts as a gain.
    const engine::Object* pattern = GetPrefeb::Template(context_, amount >= 0 ? "AddMoney" : "MinusMoney");
    if (!pattern) return;
    engine::Object& made = Host().Instantiate(*pattern, &Owner());
    if (engine::Object* text = made.Find("Text")) {
        GameObjectExtension::setTextMesh(*text, economy::MoneyTool::PopUpText(amount));
    }
    made.AddComponent<MoneyPopUp>();
    // Shown last, once its words and behaviour are in place.
    made.SetActive(true);
}

void MoneyPopUp::Start() { StartRoutine(Drift()); }

engine::Routine MoneyPopUp::Drift() {
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    std::vector<engine::ui::Graphic*> graphics;
    Owner().GetComponentsInChildren(graphics, true);
    std::vector<float> alphas;
    // The starting alphas are kept so that translucent parts fade in proportion: 0.5 at a
    // visibility of 0.4 gives 0.2.
    for (auto* graphic : graphics) alphas.push_back(graphic->Alpha());
    const engine::Vec2 from = rect ? rect->AnchoredPosition() : engine::Vec2{};
    constexpr int kSteps = 30;
    for (int i = 1; i <= kSteps; ++i) {
        co_await engine::WaitForSeconds{kSeconds / kSteps};
        const float done = float(i) / kSteps;
        // Reckoned from the starting point, so steps don't add up rounding errors. At step 24 of
        // 30 it is 64 units down with a visibility of 0.4.
        if (rect) rect->SetAnchoredPosition({from.x, from.y + kDrift * done});
        // Fully seen for the first half, then fading out.
        const float seen = done < 0.5f ? 1 : 2 * (1 - done);
        for (std::size_t g = 0; g < graphics.size(); ++g) graphics[g]->SetAlpha(alphas[g] * seen);
    }
    Host().Destroy(Owner());
}

}  // namespace veltrane::ui
