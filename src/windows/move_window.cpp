/*
 * Carries an exchange of two tiles from the choice of a target to the command. Open clears the
 * target, while the selected tile is read from the shared TileWindowState whenever it is needed. A
 * map click arrives through the input hook at ShowTargetTile, which redraws the lifted copies, the
 * lines, the warning and the preview. Confirming goes out through the scene's Confirm hook and
 * comes back to ConfirmChangeTile. Cost and ConfirmChangeTile build their command from the same
 * pair, so the price asked and the exchange run concern the same tiles.
 */
#include "windows/move_window.h"

#include "construction/tile_commands.h"
#include "construction/tile_moves.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/trace.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "startup/game_scene_input.h"
#include "startup/scene_window_hooks.h"
#include "ui/confirm_window.h"
#include "ui/window_tool.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "view/view_hooks.h"
#include "windows/batch_windows.h"
#include "windows/build_page_model.h"
#include "windows/placement_preview.h"
#include "windows/tile_window_state.h"

#include <algorithm>
#include <cmath>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
namespace decl = kit::decl;

}  // namespace

std::optional<int32_t> MoveWindowClass::Selected() const { return context_.Get<TileWindowState>().NewSelectTileData; }

void MoveWindowClass::Open() {
    // Cleared before the window opens, because OnEnable reads it to choose between the bare header
    // and an earlier target.
    TargetTile.reset();
    ui::WindowTool::OpenWindow(context_, kit::kMoveWindow);
}

void MoveWindowClass::OnEnable() {
    InMoveWindow = true;
    // Empty text hides the tips panel and brings the header back. With a target still set, the
    // warning already shown is left alone.
    if (!TargetTile) ShowWarning("");
    view::CityView* shown = view::CityView::Of(context_);
    const std::optional<int32_t> selected = Selected();
    if (shown && selected) {
        shown->ShowBlackMask(true);
        shown->Copies().GeneraNewCopyTile(*selected, 1, false, false, true, false, true);
    }
    // Until a target is chosen the moving content is previewed where it stands.
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    // With no target this falls back on the selected tile, so both pointers name one tile and the
    // preview is counted from its present place.
    const state::TileData* from = site && selected ? site->Tile(TargetTile.value_or(*selected)) : nullptr;
    const state::TileData* moving = site && selected ? site->Tile(*selected) : nullptr;
    if (from && moving) {
        if (engine::Object* holder = Host().Find("ShowPreviewTileTool")) {
            if (auto* preview = holder->GetComponent<ShowPreviewTileTool>()) preview->ShowPreviewTileInfo(moving->BlockType.view(), from->ID);
        }
    }
}

// TargetTile is left as it stands here; the next Open clears it.
void MoveWindowClass::OnDisable() {
    InMoveWindow = false;
    if (view::CityView* shown = view::CityView::Of(context_)) shown->Copies().SetUnActiveAllNode(false);
}

void MoveWindowClass::Update() {
    const std::optional<int32_t> selected = Selected();
    // Worked out anew each frame, so the button follows changes of target or selection without
    // being told. Choosing the selected tile itself, say 12 for 12, keeps it hidden.
    if (Object* confirm = Owner().Find("Bg/Buttons/ConfirmButton")) confirm->SetActive(TargetTile && selected && *TargetTile != *selected);
}

void MoveWindowClass::ShowTargetTile(int32_t target) {
    TargetTile = target;
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const std::optional<int32_t> selected = Selected();
    if (!site || !selected) return;
    const state::TileData* from = site->Tile(*selected);
    const state::TileData* to = site->Tile(target);
    if (!from || !to) return;
    if (view::CityView* shown = view::CityView::Of(context_)) {
        view::DrawTrafficFlowLine& copies = shown->Copies();
        // The copies of the previous choice go first, so that a second click does not leave the
        // old target lifted beside the new one.
        copies.SetUnActiveAllNode(false);
        copies.GeneraNewCopyTile(from->ID, 1, false, false, true, false, true);
        copies.GeneraNewCopyTile(to->ID, 1, false, to->BlockType == "none", true, false, true);
        const float distance = std::hypot(from->PosX - to->PosX, from->PosY - to->PosY);
        game::Trace(context_, "距离：" + std::to_string(distance));
        // The distance loses its fraction and is held to at least 3: tiles 1 apart give 3, an
        // offset of 2 and 4 (about 4.47) gives 4, and one of 6 and 8 gives 10.
        const int32_t scale = static_cast<int32_t>(std::max(3.0f, distance));
        copies.DrawLineBetweenChildren(1, {from->ID, to->ID}, "Man", scale);
        // Same ends in reverse order, so the two lines run opposite ways.
        copies.DrawLineBetweenChildren(1, {to->ID, from->ID}, "Work", scale);
    }
    ShowWarning(construction::TileMoves::LandPriceWarning(*site, *from, *to));
    // The moving content's pollution, counted from where it would stand.
    if (engine::Object* holder = Host().Find("ShowPreviewTileTool")) {
        if (auto* preview = holder->GetComponent<ShowPreviewTileTool>()) preview->ShowPreviewTileInfo(from->BlockType.view(), to->ID);
    }
}

// The tips panel and the header take turns: text shows the panel and hides the header, and empty
// text does the reverse.
void MoveWindowClass::ShowWarning(const std::string& text) {
    Object* bg = Owner().Find("Bg/TipsBg");
    if (!bg) return;
    kit::SetText(bg->Find("TipsText"), text);
    bg->SetActive(!text.empty());
    if (Object* header = Owner().Find("Bg/HeaderText")) header->SetActive(text.empty());
}

// Zero until both tiles are known. After that the command is quoted afresh at each call, so the
// figure follows the city's present state instead of the moment the target was clicked.
float MoveWindowClass::Cost() const {
    const std::optional<int32_t> selected = Selected();
    if (!selected || !TargetTile) return 0;
    return game::QuoteCommand(context_, *construction::MoveCommand(*selected, *TargetTile)).cost;
}

void MoveWindowClass::ClickConfirm() {
    const startup::SceneWindowHooks& hooks = context_.Get<startup::SceneWindowHooks>();
    // The callback captures the window and not the tiles, so ConfirmChangeTile works on the
    // selection and target in force when it runs. With no hook set, the click does nothing.
    if (hooks.Confirm) hooks.Confirm("MoveTile", [this] { ConfirmChangeTile(); });
}

void MoveWindowClass::ConfirmChangeTile() {
    const std::optional<int32_t> selected = Selected();
    if (!selected || !TargetTile) return;
    const std::optional<game::Refusal> refusal = game::RunCommand(context_, *construction::MoveCommand(*selected, *TargetTile)).refusal;
    // The terrain and resource rule is told as notices, one for each way it is broken; the window
    // stays for another target.
    if (!refusal || !refusal->notice) return;
    // The command hands back a single refusal, so the rules are run again on the pair to collect
    // each broken one. A tile that fails two of them queues two notices.
    std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const state::TileData* from = site ? site->Tile(*selected) : nullptr;
    const state::TileData* to = site ? site->Tile(*TargetTile) : nullptr;
    if (!from || !to) return;
    for (const game::Refusal& broken : construction::TileMoves::RuleRefusals(*site, *from, *to)) {
        site->City().AddListOneTimeEventData(RefusalText(*site, broken));
    }
}

void BuildMoveWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = MapToolWindow(engine, windowRoot, kit::kMoveWindow,
                                   {MapToolButton("ConfirmButton", "确认交换", false), MapToolButton("BackButton", "返回", true)});
    Object& bg = *window.Find("Bg");
    // What is exchanged for what, and the density warnings, stand over the header once a target
    // is chosen.
    kit::Build(engine, bg,
               decl::Fill("TipsBg", kit::Style::kPanelInset, {
                   decl::Label("TipsText", TextValue::Literal(""), {.size = 24, .fit = true}).At({0.5f, 0.5f}, {0, 0}, {1040, 100}),
               }).At({0.5f, 0}, {0, 8}, {1080, 108}));
    kit::SetTextKey(bg.Find("HeaderText"), "点击地图上要与之交换的地块");
    // The button handlers and hooks below hold a reference to this component, so it must outlive
    // any call made through them.
    MoveWindowClass& move = window.AddComponent<MoveWindowClass>(context);
    kit::OnClick(window, "Bg/Buttons/ConfirmButton", [&move] { move.ClickConfirm(); });
    kit::OnClick(window, "Bg/Buttons/BackButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });

    startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    // The input loop and the view both ask for the flag that OnEnable and OnDisable set, so they
    // agree on whether the tool is open.
    input.InMoveWindow = [&move] { return move.InMoveWindow; };
    input.SetMoveTarget = [&move](const state::TileData& tile) { move.ShowTargetTile(tile.ID); };
    input.SelectedTile = [&context]() -> const state::TileData* {
        const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
        const std::optional<int32_t> id = context.Get<TileWindowState>().NewSelectTileData;
        return site && id ? site->Tile(*id) : nullptr;
    };
    context.Get<view::ViewHooks>().MoveWindowClass.InMoveWindow = [&move] { return move.InMoveWindow; };
    context.Get<ui::ConfirmHooks>().MoveTileCost = [&move] { return move.Cost(); };
}

}  // namespace veltrane::windows
