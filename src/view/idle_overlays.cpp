/*
 * Switches two overlay groups on and off by polling the windows' hooks every tenth of a second.
 * Awake creates the objects and must have run before Refresh or ShowFor, which use them without a
 * null check. The border's Refresh picks a tile and type and passes them to ShowFor, which toggles
 * the objects and recalculates the reach when either changes. The education icons' Refresh feeds
 * the window states to Shown and applies its answer.
 */
#include "view/idle_overlays.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "simulation/city_services.h"
#include "startup/game_scene_input.h"
#include "state/game_scene_flags.h"
#include "view/view_hooks.h"

namespace veltrane::view {
namespace {

// An unset hook gives R's zero value, false for a bool and null for a pointer.
template <class R>
R Ask(const std::function<R()>& hook) {
    if (hook) return hook();
    return R{};
}

}  // namespace

// The whole text has to match: "Res" is Passenger, but "Res1_2" is None.
BigBorder BigBorderFor(std::string_view type) {
    if (type == "BusStop" || type == "SubwayStation" || type == "Res") return BigBorder::Passenger;
    if (type == "LogisTransSta" || type == "Man") return BigBorder::Freight;
    return BigBorder::None;
}

void BigBorderFatherNodeManager::Awake() {
    engine::Engine& engine = Host();
    Content = &engine.CreateObject("Content", &Owner());
    PassengerBigBorder = &engine.CreateObject("PassengerBigBorder", Content);
    FreightBigBorder = &engine.CreateObject("FreightBigBorder", Content);
}

void BigBorderFatherNodeManager::ShowFor(const state::TileData* tile, std::string_view type) {
    // A null tile becomes None, so past the early return below the tile can be dereferenced.
    const BigBorder border = tile ? BigBorderFor(type) : BigBorder::None;
    Content->SetActive(border != BigBorder::None);
    if (border == BigBorder::None) return;
    PassengerBigBorder->SetActive(border == BigBorder::Passenger);
    FreightBigBorder->SetActive(border == BigBorder::Freight);
    // Visibility is set before this test, so it is brought up to date even when a repeated tile
    // and type skip the costlier reach calculation.
    if (tile->ID == LastPreviewTileID && type == LastPreviewBlockType) return;
    LastPreviewTileID = tile->ID;
    LastPreviewBlockType = std::string(type);
    ShowBigBorderTileData = tile;
    simulation::CityServices* services = context_.Find<simulation::CityServices>();
    if (!services || !services->HasMap()) return;
    // The calculation needs a tile it can write to, so the grid's own tile is looked up by id; its
    // reach list is then copied into bordered_.
    state::TileData* running = services->Grid().TileById(tile->ID);
    if (!running) return;
    services->Paths().CalCanReachTile(*running, true);
    bordered_ = running->CanReachTilesID.Get();
}

engine::Routine BigBorderFatherNodeManager::Refresh() {
    game::GameContext& context = context_;
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    for (;;) {
        const ViewHooks& hooks = context_.Get<ViewHooks>();
        const state::TileData* tile = nullptr;
        std::string type;
        // Placing takes precedence: without a preview the tile stays null and the border is
        // hidden, even with an information page open.
        if (Ask(hooks.NoneGuihuaWindowClass.IsInGuihua)) {
            tile = Ask(hooks.NoneGuihuaWindowClass.PreviewCopyTile);
        } else if (Ask(context_.Get<startup::GameSceneInputHooks>().InfoPageCurrent)) {
            tile = Ask(hooks.GridWindowClass.NewSelectTileData);
        }
        if (tile) type = std::string(tile->BlockType.view());
        ShowFor(tile, type);
        co_await engine::WaitForSeconds{0.1};
    }
}

void EduIconFatherNodeClass::Awake() { Content = &Host().CreateObject("Content", &Owner()); }

bool EduIconFatherNodeClass::Shown(bool placingWithPreview, std::string_view placedType, bool moving,
                                   std::string_view movedType) {
    return (placingWithPreview && placedType == "Res") || (moving && movedType == "Res");
}

engine::Routine EduIconFatherNodeClass::Refresh() {
    game::GameContext& context = context_;
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    for (;;) {
        const ViewHooks& hooks = context_.Get<ViewHooks>();
        const state::TileData* preview = Ask(hooks.NoneGuihuaWindowClass.PreviewCopyTile);
        const state::TileData* selected = Ask(hooks.GridWindowClass.NewSelectTileData);
        // A null tile makes its half of the test false and passes an empty type, so it is not
        // dereferenced.
        Content->SetActive(Shown(Ask(hooks.NoneGuihuaWindowClass.IsInGuihua) && preview,
                                 preview ? preview->BlockType.view() : std::string_view{},
                                 Ask(hooks.MoveWindowClass.InMoveWindow) && selected,
                                 selected ? selected->BlockType.view() : std::string_view{}));
        co_await engine::WaitForSeconds{0.1};
    }
}

}  // namespace veltrane::view
