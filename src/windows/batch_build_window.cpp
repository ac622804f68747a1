/*
 * Runs the page that places one chosen type on tile after tile. Update polls the pointer and hands
 * a newly found tile to SelectTile, while a left release goes to ClickConfirmGuihua, which runs
 * the build command on the tile already selected. Both, like the category and type choices, end in
 * DrawPage, which rebuilds the list and then lifts a copy of the selected tile. The category and
 * type are kept in the context's BuildPageState, and LastSelectTileID is -1 while no tile has been
 * found.
 */
#include "windows/batch_build_window.h"

#include "construction/placement_rules.h"
#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "map/map_tool.h"
#include "startup/game_scene_input.h"
#include "tables/big_build_static_data.h"
#include "ui/window_tool.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "windows/build_page_model.h"
#include "windows/placement_preview.h"
#include "windows/tile_window_state.h"
#include "windows/ui_nodes.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr float kWidth = 560;
// Both colours share one blue and differ only in alpha, so an idle row shows no fill until it is
// selected.
constexpr engine::Color kRowSelected{137 / 255.0f, 199 / 255.0f, 253 / 255.0f, 1};
constexpr engine::Color kRowIdle{137 / 255.0f, 199 / 255.0f, 253 / 255.0f, 0};

}  // namespace

void BatchBuildManager::OnEnable() {
    isInThisPage = true;
    // Starting above duration makes the first Update poll the pointer at once instead of after 0.2
    // s.
    elapsed_ = 1;
    clickAllowed_ = true;
    if (view::CityView* shown = view::CityView::Of(context_)) shown->ShowBlackMask(true);
    DrawPage();
}

void BatchBuildManager::OnDisable() {
    isInThisPage = false;
    // Back to -1, so the next opening takes the first tile it finds as a new one, even if the
    // pointer has not moved.
    LastSelectTileID = -1;
    if (view::CityView* shown = view::CityView::Of(context_)) shown->Copies().SetUnActiveAllNode(false);
}

void BatchBuildManager::Update() {
    engine::Engine& engine = Host();
    const engine::InputState& input = engine.Input();
    if (DialogOnScreen(context_)) {
        // Stays false after the dialog has gone until a poll sets it again, so a release that
        // closes the dialog is not readily taken as a placement.
        clickAllowed_ = false;
    } else if (input.GetMouseButtonUp(engine::MouseButton::Left) && clickAllowed_ && MapTakesClickAt(engine, input.MousePosition())) {
        ClickConfirmGuihua();
    }
    // The count restarts from 0 and drops any excess, so 0.2 s is the least gap between polls:
    // with frames of 0.15 s the poll comes every second frame, 0.3 s apart.
    if (elapsed_ >= duration) {
        elapsed_ = 0;
        clickAllowed_ = true;
        const engine::Camera* camera = engine.MainCamera();
        const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
        if (camera && site && !site->Map().TileDataList->empty()) {
            const engine::Vec2 world = camera->ScreenToWorldPoint(input.MousePosition());
            const state::Ref<state::TileData> tile = map::MapTool::ReturnNearestPlainTileData(site->Map(), world.x, world.y, 0);
            // The search may hand back a tile that is not the map's own, which the pointer
            // comparison turns away. The test against LastSelectTileID spares rebuilding the whole
            // list while the pointer rests on one tile.
            if (tile && site->Tile(tile->ID) == tile.get() && tile->ID != LastSelectTileID) SelectTile(tile->ID);
        }
    }
    elapsed_ += engine.Clock().DeltaTime();
}

void BatchBuildManager::SelectTile(int32_t id) {
    view::CityView* shown = view::CityView::Of(context_);
    if (shown && LastSelectTileID != -1) {
        // The old copy has to be hidden before LastSelectTileID is overwritten, as that id is the
        // only way back to it.
        if (view::CopyTile* copy = shown->Copies().Copy(LastSelectTileID)) copy->active = false;
    }
    LastSelectTileID = id;
    context_.Get<TileWindowState>().NewSelectTileData = id;
    DrawPage();
}

void BatchBuildManager::LiftSelected() {
    view::CityView* shown = view::CityView::Of(context_);
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const BuildPageState& page = context_.Get<BuildPageState>();
    if (!shown || !site || LastSelectTileID == -1) return;
    view::CopyTile* copy = shown->Copies().GeneraNewCopyTile(LastSelectTileID, 1, false, false, true, false, true);
    const state::TileData* tile = site->Tile(LastSelectTileID);
    if (!copy || !tile || !page.selected) return;
    // The chosen type stands lifted on the tile under the pointer, in red where it may not stand.
    ShowTypeOnCopy(*site, shown->Images(), *copy, *tile, *page.selected, page.CurrentType);
    // The check only chooses the tint. ClickConfirmGuihua does not ask it and leaves the outcome
    // of a release to the build command.
    const bool valid = construction::PlacementRules::CheckTileIsValid(tile, *page.selected);
    const engine::Color tint = valid ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
    // Written for valid tiles too, so a tile shown red for one type turns white again when a
    // fitting type is chosen.
    copy->cell[view::Part::Ground].color = tint;
    copy->cell[view::Part::Building].color = tint;
}

void BatchBuildManager::ChooseCategory(const std::string& category) {
    // The namespace is spelled out because the member of the same name hides the free function.
    windows::ChooseCategory(context_.Get<BuildPageState>(), category, nullptr, false);
    DrawPage();
}

void BatchBuildManager::ChooseType(const std::string& type) {
    windows::ChooseType(context_.Get<BuildPageState>(), type);
    DrawPage();
}

void BatchBuildManager::ClickConfirmGuihua() {
    const BuildPageState& page = context_.Get<BuildPageState>();
    // Without a found tile or a chosen type there is nothing to build, and page.selected is
    // dereferenced just below.
    if (LastSelectTileID == -1 || !page.selected) return;
    game::RunCommand(context_, *construction::BuildCommand(LastSelectTileID, *page.selected, construction::PlacementSource::BatchBuild));
    // Drawn again at once, since the placement may have changed what the rows and the lifted tile
    // should show.
    DrawPage();
}

void BatchBuildManager::DrawPage() {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    // A choice made while the window is hidden still reaches the state, but nothing is drawn;
    // OnEnable draws the page when it opens.
    if (!site || !Owner().ActiveInHierarchy()) return;
    engine::Engine& engine = Host();
    // Before the pointer has found a tile the page lists for the city hall's tile, or any.
    int32_t id = LastSelectTileID;
    // Only the local id falls back to the first tile. LastSelectTileID stays -1, so LiftSelected
    // at the end returns without lifting anything.
    if (id == -1 && !site->Map().TileDataList->empty()) id = (*site->Map().TileDataList)[0]->ID;
    const state::TileData* tile = site->Tile(id);
    if (!tile) return;
    BuildPageState& state = context_.Get<BuildPageState>();
    // Takes the state by reference, so it comes before the rows and before LiftSelected, which
    // reads the same state for the type it lifts.
    const BuildPageView view = RefreshBuildPage(state, *site, *tile, true);
    if (Object* menu = Owner().Find("Bg/MenuList")) {
        for (Object* button : menu->Children()) {
            // The buttons were named after their categories when the window was built, so the name
            // is both the text key and the value compared with the view's category.
            kit::SetText(button, site->T(button->Name()));
            kit::SetColour(button, button->Name() == view.category ? kRowSelected : Style::kButton);
        }
    }
    Object& rows = kit::Content(*Owner().Find("Bg/Scroll View"));
    // The rows are made anew on every draw; without the clearing each redraw would add a second
    // set below the first.
    kit::ClearChildren(engine, rows);
    for (const BuildRow& row : view.rows) {
        const bool selected = view.selected == row.type;
        Object& line = kit::FlatButton(engine, rows, row.type, {}, {0, 0}, {0, 0}, {kWidth - 40, 34},
                                       selected ? kRowSelected : kRowIdle, kit::Fitted(22));
        kit::SetText(&line, row.label);
        kit::SetTextColour(&line, selected ? engine::Color{1, 1, 1, 1} : Style::kText);
        // Set last, so a locked row keeps the refusal colour even when it is the selected one.
        if (!row.unlocked) kit::SetTextColour(&line, kit::Style::kRefusal);
        // The handler needs its own copy: row refers into the local view, which is gone once this
        // method returns.
        const std::string type = row.type;
        kit::OnClick(&line, [this, type] {
            MarkPressOffMap(context_, Host());
            ChooseType(type);
        });
    }
    kit::SetText(Owner().Find("Bg/ConfirmLabel"), view.confirmLabel);
    LiftSelected();
}

void BuildBatchBuildWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = kit::Node(engine, windowRoot, std::string(kit::kBatchBuildWindow));
    window.SetTag(std::string(kit::kWindowTag));
    Object& bg = kit::Build(engine, window,
                            decl::Panel("Bg", {
                                decl::Label("Title", TextValue::Key("批量建造"), {.size = 32, .fit = true}).At({0.5f, 0}, {0, 12}, {500, 50}),
                                decl::Node("MenuList", {}).At({0, 0}, {20, 70}, {kWidth - 40, 168}),
                                decl::ScrollView("Scroll View", {.framed = true, .spacing = 2, .padding = {4, 4, 4, 4}})
                                    .At({0, 0}, {20, 246}, {kWidth - 40, 420}),
                                decl::Label("ConfirmLabel", TextValue::Literal(""), {.size = 24, .fit = true})
                                    .At({0, 0}, {20, 676}, {kWidth - 40, 44}),
                                decl::FlatButton("BackButton", TextValue::Key("返回"), Style::kButtonLight, kit::kDarkButtonText)
                                    .At({0.5f, 1}, {0, -16}, {300, 60}),
                            }).At({1, 0.5f}, {-30, -40}, {kWidth, 820}));
    // The tag goes on the panel, not on the window.
    bg.SetTag(std::string(kNoMapClickTag));
    BatchBuildManager& manager = window.AddComponent<BatchBuildManager>(context);
    Object& menu = *bg.Find("MenuList");
    int index = 0;
    for (const tables::TableCategory& category : tables::BigBuildStaticData::AllData()) {
        const std::string name(category.name);
        // Two columns, filled row by row: index 3 lands in column 1, row 1, at x 264 and y 42. The
        // steps leave gaps of 8 and 4 around a 256 by 38 button, so eight categories fill the
        // menu's 520 by 168.
        Object& button = kit::FlatButton(engine, menu, name, {}, {0, 0}, {float(index % 2) * 264, float(index / 2) * 42},
                                         {256, 38}, Style::kButton, kit::Fitted(22));
        // The handlers hold the manager by reference, so they may run only while the window's
        // component exists; the name is captured by value, as it ends with each pass of the loop.
        kit::OnClick(&button, [&manager, &context, &engine, name] {
            MarkPressOffMap(context, engine);
            manager.ChooseCategory(name);
        });
        ++index;
    }
    kit::OnClick(window, "Bg/BackButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
    window.SetActive(false);
    // Lets the scene's input ask whether the page is open; OnEnable and OnDisable keep the flag it
    // reads.
    context.Get<startup::GameSceneInputHooks>().BatchBuildOpen = [&manager] { return manager.isInThisPage; };
}

}  // namespace veltrane::windows
