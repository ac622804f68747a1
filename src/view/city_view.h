#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "game/game_context.h"
#include "map/map_view.h"
#include "state/map_data.h"
#include "view/animate_manager.h"
#include "view/block_manager.h"
#include "view/copy_nodes.h"
#include "view/idle_overlays.h"
#include "view/image_cache.h"
#include "view/layer_canvas.h"
#include "view/map_cells.h"
#include "view/map_motion_layer.h"
#include "view/public_lines.h"
#include "view/small_icons.h"
#include "view/vehicle_manager.h"
#include "view/watch_canvas.h"
#include "view/zoom_steps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::view {

class MapLayerCache;

// The empty grid overlay of the map's extent (MapFatherNodeClass.GeneraGridMap): one "Map/Blank"
// cell at every position, shown while the city's grid switch is on.
struct GridMap {
    int32_t XMapSizeMax = 0;
    int32_t YMapSizeMax = 0;
    // Cell keys "{i}+{j}" and positions, i outer and j inner, both upwards.
    std::vector<std::string> names;
    std::vector<engine::Vec2> positions;

    void Build(int32_t mapSize);
};

// The map view of the game scene, the component of "World/MapFatherNode": it makes a cell for
// every tile the map build asks for, decides what each shows (BlockManager), draws the still map
// from cached layers and what moves over it every frame, and lifts copies, floats icons and runs
// trips for the passes and the tools. It answers the map's rules through map::MapView.
class CityView final : public engine::Component, public map::MapView {
public:
    CityView(game::GameContext& context, const engine::SpriteRegistry& sprites);
    ~CityView() override;

    // The context's view while its game scene lives; null otherwise.
    static CityView* Of(game::GameContext& context);

    MapCells& Cells() { return cells_; }
    BlockManager& Blocks() { return blocks_; }
    ImageCache& Images() { return images_; }
    AnimateManager& Animate() { return animate_; }
    VehicleManager& Vehicles() { return vehicles_; }
    DrawTrafficFlowLine& Copies() { return copies_; }
    SmallIconManager& SmallIcons() { return smallIcons_; }
    MapLayerCache& StillLayer() { return *still_; }
    // The data views' canvas ("LayerCanvas"), hidden until a layer shows.
    LayerCanvas& Layers() { return *layers_; }
    // The time machine's canvas ("CopyNode3"), hidden but while it replays.
    WatchCanvas& Watch() { return *watch_; }
    PublicLine_FatherNode& PublicLines() { return *publicLines_; }
    BigBorderFatherNodeManager& BigBorders() { return *bigBorders_; }
    EduIconFatherNodeClass& EduIcons() { return *eduIcons_; }
    const GridMap& Grid() const { return grid_; }
    // The map darkened under the lifted copies while a tile is selected (the tile window's mask).
    void ShowBlackMask(bool shown);
    bool BlackMaskShown() const;
    // Shows or hides the grid overlay.
    void DisplayGrid(bool shown);
    // The world point is on the screen of the main camera.
    bool IsVisible(engine::Vec2 world) const;

    void GeneraGridMap(const state::MapData& map);

    // map::MapView
    void CreateTileObject(const state::TileData& tile) override;
    void ChangeBlockLandImage(const state::TileData& tile) override { blocks_.ChangeBlockLandImage(tile); }
    void SetBuildingSortingOrder(const state::TileData& tile, int32_t order) override;
    void RereshBuildingImage(const state::TileData& tile, bool SkipNoBuildTile) override {
        blocks_.RereshBuildingImage(tile, SkipNoBuildTile);
    }
    // The facility icon: the first facility's icon, hidden without one.
    void GeneraSmallIcon(const state::TileData& tile) override;
    void CreateTileCompanions(const state::TileData& tile) override { copies_.AddID_NodeDict(tile.ID); }
    void AddAniUpIcon(const state::TileData& tile, std::string_view icon, float num) override {
        animate_.AddAniUpIcon(tile, icon, num);
    }
    void AddAniDownIcon(const state::TileData& tile, std::string_view icon, float num) override {
        animate_.AddAniDownIcon(tile, icon, num);
    }
    void GantanhaoCheck(const state::TileData& tile) override { blocks_.GantanhaoCheck(tile); }
    void HideLayerCanvas() override;
    void RedrawPublicLines() override { publicLines_->IsNeedDrawLine = true; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    state::TileData* RunningTile(int32_t id) const;
    std::vector<engine::Vec2> Route(const state::TileData& from, const state::TileData& to) const;

    game::GameContext& context_;
    MapCells cells_;
    ImageCache images_;
    BlockManager blocks_;
    ZoomSteps steps_;
    AnimateManager animate_;
    VehicleManager vehicles_;
    DrawTrafficFlowLine copies_;
    SmallIconManager smallIcons_;
    GridMap grid_;
    engine::Object* realMap_ = nullptr;
    engine::Object* gridMap_ = nullptr;
    MapLayerCache* still_ = nullptr;
    MapMotionLayer* motion_ = nullptr;
    LayerCanvas* layers_ = nullptr;
    WatchCanvas* watch_ = nullptr;
    PublicLine_FatherNode* publicLines_ = nullptr;
    BigBorderFatherNodeManager* bigBorders_ = nullptr;
    EduIconFatherNodeClass* eduIcons_ = nullptr;
    std::vector<Appearing> appearing_;
};

// Builds the map view of the game scene into the engine and the context: the map root with its
// cell objects and layers, the map camera, the music and effect players, and the hooks through
// which the scene build, the clock, the passes and the construction tools reach the view. Called
// before the game scene's own build, which then draws its map through it.
void BuildCityView(engine::Engine& engine, game::GameContext& context);

// Registers the sprite atlases with the engine once a run (the title scenes show some of them, the
// cover's logo among them); a missing or damaged atlas is said on the console.
void EnsureSpriteAtlases(engine::Engine& engine);
// The same with atlases read beforehand (ReadSpriteAtlases, view/image_cache.h).
void InstallSpriteAtlases(engine::Engine& engine, const SpriteAtlases& read);

// The context's live view: set while the map root exists.
struct CityViewSlot {
    CityView* view = nullptr;
};

}  // namespace veltrane::view
