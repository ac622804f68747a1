/*
 * Shows on its own button how far the city is towards its next level, with a filling bar and a
 * mark. Awake builds both and puts UpgradeCheck into the clock's hooks; the check hands the open
 * city and this object to the level data, and SetProgressFill and SetMarkShown put an outcome on
 * screen. OnDestroy takes the hook out again.
 */
#include "windows/city_level_mark.h"

#include "economy/economy_services.h"
#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "simulation/clock_hooks.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "windows/hud_widgets_state.h"

#include <algorithm>

namespace veltrane::windows {

void CityLevelMark::Awake() {
    engine::Engine& engine = Owner().Host();
    engine::Object& button = Owner();
    const engine::Vec2 size = button.GetComponent<engine::ui::RectTransform>()->Size();
    Progress = &kit::Fill(engine, button, "Progress", {0, 1}, {0, 0}, {size.x, 6}, {0.42f, 0.85f, 0.49f, 1});
    auto* fill = Progress->GetComponent<engine::ui::Image>();
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillAmount(0);
    Gantanhao = &kit::Fill(engine, button, "Gantanhao", {1, 0}, {10, -12}, {32, 32}, {1, 1, 1, 1});
    ui::GameObjectExtension::setImage(*Gantanhao, ui::ImageCache::GetIcon(context_, engine, "Gantanhao"));
    SetMarkShown(false);
    // Captures this, so the hook must be cleared before the object goes, as OnDestroy does. It is
    // set last, once the bar and the mark exist.
    context_.Get<simulation::ClockHooks>().CityLevelStaticData.UpgradeCheck = [this] { UpgradeCheck(); };
}

void CityLevelMark::Start() { UpgradeCheck(); }

void CityLevelMark::OnDestroy() {
    context_.Get<simulation::ClockHooks>().CityLevelStaticData.UpgradeCheck = nullptr;
    context_.Get<HudWidgetsState>().cityLevelMarkShown = false;
}

void CityLevelMark::UpgradeCheck() {
    const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>();
    if (!opened || !opened->city) return;
    tables::CityLevelStaticData::UpgradeCheck(*opened->city, *this);
}

void CityLevelMark::SetProgressFill(float fill) {
    // A fill of 1.3 is shown as a full bar.
    Progress->GetComponent<engine::ui::Image>()->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void CityLevelMark::SetMarkShown(bool shown) {
    Gantanhao->SetActive(shown);
    context_.Get<HudWidgetsState>().cityLevelMarkShown = shown;
}

}  // namespace veltrane::windows
