/*
 * Decides in each LateUpdate which of four buttons show, packs them in a row and moves their group
 * to the selected tile. BuildQuickBuildButtons makes the nodes once and binds every click to
 * OnClickButton, which passes the action on to the tile window. The selection, the page and the
 * camera are read anew on each pass, so the group holds no choice of its own, just a weak
 * reference to the window. One table gives building and showing the same names and order.
 */
#include "windows/quick_build_buttons.h"

#include "construction/build_page_rules.h"
#include "construction/worksite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/trace.h"
#include "kit/kit.h"
#include "startup/game_scene_input.h"
#include "windows/grid_window_class.h"
#include "windows/tile_window_state.h"
#include "windows/ui_nodes.h"

#include <algorithm>
#include <array>

namespace veltrane::windows {
namespace {

// Each pair is the node's name, which OnClickButton also compares, and its text key. The order
// must match the visible array in LateUpdate, which is read by the same index.
constexpr std::array<std::pair<const char*, const char*>, 4> kButtons{
    {{"Build", "建造"}, {"Move", "移动"}, {"Rebuild", "改建"}, {"Destory", "拆除"}}};
constexpr engine::Vec2 kButtonSize{120, 48};

}  // namespace

// Two straight lines that meet at size 6, so the group never jumps in scale: size 4 gives 1.5,
// size 6 gives 1 from both sides, size 10 gives 0.75.
float QuickBuildButtonManager::ScaleFor(float z) {
    if (z <= 2) return 2;
    if (z >= 14) return 0.5f;
    if (z <= 6) return 2 - 0.25f * (z - 2);
    return 1 - 0.0625f * (z - 6);
}

void QuickBuildButtonManager::OnClickButton(std::string_view name) {
    game::Trace(context_, "点击了按钮 = " + std::string(name));
    MarkPressOffMap(context_, Host());
    GridWindowClass* grid = grid_.Get();
    // The reference is weak: once the tile window is gone a press is still traced and marked, but
    // starts nothing.
    if (!grid) return;
    if (name == "Build") {
        if (context_.Get<TileWindowState>().IsInGuihua) grid->ClickConfirmGuihua();
    } else if (name == "Move") {
        // The move target may be clicked sooner than the cooldown of other presses.
        context_.Get<startup::GameSceneInputState>().lastClickTime = Host().Clock().Time() - 0.25;
        grid->MoveTile();
    } else if (name == "Rebuild") {
        grid->RebuildButtonClick();
    } else if (name == "Destory") {
        grid->DestoryButtonClick();
    }
}

void QuickBuildButtonManager::LateUpdate() {
    GridWindowClass* grid = grid_.Get();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const std::optional<int32_t> id = context_.Get<TileWindowState>().NewSelectTileData;
    // The tile is looked up again on each pass instead of being kept, and stays null without an
    // open worksite or a selected id.
    const state::TileData* tile = site && id ? site->Tile(*id) : nullptr;
    const bool shown = grid && tile && grid->Owner().ActiveInHierarchy();
    construction::BuildPageRules::QuickButtons buttons;
    if (shown) buttons = construction::BuildPageRules::QuickBuildButtons(*site, *tile, grid->CurrentPage() == TilePage::Build);
    const std::array<bool, 4> visible{buttons.build, buttons.move, buttons.rebuild, buttons.destory};
    float x = 0;
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        engine::Object* button = Owner().Find(kButtons[i].first);
        if (!button) continue;
        button->SetActive(visible[i]);
        if (!visible[i]) continue;
        // Hidden buttons take no room: with only "Build" and "Rebuild" shown they stand at 0 and
        // 128, and x ends at 256.
        kit::Rect(*button).Place({0, 0}, {x, 0}, kButtonSize);
        x += kButtonSize.x + 8;
    }
    const engine::Camera* camera = Host().MainCamera();
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = rect ? rect->OwnerCanvas() : nullptr;
    // An x of 0 means that no button is shown, so there is nothing to place and the group stays
    // where it was.
    if (!tile || !camera || !rect || !canvas || x == 0) return;
    const engine::Vec2 at = camera->WorldToScreenPoint({tile->PosX, tile->PosY + kWorldOffsetY});
    const float scale = ScaleFor(camera->OrthographicSize());
    // The floor keeps the divisions below from dividing by zero.
    const float units = std::max(0.0001f, canvas->ScaleFactor());
    const float width = x - 8;
    rect->SetScale(scale);
    // The width without its last gap is halved after scaling to centre the row on the tile: 248 at
    // scale 0.5 moves it 62 to the left.
    rect->Place({0, 0}, {at.x / units - width * scale / 2, at.y / units}, {width, kButtonSize.y});
}

void BuildQuickBuildButtons(engine::Engine& engine, game::GameContext& context, engine::Object& canvas, GridWindowClass& grid) {
    engine::Object& group = kit::Node(engine, canvas, "QuickBuildButton", {0, 0}, {0, 0}, {0, kButtonSize.y});
    group.SetTag(std::string(kNoMapClickTag));
    // Just over the tile window, under the dialogs.
    group.SetSiblingIndex(grid.Owner().SiblingIndex() + 1);
    auto& manager = group.AddComponent<QuickBuildButtonManager>(context, grid);
    for (const auto& [name, key] : kButtons) {
        engine::Object& button = kit::FlatButton(engine, group, name, {}, {0, 0}, {0, 0}, kButtonSize, kit::Style::kButton,
                                                 kit::Fitted(22));
        kit::SetTextKey(&button, key);
        button.SetTag(std::string(kNoMapClickTag));
        const std::string pressed = name;
        kit::OnClick(&button, [&manager, pressed] { manager.OnClickButton(pressed); });
        // Hidden until LateUpdate finds a tile that allows the button.
        button.SetActive(false);
    }
}

}  // namespace veltrane::windows
