/*
 * Shows the research in work as a small HUD panel and moves it off the screen when the queue is
 * empty. Update polls the city and compares it with researchingData in HudWidgetsState, which says
 * whether an item is already on show: if not, StartShowing sets the place, icon and tooltip, and
 * later updates change only the progress. The researchFinished hook empties that value, which
 * makes the next Update start afresh with the following project. Awake must run first, as it
 * builds the objects the other methods use.
 */
#include "windows/researching_item.h"

#include "economy/economy_services.h"
#include "economy/research_manager.h"
#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "localisation/language_data.h"
#include "state/game_scene_flags.h"
#include "state/text_lists.h"
#include "kit/palette.h"
#include "ui/game_object_extension.h"
#include "ui/tips_window.h"
#include "ui/ui_tool.h"
#include "windows/hud_widgets_model.h"
#include "windows/hud_widgets_state.h"
#include "windows/ui_nodes.h"

#include <string>

namespace veltrane::windows {
void RsearchingItemUIClass::Awake() {
    Build();
    Owner().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(kHiddenPosition);
    HudWidgetsState* state = &context_.Get<HudWidgetsState>();
    // Without this reset the next project would count as already shown and keep the finished one's
    // icon and tooltip. The hook holds the HUD state and not this component.
    context_.Get<economy::EconomyServices>().hooks.researchFinished = [state] { state->researchingData.reset(); };
}

void RsearchingItemUIClass::OnDestroy() {
    // Leaves no hook behind and no item marked as shown, so that a panel built later sets its icon
    // and tooltip again.
    context_.Get<economy::EconomyServices>().hooks.researchFinished = nullptr;
    context_.Get<HudWidgetsState>().researchingData.reset();
}

void RsearchingItemUIClass::Build() {
    engine::Engine& engine = Owner().Host();
    engine::Object& bg = kit::Fill(engine, Owner(), "Bg", {0, 0}, {0, 0}, {204, 56}, kit::Style::kHudBg);
    bg.SetTag(std::string(kNoMapClickTag));
    Icon = &kit::Fill(engine, bg, "Icon", {0, 0}, {6, 6}, {44, 44}, {1, 1, 1, 1});
    Text = &kit::Label(engine, bg, "Text", {}, {0, 0}, {58, 2}, {138, 30}, kit::Fitted(22));
    kit::Fill(engine, bg, "ProgressBg", {0, 0}, {58, 36}, {138, 12}, kit::Style::kHudBarTrack);
    // Lies exactly over ProgressBg and is made after it, so the track shows where the fill ends.
    Progross = &kit::Fill(engine, bg, "Progross", {0, 0}, {58, 36}, {138, 12}, kit::ColorData::ProgressGreen);
    auto* fill = Progross->GetComponent<engine::ui::Image>();
    // The fill amount works on an image of the Filled type; the bar then grows sideways without
    // being resized.
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    Owner().AddComponent<ui::AddTipsClass>();
}

void RsearchingItemUIClass::Update() {
    // Nothing is touched until the scene is ready and a city with its settings is open.
    if (!context_.Get<state::GameSceneFlags>().GameSceneInit) return;
    const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>();
    if (!opened || !opened->city || !opened->settings) return;
    const state::GameData& city = *opened->city;
    HudWidgetsState& state = context_.Get<HudWidgetsState>();
    if (city.ResearchSequence->empty()) {
        // The panel is moved away, not deactivated, and this component goes on watching the queue.
        Owner().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(kHiddenPosition);
        state.researchingData.reset();
        return;
    }
    // Must be read before researchingData is written below, or a new item would look as if it were
    // already on show.
    const bool wasShown = state.researchingData.has_value();
    const std::optional<ResearchItem> item = ResearchItemOf(city, *opened->settings);
    if (item) {
        state.researchingData = item->name;
    } else {
        state.researchingData.reset();
    }
    if (wasShown) {
        // Without a progress value the text and bar keep what they last showed.
        if (item && item->progress) {
            kit::SetText(Text, ProgressText(*item->progress));
            Progross->GetComponent<engine::ui::Image>()->SetFillAmount(*item->progress);
        }
        return;
    }
    if (item) StartShowing(item->name, item->icon);
}

void RsearchingItemUIClass::StartShowing(std::string_view name, std::string_view icon) {
    engine::Engine& engine = Owner().Host();
    Owner().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(kShownPosition);
    localisation::LanguageData& texts = localisation::LanguageOf(context_);
    Owner().GetComponent<ui::AddTipsClass>()->TipText = state::ReplaceAll(texts.trans("{Name}研究中"), "{Name}", texts.trans(name));
    // These two names take their picture from the icon resources; the rest use a building image.
    const bool ownIcon = name == "ExChange" || name == "Matou";
    const engine::Sprite* sprite =
        ownIcon ? ui::FindResource::Icon(engine, icon) : ui::ImageCache::GetBuildingImage(context_, engine, icon);
    // A research without a picture of its own shows the research sign rather than a blank square.
    if (!sprite) sprite = ui::ImageCache::GetIcon(context_, engine, "Research");
    ui::GameObjectExtension::setImage(*Icon, sprite);
    // Starts at 0 even if the research is further on; the next Update puts in the real progress.
    kit::SetText(Text, ProgressText(0));
    Progross->GetComponent<engine::ui::Image>()->SetFillAmount(0);
}

}  // namespace veltrane::windows
