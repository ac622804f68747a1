/*
 * Creates the map's view and connects the rest of the game to it. BuildCityView makes the camera
 * and the view object, then fills hooks that look the view up through CityViewSlot when called, so
 * most of them do nothing once it is gone. Awake makes the drawing layers and links them to the
 * shared cells, images and zoom steps; it has to run before the grid or the layers are used.
 * CreateTileObject then adds one cell for each accepted tile, and Update advances icons, vehicles,
 * copies and appearing buildings.
 */
#include "view/city_view.h"

#include "view/build_heights.h"

#include "construction/crane.h"
#include "construction/ui_hooks.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "game/game_manager.h"
#include "map/grid_geometry.h"
#include "map/trip_paths.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/growth_hooks.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_input.h"
#include "startup/game_scene_manager.h"
#include "view/building_image.h"
#include "view/camera_manager.h"
#include "view/map_layer_cache.h"
#include "view/map_motion_layer.h"
#include "view/sound_players.h"
#include "view/view_hooks.h"

namespace veltrane::view {
namespace {

// The map camera's background: deep water, the colour beyond the map's edge.
constexpr engine::Color kBeyondTheMap{0.09f, 0.27f, 0.39f, 1};
// The facility icon stands at the foot of the building, to its right.
constexpr engine::Vec2 kFacilityIconOffset{0.2f, -0.22f};
constexpr float kFacilityIconScale = 0.6f;

}  // namespace

// A size the map rules do not know is built as size 2. Both lists are cleared first, so building
// again replaces the old grid.
void GridMap::Build(int32_t mapSize) {
    const map::GridExtent extent = map::ExtentOfSize(map::IsMapSize(mapSize) ? mapSize : 2);
    XMapSizeMax = extent.halfX;
    YMapSizeMax = extent.halfY;
    names.clear();
    positions.clear();
    // Both ends are included, so half extents of 2 and 1 give 5 * 3 = 15 cells, from {-2, -1} to
    // {2, 1}. The same index in names and positions means the same cell.
    for (int32_t i = -XMapSizeMax; i <= XMapSizeMax; ++i) {
        for (int32_t j = -YMapSizeMax; j <= YMapSizeMax; ++j) {
            names.push_back(map::CellKey({i, j}));
            positions.push_back(map::TilePosition({i, j}));
        }
    }
}

// Members are built in the order the class declares them, so cells_ and images_ must stay declared
// ahead of the parts that receive them here. animate_ starts with an empty environment that Awake
// replaces.
CityView::CityView(game::GameContext& context, const engine::SpriteRegistry& sprites)
    : context_(context),
      images_(sprites),
      blocks_(context, cells_, images_),
      animate_(context, images_, {}),
      vehicles_(context, images_, [this](const state::TileData& a, const state::TileData& b) { return Route(a, b); }),
      copies_(context, cells_, images_),
      smallIcons_(cells_, images_) {}

CityView::~CityView() = default;

// Callers must expect null, both when the context has no slot and when the view has been
// destroyed.
CityView* CityView::Of(game::GameContext& context) {
    const CityViewSlot* slot = context.Find<CityViewSlot>();
    return slot ? slot->view : nullptr;
}

void CityView::Awake() {
    context_.Get<CityViewSlot>().view = this;
    AnimateManager::Environment environment;
    environment.IsVisible = [this](engine::Vec2 p) { return IsVisible(p); };
    environment.Now = [this] { return Host().Clock().Time(); };
    // Without the number hook the fraction is simply cut off, so 1234.9 shows as "1234".
    environment.ShortNum = [this](float value) {
        const ViewHooks& hooks = context_.Get<ViewHooks>();
        return hooks.NumTool.ShortNum ? hooks.NumTool.ShortNum(value, 2) : std::to_string(static_cast<int64_t>(value));
    };
    // The effect player is looked up at each call, so a missing one means no sound and not a
    // failure.
    environment.PlayStar = [this] {
        if (EffectManager* effects = context_.Get<SoundPlayers>().effects) effects->PlayEffect(EffectManager::StarClip);
    };
    animate_.SetEnvironment(std::move(environment));
    copies_.selected = [this]() -> const state::TileData* {
        const ViewHooks& hooks = context_.Get<ViewHooks>();
        return hooks.GridWindowClass.NewSelectTileData ? hooks.GridWindowClass.NewSelectTileData() : nullptr;
    };

    engine::Engine& engine = Host();
    realMap_ = &engine.CreateObject("RealMap", &Owner());
    gridMap_ = &engine.CreateObject("GridMap", &Owner());
    // AnimationNode has to exist before the motion layer below finds it by name and adds itself to
    // it.
    for (const char* name : {"CopyNode", "CopyNode2", "TrafficLineNode", "AnimationNode"}) engine.CreateObject(name, &Owner());
    still_ = &realMap_->AddComponent<MapLayerCache>(cells_, steps_);
    still_->SetSortingOrder(-100);
    MapMotionLayer::Sources sources;
    // The motion layer gets pointers to this view's own members, not copies, so they must not be
    // moved or replaced while it draws.
    sources.cells = &cells_;
    sources.images = &images_;
    sources.steps = &steps_;
    sources.icons = &animate_;
    sources.vehicles = &vehicles_;
    sources.copies = &copies_;
    sources.appearing = &appearing_;
    sources.now = [this] { return Host().Clock().Time(); };
    // This reads still_ when called, which is why the still layer is made first.
    sources.dimmed = [this] { return still_->Dimmed(); };
    motion_ = &Owner().Find("AnimationNode")->AddComponent<MapMotionLayer>(std::move(sources));
    motion_->SetSortingOrder(100);
    engine::Object& layerCanvas = engine.CreateObject("LayerCanvas", &Owner());
    layers_ = &layerCanvas.AddComponent<LayerCanvas>(cells_, images_, steps_);
    // Over the map, under the lifted copies and the floating icons.
    layers_->SetSortingOrder(50);
    layerCanvas.SetActive(false);
    engine::Object& copyNode3 = engine.CreateObject("CopyNode3", &Owner());
    watch_ = &copyNode3.AddComponent<WatchCanvas>(cells_, images_, steps_, context_.Get<game::TraceSink>());
    // Over everything of the map: the replay covers it whole.
    watch_->SetSortingOrder(200);
    copyNode3.SetActive(false);
    // The station lines, over the map's layer canvas.
    publicLines_ = &engine.CreateObject("PublicLine_FatherNode", &Owner()).AddComponent<PublicLine_FatherNode>(context_, cells_);
    publicLines_->SetSortingOrder(60);
    bigBorders_ = &engine.CreateObject("BigBorderFatherNode", &Owner()).AddComponent<BigBorderFatherNodeManager>(context_);
    eduIcons_ = &engine.CreateObject("EduIconFatherNode", &Owner()).AddComponent<EduIconFatherNodeClass>(context_);
    // The still map leaves an appearing building to the moving layer until it stands.
    blocks_.onAppear = [this](std::size_t cell) {
        // Dropping an earlier entry keeps one per cell: a building that appears again restarts its
        // time, and the old entry cannot hand it back to the still map too early.
        std::erase_if(appearing_, [&](const Appearing& a) { return a.cell == cell; });
        appearing_.push_back({cell, Host().Clock().Time()});
        still_->SetBuildingLive(cell, true);
    };
    cells_.SetListener([this](const engine::Rect& before, const engine::Rect& after) {
        // Both areas need drawing again: when a cell's picture moves or shrinks, the place it left
        // would otherwise keep the old image.
        still_->Invalidate(before);
        still_->Invalidate(after);
    });
}

void CityView::OnDestroy() {
    // The slot is cleared only if it still names this view, so destroying an old view does not
    // remove a newer one that has taken its place.
    if (CityViewSlot* slot = context_.Find<CityViewSlot>(); slot && slot->view == this) slot->view = nullptr;
}

// Needs Awake to have run, since layers_ is null until then.
void CityView::HideLayerCanvas() { layers_->Owner().SetActive(false); }

void CityView::ShowBlackMask(bool shown) {
    // Before Awake there is no still layer, and the request is dropped and not remembered.
    if (still_) still_->SetDimmed(shown);
}

bool CityView::BlackMaskShown() const { return still_ && still_->Dimmed(); }

// Tests a single point, with the screen's edges counted as visible. Without a main camera nothing
// is visible.
bool CityView::IsVisible(engine::Vec2 world) const {
    const engine::Camera* camera = Host().MainCamera();
    if (!camera) return false;
    const engine::Vec2 v = camera->WorldToViewportPoint(world);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void CityView::GeneraGridMap(const state::MapData& map) {
    // The grid must be built first, because the still layer is handed the positions it produces.
    grid_.Build(map.Size);
    still_->SetGrid(gridMap_, grid_.positions, images_.Image("Map/Blank"));
}

void CityView::DisplayGrid(bool shown) {
    if (gridMap_) gridMap_->SetActive(shown);
}

// The pointer does not own the tile: it stays usable only as long as the running city keeps that
// tile. The result is null without a map.
state::TileData* CityView::RunningTile(int32_t id) const {
    const state::GameData& city = game::GameManagerOf(context_).PlayerGameData();
    if (!city.mapData) return nullptr;
    return city.mapData->ReturnTileByID(id).get();
}

void CityView::CreateTileObject(const state::TileData& tile) {
    // The map build hands over the running city's own tiles; the view keeps them by id.
    state::TileData* running = RunningTile(tile.ID);
    // Three cases are turned away: a tile the running city does not have, a different object that
    // merely shares the id, and a tile that already has a cell. Calling this twice for one tile
    // therefore makes one cell.
    if (!running || running != &tile || cells_.FindById(tile.ID)) return;
    engine::Object& object = Host().CreateObject(map::CellKey({static_cast<int32_t>(tile.CorX), static_cast<int32_t>(tile.CorY)}),
                                                 realMap_);
    object.SetPosition({tile.PosX, tile.PosY});
    // The cell count before Add serves as the new cell's index: with 3 cells present, the fourth
    // gets index 3. Adding the cell first would make it one too high.
    object.AddComponent<CellObject>(cells_, cells_.Size());
    cells_.Add(*running, &object);
}

void CityView::SetBuildingSortingOrder(const state::TileData& tile, int32_t order) {
    // A tile without a cell is ignored.
    if (MapCell* cell = cells_.Of(tile)) cells_.Edit(*cell, [&](MapCell& c) { c.buildingOrder = order; });
}

void CityView::GeneraSmallIcon(const state::TileData& tile) {
    MapCell* cell = cells_.Of(tile);
    if (!cell) return;
    const std::vector<state::Text>& facilities = tile.HaveFacilities.Get();
    cells_.Edit(*cell, [&](MapCell& c) {
        SpritePart& icon = c[Part::TransportIcon];
        // Both an empty list and an empty first name hide the icon; later facilities are not
        // looked at. A hidden icon keeps its old sprite, which is set again when it is next shown.
        icon.active = !facilities.empty() && !facilities.front().empty();
        if (!icon.active) return;
        icon.sprite = images_.GetIcon(facilities.front().view());
        icon.offset = kFacilityIconOffset;
        icon.scale = kFacilityIconScale;
        icon.color = {1, 1, 1, 1};
    });
}

// Finds the way between two tiles on the services' grid and turns it into world points for the
// vehicles. An empty result means there is no map or no route.
std::vector<engine::Vec2> CityView::Route(const state::TileData& from, const state::TileData& to) const {
    simulation::CityServices& services = simulation::CityServices::Of(context_);
    if (!services.HasMap()) return {};
    const map::Route route = map::TripPaths::calMinPath(services.Grid(), services.Paths().Reach(), from, to);
    std::vector<engine::Vec2> points;
    points.reserve(route.size());
    for (const auto& p : route) points.push_back({p[0], p[1]});
    return points;
}

void CityView::Update() {
    const float seconds = static_cast<float>(Host().Clock().DeltaTime());
    animate_.Advance();
    vehicles_.Step(seconds);
    copies_.Step(seconds);
    smallIcons_.Apply();
    const double now = Host().Clock().Time();
    // The test also does the handover: when a building's time is up, it returns to the still map
    // in the same step that removes its entry, so it is not left out of both layers.
    std::erase_if(appearing_, [&](const Appearing& a) {
        if (now - a.started < Appearing::kSeconds) return false;
        still_->SetBuildingLive(a.cell, false);
        return true;
    });
    // A crane that has finished leaves its building standing.
    for (std::size_t i = 0; i < cells_.Size(); ++i) {
        const MapCell& cell = cells_.At(i);
        // A cell that still shows a crane while its tile is no longer building marks the end of
        // the work. Checking both limits the refresh to such cells.
        if (cell.craneActive && cell.tile && !cell.tile->IsBuilding) blocks_.RereshBuildingImage(*cell.tile, false);
    }
}

// Failure is only logged and the run goes on, so later code can meet sprites that are absent.
void InstallSpriteAtlases(engine::Engine& engine, const SpriteAtlases& read) {
    const std::string error = AddSpriteAtlases(engine.Sprites(), read);
    if (!error.empty()) engine.Log().Line("the game's sprites are missing: " + error);
}

void EnsureSpriteAtlases(engine::Engine& engine) {
    // One known sprite stands for the whole set: if it is registered, nothing is read again, so
    // repeated calls cost little.
    if (engine.Sprites().Contains("Map/Plain")) return;
    // An engine without an application reads from the default assets folder.
    const std::filesystem::path assets = engine.App() ? engine.App()->Assets().Root() : engine::DefaultAssetsFolder();
    InstallSpriteAtlases(engine, ReadSpriteAtlases(assets));
}

void BuildCityView(engine::Engine& engine, game::GameContext& context) {
    // The sprites are registered before the view is made, since the view takes the registry and
    // asks it for images.
    EnsureSpriteAtlases(engine);
    EnsureSoundPlayers(engine, context);

    engine::Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>().SetBackgroundColor(kBeyondTheMap);
    // The manager looks for a camera component on its own object when it starts, so both must sit
    // on this one.
    camera.AddComponent<CameraManager>(context);

    engine::Object& world = engine.CreateObject("World");
    CityView& view = engine.CreateObject("MapFatherNode", &world).AddComponent<CityView>(context, engine.Sprites());
    // The scene's own build reaches the map through this pointer, so it must be set before that
    // build runs.
    context.Get<startup::GameSceneSetup>().view = &view;

    startup::GameSceneHooks& scene = context.Get<startup::GameSceneHooks>();
    scene.MapFatherNodeClass.GeneraGridMap = [&context](state::MapData& map) {
        // The hooks capture the context by reference and not the view, so they outlast the view
        // but must not outlast the context.
        if (CityView* v = CityView::Of(context)) v->GeneraGridMap(map);
    };
    scene.WatchModeFatherNodeClass.CopyRealMap = [&context] {
        if (CityView* v = CityView::Of(context)) {
            // The map is copied first and the canvas hidden afterwards, so the replay has its copy
            // ready but stays out of sight.
            v->Watch().CopyRealMap();
            v->Watch().Owner().SetActive(false);
        }
    };
    scene.UIClass.DisplayGrid = [&context] {
        if (CityView* v = CityView::Of(context)) v->DisplayGrid(game::GameManagerOf(context).PlayerGameData().ShowGrid);
    };
    scene.AudioManager.BgmStart = [&context, &engine] {
        SoundPlayers& players = context.Get<SoundPlayers>();
        // Without a music player the looping setting is left untouched as well.
        if (!players.music) return;
        players.music->BgmStart();
        if (engine::Application* app = engine.App()) app->Sound().SetMusicLooping(false);
    };

    // The flat-map switch draws every tile again in its new colours.
    context.Get<startup::GameSceneInputHooks>().RedrawAllTiles = [&context] {
        if (CityView* v = CityView::Of(context)) v->Blocks().Update();
    };
    // What the input loop finds under the pointer holds the camera's clicks, panning and zooming.
    context.Get<startup::GameSceneInputHooks>().SetMapFlags = [&context](bool click, bool move, bool scroll) {
        CameraState& camera = context.Get<CameraState>();
        // CameraManager reads these: without click a drag does nothing, without move no pan is
        // accepted, and the wheel needs both move and scroll.
        camera.CanClickMap = click;
        camera.CanMoveMap = move;
        camera.CanScroll = scroll;
    };

    simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    // This changes context state alone, so it works even when no view exists.
    clock.BlockManager.EndFirstLoad = [&context] { context.Get<BlockManagerState>().FirstLoad = false; };
    clock.DrawTrafficFlowLine.HideTileCopy = [&context](const state::TileData& tile) {
        if (CityView* v = CityView::Of(context)) {
            // The copy is made and then switched off, so it exists without being shown. The result
            // can be null and is checked first.
            if (CopyTile* copy = v->Copies().GeneraNewCopyTile(tile.ID, 1, false, false, true, false, true)) copy->active = false;
        }
    };
    context.Get<simulation::GrowthHooks>().GeneraVehicleData = [&context](std::string_view kind, const state::TileData& from,
                                                                           const state::TileData& to) {
        if (CityView* v = CityView::Of(context)) v->Vehicles().GeneraVehicleData(kind, from, to);
    };
    context.Get<simulation::GrowthHooks>().Update_UpgradeIconShowTimeDic = [&context](std::string_view kind) {
        if (CityView* v = CityView::Of(context)) v->Blocks().Update_UpgradeIconShowTimeDic(kind);
    };
    construction::UiHooks& tools = context.Get<construction::UiHooks>();
    tools.BuildTargetHeight = [&context](const state::TileData& tile) {
        // The height is still worked out without a view; the image lookup then returns null for
        // every name.
        CityView* v = CityView::Of(context);
        return BuildTargetHeight(game::GameManagerOf(context).PlayerGameData(), tile,
                                 [v](std::string_view name) { return v ? v->Images().GetBuildingImage(name) : nullptr; });
    };
    tools.AddSplashIcon = [&context](const state::TileData& tile, std::string_view icon) {
        if (CityView* v = CityView::Of(context)) v->Animate().AddAniIcon_Splash(tile, icon, false);
    };
    tools.RemoveSplashIcon = [&context](const state::TileData& tile, std::string_view icon) {
        if (CityView* v = CityView::Of(context)) v->Animate().RemoveAniIcon_Splash(tile, icon);
    };
    // The tile's object stands at the tile's position.
    tools.FocusTile = [&context](const state::TileData& tile) {
        // Only the target is set here. CameraManager glides there over the following frames, and
        // focusing another tile meanwhile replaces the target.
        context.Get<CameraState>().TargetObj = engine::Vec2{tile.PosX, tile.PosY};
    };
}

}  // namespace veltrane::view
