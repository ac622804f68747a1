#include "windows/facilities_window.h"

#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/ui_kit.h"
#include "ui/window_tool.h"
#include "windows/facility_pages_model.h"
#include "windows/tile_window_state.h"
#include "windows/ui_nodes.h"
#include "windows/window_colours.h"

#include <optional>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr float kWidth = 560;
constexpr engine::Color kLineIdle{1, 1, 1, 0};


}  // namespace

void FacilitiesBuildWindowClass::Awake() {
    engine::Engine& engine = Owner().Host();
    engine::Object& window = Owner();
    window.SetTag(std::string(ui::kWindowTag));
    engine::Object& bg = UiPanel(engine, window, "Bg", {0, 0}, {0, 0}, {kWidth, 820}, kWindowBg);
    engine::Object& header = UiLabel(engine, bg, "Header", {0, 0}, {20, 10}, {kWidth - 40, 50}, 30, kWindowText);
    SetLabelKey(&header, "设施");
    ui::UiKit::Place(ui::UiKit::ScrollView(engine, bg), {0, 0}, {10, 70}, {kWidth - 20, 300});
    const auto text = [&](const char* name, float y, float height) {
        engine::Object& label = UiLabel(engine, bg, name, {0, 0}, {20, y}, {kWidth - 40, height}, 22, kWindowText);
        label.GetComponent<engine::ui::Text>()->SetWrap(true);
        label.GetComponent<engine::ui::Text>()->SetAlignment({0, 0});
    };
    text("DescriptionLabel", 380, 170);
    text("CostLabel", 560, 40);
    UiLabel(engine, bg, "Refusal", {0, 0}, {20, 600}, {kWidth - 40, 40}, 24, kRefusalRed);
    engine::Object& confirm = UiButton(engine, bg, "ConfirmButton", {0, 0}, {20, 660}, {kWidth - 40, 60}, kWindowButton, 26);
    SetLabelKey(&confirm, "建造");
    BindClick(&confirm, [this] {
        MarkPressOffMap(context_, Owner().Host());
        ClickComfirmButton();
    });
    engine::Object& back = UiButton(engine, bg, "BackButton", {0, 0}, {20, 740}, {kWidth - 40, 60}, kWindowButton, 26);
    SetLabelKey(&back, "返回");
    BindClick(&back, [this] {
        MarkPressOffMap(context_, Owner().Host());
        ui::WindowTool::backButtonStatic(context_, true, false);
    });
    window.SetActive(false);
}

void FacilitiesBuildWindowClass::OnEnable() {
    SetLabel(Owner().Find("Bg/Refusal"), "");
    Draw();
}

void FacilitiesBuildWindowClass::Draw() {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const TileWindowState& selection = context_.Get<TileWindowState>();
    if (!site || !selection.NewSelectTileData) return;
    const state::TileData* tile = site->Tile(*selection.NewSelectTileData);
    if (!tile) return;
    engine::Engine& engine = Owner().Host();
    engine::Object& content = *Owner().Find("Bg/Scroll View/Viewport/Content");
    ClearChildren(engine, content);
    const std::vector<FacilityLine> offered = FacilityLines(*site, *tile);
    const FacilityLine* chosen = nullptr;
    for (const FacilityLine& facility : offered) {
        if (facility.name == chosen_) chosen = &facility;
    }
    if (!chosen && !offered.empty()) chosen = &offered.front();
    chosen_ = chosen ? chosen->name : std::string();
    for (const FacilityLine& facility : offered) {
        const bool picked = chosen == &facility;
        engine::Object& line = UiButton(engine, content, facility.name, {0, 0}, {0, 0}, {kWidth - 40, 44},
                                        picked ? kWindowButton : kLineIdle, 22);
        SetLabel(&line, facility.label);
        SetLabelColour(&line, picked ? engine::Color{1, 1, 1, 1} : kWindowText);
        const std::string name = facility.name;
        BindClick(&line, [this, name] {
            MarkPressOffMap(context_, Owner().Host());
            chosen_ = name;
            Draw();
        });
    }
    SetLabel(Owner().Find("Bg/DescriptionLabel"), chosen ? chosen->description : "");
    SetLabel(Owner().Find("Bg/CostLabel"), chosen ? chosen->costLabel : "");
    Owner().Find("Bg/ConfirmButton")->SetActive(chosen != nullptr);
}

void FacilitiesBuildWindowClass::ClickComfirmButton() {
    const TileWindowState& selection = context_.Get<TileWindowState>();
    if (chosen_.empty() || !selection.NewSelectTileData || !send_) return;
    const std::optional<std::string> refusal = send_(construction::AddFacilityCommand(*selection.NewSelectTileData, chosen_));
    if (!refusal) {
        ui::WindowTool::backButtonStatic(context_, true, false);
        return;
    }
    SetLabel(Owner().Find("Bg/Refusal"), *refusal);
    Draw();
}

}  // namespace veltrane::windows
