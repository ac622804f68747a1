/*
 * Lets the player choose a category and a facility for the selected tile and sends the command to
 * build it. Awake lays out the nodes once, and OnEnable settles the category each time the window
 * shows. Every choice then ends in Draw, which rebuilds both lists and the texts from the current
 * worksite. category_ and chosen_ carry the choice from one redraw to the next, while the tile is
 * read anew from TileWindowState. Nodes are found again by path, so the names given in Awake must
 * match those used later.
 */
#include "windows/facilities_window.h"

#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/kit.h"
#include "ui/window_tool.h"
#include "windows/facility_pages_model.h"
#include "windows/layer_father_node.h"
#include "windows/tile_window_state.h"
#include "windows/ui_nodes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr float kWidth = 560;
// Zero alpha: a line that is not chosen shows the page behind it.
constexpr engine::Color kLineIdle{1, 1, 1, 0};
// The chosen category's line stands on the game's light blue, as a chosen build-page row does.
constexpr engine::Color kCategoryPicked{137 / 255.0f, 199 / 255.0f, 253 / 255.0f, 1};


}  // namespace

void FacilitiesBuildWindowClass::Awake() {
    engine::Engine& engine = Owner().Host();
    engine::Object& window = Owner();
    window.SetTag(std::string(ui::kWindowTag));
    // The rows are placed by hand, one under another: the facility list ends at 134 + 236 = 370,
    // the description runs from 380 to 550, and the back button ends at 800 of the panel's 820. A
    // taller row means moving those below it.
    engine::Object& bg = kit::Fill(engine, window, "Bg", {0, 0}, {0, 0}, {kWidth, 820}, kit::Style::kPage);
    engine::Object& header = kit::Label(engine, bg, "Header", {}, {0, 0}, {20, 10}, {kWidth - 40, 50},
                                        kit::Fitted(30, kit::Style::kText));
    kit::SetTextKey(&header, "设施");
    // The categories the tile takes, one line each, over the facilities of the chosen one.
    engine::Object& left = kit::Node(engine, bg, "Left", {0, 0}, {10, 64}, {kWidth - 20, 64});
    kit::Place(kit::ScrollView(engine, left), {0, 0}, {0, 0}, {kWidth - 20, 64});
    kit::Place(kit::ScrollView(engine, bg), {0, 0}, {10, 134}, {kWidth - 20, 236});
    const auto text = [&](const char* name, float y, float height) {
        engine::Object& label = kit::Label(engine, bg, name, {}, {0, 0}, {20, y}, {kWidth - 40, height},
                                           kit::Fitted(22, kit::Style::kText));
        label.GetComponent<engine::ui::Text>()->SetWrap(true);
        label.GetComponent<engine::ui::Text>()->SetAlignment({0, 0});
    };
    text("DescriptionLabel", 380, 170);
    text("CostLabel", 560, 40);
    kit::Label(engine, bg, "Refusal", {}, {0, 0}, {20, 600}, {kWidth - 40, 40}, kit::Fitted(24, kit::Style::kRefusal));
    engine::Object& confirm = kit::FlatButton(engine, bg, "ConfirmButton", {}, {0, 0}, {20, 660}, {kWidth - 40, 60},
                                              kit::Style::kButton, kit::Fitted(26));
    kit::SetTextKey(&confirm, "建造");
    kit::OnClick(&confirm, [this] {
        MarkPressOffMap(context_, Owner().Host());
        ClickComfirmButton();
    });
    engine::Object& back = kit::FlatButton(engine, bg, "BackButton", {}, {0, 0}, {20, 740}, {kWidth - 40, 60},
                                           kit::Style::kButton, kit::Fitted(26));
    kit::SetTextKey(&back, "返回");
    kit::OnClick(&back, [this] {
        MarkPressOffMap(context_, Owner().Host());
        ui::WindowTool::backButtonStatic(context_, true, false);
    });
    window.SetActive(false);
}

void FacilitiesBuildWindowClass::OnEnable() {
    // Cleared before the early return, so a refusal from the last visit never greets the player.
    kit::SetText(Owner().Find("Bg/Refusal"), "");
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const TileWindowState& selection = context_.Get<TileWindowState>();
    // Without a worksite, a selection or a tile behind it, the lists and the category stay as they
    // were.
    const state::TileData* tile = site && selection.NewSelectTileData ? site->Tile(*selection.NewSelectTileData) : nullptr;
    if (!tile) return;
    // The first category, or elsewhere than on the city hall the one chosen before.
    const std::vector<std::string> categories = FacilityCategories(*site, *tile);
    // "Administration" is not carried over to the next tile, and any other category is kept only
    // if this tile offers it too. Otherwise the first one offered is taken.
    const bool keep = tile->BlockType != "Gov" && category_ != "" && category_ != "Administration" &&
                      std::find(categories.begin(), categories.end(), category_) != categories.end();
    if (!categories.empty()) ChooseCategory(keep ? category_ : categories.front());
}

void FacilitiesBuildWindowClass::ChooseCategory(const std::string& category) {
    // Copied before Draw runs: the string may belong to the click handler of a line that Draw
    // clears away.
    category_ = category;
    // With no facility chosen, Draw falls back to the first one of the new category.
    chosen_.clear();
    Draw();
}

void FacilitiesBuildWindowClass::DrawCategories(const construction::Worksite& site, const state::TileData& tile) {
    engine::Engine& engine = Owner().Host();
    engine::Object& content = *Owner().Find("Bg/Left/Scroll View/Viewport/Content");
    // The lines are made afresh on each redraw, so the old ones have to go first or they would
    // pile up.
    kit::ClearChildren(engine, content);
    for (const std::string& category : FacilityCategories(site, tile)) {
        const bool picked = category == category_;
        engine::Object& line = kit::FlatButton(engine, content, category, {}, {0, 0}, {0, 0}, {kWidth - 40, 44},
                                               picked ? kCategoryPicked : kLineIdle, kit::Fitted(24));
        // The category's key names the node and goes to the handler, while the player reads its
        // translation.
        kit::SetText(&line, site.T(category));
        kit::SetTextColour(&line, picked ? engine::Color{1, 1, 1, 1} : kit::Style::kText);
        kit::OnClick(&line, [this, category] {
            MarkPressOffMap(context_, Owner().Host());
            ChooseCategory(category);
        });
    }
}

void FacilitiesBuildWindowClass::Draw() {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const TileWindowState& selection = context_.Get<TileWindowState>();
    if (!site || !selection.NewSelectTileData) return;
    const state::TileData* tile = site->Tile(*selection.NewSelectTileData);
    if (!tile) return;
    DrawCategories(*site, *tile);
    engine::Engine& engine = Owner().Host();
    engine::Object& content = *Owner().Find("Bg/Scroll View/Viewport/Content");
    kit::ClearChildren(engine, content);
    const std::vector<FacilityLine> offered = FacilityLines(*site, *tile);
    // Points into `offered`, which must therefore stay unchanged until the end of this method. The
    // lines below tell the chosen one by its address.
    const FacilityLine* chosen = nullptr;
    for (const FacilityLine& facility : offered) {
        if (facility.name == chosen_) chosen = &facility;
    }
    if (!chosen && !offered.empty()) chosen = &offered.front();
    // Written back so that the confirm button sends the facility shown as chosen, even when the
    // earlier choice is no longer offered. When nothing is offered it becomes empty and the button
    // is hidden.
    chosen_ = chosen ? chosen->name : std::string();
    for (const FacilityLine& facility : offered) {
        const bool picked = chosen == &facility;
        engine::Object& line = kit::FlatButton(engine, content, facility.name, {}, {0, 0}, {0, 0}, {kWidth - 40, 44},
                                               picked ? kit::Style::kButton : kLineIdle, kit::Fitted(22));
        kit::SetText(&line, facility.label);
        kit::SetTextColour(&line, picked ? engine::Color{1, 1, 1, 1} : kit::Style::kText);
        // `offered` is gone by the time the line is clicked, so the handler keeps its own copy of
        // the name.
        const std::string name = facility.name;
        kit::OnClick(&line, [this, name] {
            MarkPressOffMap(context_, Owner().Host());
            chosen_ = name;
            Draw();
        });
    }
    kit::SetText(Owner().Find("Bg/DescriptionLabel"), chosen ? chosen->description : "");
    kit::SetText(Owner().Find("Bg/CostLabel"), chosen ? chosen->costLabel : "");
    Owner().Find("Bg/ConfirmButton")->SetActive(chosen != nullptr);
}

void FacilitiesBuildWindowClass::ClickComfirmButton() {
    const TileWindowState& selection = context_.Get<TileWindowState>();
    // Nothing is sent without a facility, a selected tile and a sender to pass the command to.
    if (chosen_.empty() || !selection.NewSelectTileData || !send_) return;
    // An empty result means the command was accepted; otherwise it holds the text to show the
    // player.
    const std::optional<std::string> refusal = send_(construction::AddFacilityCommand(*selection.NewSelectTileData, chosen_));
    if (!refusal) {
        // A data view on show draws the tile's new figures at once (FacilitiesPageClass.WhereFacilitiesChange).
        LayerFatherNodeClass::Refresh(context_);
        ui::WindowTool::backButtonStatic(context_, true, false);
        return;
    }
    // Draw does not touch this label, so the refusal stays while the player looks at other
    // facilities, until another refusal replaces it or the window is shown again.
    kit::SetText(Owner().Find("Bg/Refusal"), *refusal);
    Draw();
}

}  // namespace veltrane::windows
