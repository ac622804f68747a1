/*
 * Turns tile data into the sprite parts of the tile's map cell. A refresh runs from
 * ChangeBlockLandImage (ground and tint) to RereshBuildingImage (building and crane) to
 * GantanhaoCheck (alert), though each can be called alone. The building step also writes back to
 * the tile: when its image name changes, it stores the new name and starts again from the ground.
 * Until the scene is built, ChangeBlockLandImage stops after the ground, and the first-load flag
 * holds back appear animations.
 */
#include "view/block_manager.h"

#include "construction/building_styles.h"
#include "construction/construction_state.h"
#include "construction/crane.h"
#include "construction/range_manager.h"
#include "game/game_manager.h"
#include "game/trace.h"
#include "simulation/density_manager.h"
#include "state/game_scene_flags.h"
#include "tables/block_static_data.h"
#include "view/building_image.h"
#include "view/map_palette.h"
#include "view/two_d_map.h"
#include "view/view_hooks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veltrane::view {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kBuildingScale = 0.975f;
constexpr float kFlatBuildingScale = 0.35f;
constexpr engine::Vec2 kAlertOffset{0, 0.347f};
constexpr std::array<std::string_view, 4> kPlates{"BottomLevel0", "BottomLevel1", "BottomLevel2", "BottomLevel3"};

// Compares the squared distance, so the bound is a distance of 0.00001 over the four channels. One
// channel at 0.99 gives 0.0001, which is already not white.
bool IsWhite(const engine::Color& c) {
    const float d = (c.r - 1) * (c.r - 1) + (c.g - 1) * (c.g - 1) + (c.b - 1) * (c.b - 1) + (c.a - 1) * (c.a - 1);
    return d < 1e-10f;
}

bool Holds(const state::List<state::Text>& list, std::string_view name) {
    const auto& items = list.Get();
    return std::any_of(items.begin(), items.end(), [&](const state::Text& t) { return t == name; });
}

}  // namespace

state::GameData& BlockManager::City() { return game::GameManagerOf(context_).PlayerGameData(); }

state::SystemData& BlockManager::Settings() { return game::GameManagerOf(context_).SysData(); }

// Missing scene flags count as a scene that is not built yet.
bool BlockManager::SceneBuilt() {
    const state::GameSceneFlags* flags = context_.Find<state::GameSceneFlags>();
    return flags && flags->GameSceneInit;
}

void BlockManager::Update() {
    game::Trace(context_, "更新所有地块和建筑显示");
    for (std::size_t i = 0; i < cells_.Size(); ++i) {
        if (const state::TileData* tile = cells_.At(i).tile) ChangeBlockLandImage(*tile);
    }
}

void BlockManager::ChangeBlockLandImage(const state::TileData& anyTile) {
    MapCell* cell = cells_.Of(anyTile);
    if (!cell || !cell->tile) return;
    // The argument only finds the cell; from here on the cell's own tile is read.
    const state::TileData& tile = *cell->tile;
    const bool flat = Settings().Is2DMap;
    cells_.Edit(*cell, [&](MapCell& c) {
        SpritePart& ground = c[Part::Ground];
        ground.sprite = images_.TerrainTileImage(tile.TerrainType.view(), "None");
        ground.color = kWhite;
        ground.active = true;
        const std::string_view type = tile.BlockType.view();
        // This leaves the edit, not the method: the ground stays plain terrain and the building
        // refresh below still runs.
        if (type == "none" || tables::BlockStaticData::Contains(tables::BlockStaticData::IconBuildingList, type)) return;
        if (flat) {
            ground.sprite = images_.GetMapSprite("WhiteMask");
            ground.color = TwoDMap::GetTileColor(Settings(), tile);
        } else {
            const int32_t plate = BuildingImage::GetBottomLevel(tile.TerrainType.view(), type, tile.WealthLevel.view(),
                                                                  context_.Get<game::TraceSink>());
            // Plates 0 to 3 have their names ready in kPlates; any other number, negative ones
            // included, has its name put together here.
            ground.sprite = plate >= 0 && plate < int32_t(kPlates.size()) ? images_.GetMapSprite(kPlates[std::size_t(plate)])
                                                                          : images_.GetMapSprite("BottomLevel" + std::to_string(plate));
        }
        SpritePart& tint = c[Part::InnerRange];
        tint.sprite = images_.GetMapSprite("InnerRange");
        tint.active = false;
        tint.color = kWhite;
        const bool inDistricts = !tile.GuihuaSpecialEffectList.Get().empty();
        // There is no break, so for a tile in several districts the last matching kind in
        // RangeColorKinds order gives the colour.
        for (std::string_view kind : construction::RangeManager::RangeColorKinds()) {
            if (!inDistricts || !Holds(tile.GuihuaSpecialEffectList, kind)) continue;
            tint.color = DistrictColour(kind).value_or(kWhite);
            tint.color.a = 1;
        }
        // White stands for no tint. A tile outside the districts, or a kind without a colour,
        // keeps white and its overlay stays hidden.
        tint.active = !IsWhite(tint.color);
    });
    if (SceneBuilt()) RereshBuildingImage(tile, true);
}

void BlockManager::StartCrane(MapCell& cell, state::TileData& tile) {
    // The value check is skipped because a site without progress would otherwise give "Gongdi",
    // and the crane needs the height of the finished building.
    const std::string image = BuildingImage::CurrentBuildingImage(City(), tile, "", true);
    game::Trace(context_, std::to_string(tile.ID) + " 开始建设，要获取的建筑图片是" + image);
    // A construction with stored progress goes on the way it was going, down included.
    if (tile.CurrentHeight == 0.0f) tile.IsBuildToTop = false;
    const engine::Sprite* sprite = images_.GetBuildingImage(image);
    cell.buildTargetHeight = sprite ? sprite->WorldSize().y : construction::CraneRun::DefaultBuildTargetHeight;
    // Marks the run as begun, so later refreshes of the same construction do not start it again.
    cell.craneActive = true;
}

void BlockManager::RereshBuildingImage(const state::TileData& anyTile, bool SkipNoBuildTile) {
    MapCell* cell = cells_.Of(anyTile);
    if (!cell || !cell->tile) return;
    state::TileData& tile = *cell->tile;
    if (SkipNoBuildTile && tile.IsNoBuildTile()) return;
    const bool flat = Settings().Is2DMap;
    bool renamed = false;
    std::string startName, newName;
    cells_.Edit(*cell, [&](MapCell& c) {
        SpritePart& building = c[Part::Building];
        // The crane starts once per construction, and the building stays hidden below it until
        // IsBuildToTop lets the later test show it again. Clearing craneActive when building ends
        // lets the next construction start a new run.
        if (tile.IsBuilding && !c.craneActive) StartCrane(c, tile);
        if (tile.IsBuilding) building.active = false;
        if (!tile.IsBuilding) c.craneActive = false;
        if (tile.BlockType == "none") {
            building.sprite = images_.GetBuildingImage("None");
            building.active = false;
            c[Part::InnerRange].active = false;
            // Leaves the edit with renamed still false, so an emptied tile stores no name and goes
            // straight to the alert check.
            return;
        }
        if (!tile.IsBuilding || tile.IsBuildToTop) {
            building.active = true;
            building.scale = flat ? kFlatBuildingScale : kBuildingScale;
            building.color = {1, 1, 1, tile.IsBlueprint ? 0.5f : 1.0f};
        }
        startName = tile.BlockImage.str();
        // A tile with no stored image starts from the first style of its type and wealth at level
        // 1, "Res1_1" if that style is "Res1". The real name is worked out below and compared with
        // it.
        if (startName == "None") {
            const std::span<const std::string_view> styles =
                construction::BuildingStyles::BlockPrefix_Dict(tile.BlockType_WithWealthLevel());
            startName = styles.empty() ? BuildingImage::CurrentBuildingImage(City(), tile, "", false)
                                       : std::string(styles.front()) + "_1";
        }
        // This sets the picture of the old name. A changed name gets its picture on the next
        // refresh, which the rename branch starts at once when the scene is built.
        if (!building.sprite || building.sprite->name != "Building/" + startName) {
            building.sprite = images_.GetBuildingImage(startName);
        }
        newName = BuildingImage::CurrentBuildingImage(City(), tile, startName, false);
        renamed = newName != startName;
    });
    if (renamed) {
        // The name has to be stored before the redraw: ChangeBlockLandImage can lead back into
        // this method, and the nested call must find the new name in place, or it would see the
        // same change again.
        tile.BlockImage = newName;
        ChangeBlockLandImage(tile);
        const bool zone = tables::BlockStaticData::IsFuncArea(tile.BlockType.view());
        const bool firstLoad = context_.Get<BlockManagerState>().FirstLoad;
        // Zones play the animation only when the level part differs: "Res1_2" to "Res1_3" does,
        // "Res1_2" to "2Res1_2" does not, as both give "1_2". Other buildings play it on any
        // change of name.
        if (!firstLoad && (!zone || BuildingImage::GetBuildingLevel(startName) != BuildingImage::GetBuildingLevel(newName))) {
            if (onAppear) {
                if (const std::optional<std::size_t> index = cells_.IndexOfId(tile.ID)) onAppear(*index);
            }
        }
    }
    GantanhaoCheck(tile);
}

void BlockManager::GantanhaoCheck(const state::TileData& anyTile) {
    MapCell* cell = cells_.Of(anyTile);
    if (!cell || !cell->tile) return;
    state::TileData& tile = *cell->tile;
    const ViewHooks& hooks = context_.Get<ViewHooks>();
    const bool watching = hooks.WatchModeFatherNodeClass.isInThisPage && hooks.WatchModeFatherNodeClass.isInThisPage();
    const bool flat = Settings().Is2DMap;
    state::GameData& city = City();
    // The tests run from weakest to strongest and each overwrites the sprite before it: upgrade,
    // waiting, warning, then closed or blueprint. A closed tile with polluted water thus shows the
    // red light. In watch mode the alert is switched off and nothing is tested.
    cells_.Edit(*cell, [&](MapCell& c) {
        SpritePart& alert = c[Part::Gantanhao];
        alert.active = false;
        if (watching) return;
        const std::string_view type = tile.BlockType.view();
        simulation::DensityManager& density = context_.Get<simulation::DensityManager>();
        if (tables::BlockStaticData::IsFuncArea(type) && density.CanUpgradeDensity(context_, tile, false, true)) {
            alert.sprite = images_.Image("Icon/UI/" + simulation::DensityManager::GetUpgradePattern());
            alert.active = true;
        }
        if (city.WaitForCheckCanReachTileID_Hash.Get().contains(tile.ID)) {
            alert.sprite = images_.GetIcon("Waitting");
            alert.active = true;
        }
        // A low rate counts only when the need in shortest supply is the one that matters to the
        // zone: jobs for "Res", goods for "Com".
        const bool lacking = tile.MinSatisfactionRate < 20 &&
                             ((tile.MinSatisfaction == "Job" && type == "Res") || (tile.MinSatisfaction == "ComGood" && type == "Com"));
        const bool polluted = (type == "WaterPlant" || type == "WaterTower" || type == "BigWaterPlant") && tile.Pollution > 0;
        if (tile.StudentRate >= 1 || lacking || polluted) {
            alert.sprite = images_.Image("Icon/BigMap/Gantanhao");
            alert.active = true;
        }
        if (tile.IsClose) {
            alert.sprite = images_.GetIcon("RedLightButton");
            alert.active = true;
        } else if (tile.IsBlueprint) {
            alert.sprite = images_.GetIcon("BlueLightButton");
            alert.active = true;
        }
        // Comes last so that a demolish-all hides whatever alert was chosen above.
        if (context_.Get<construction::ConstructionState>().demolishAll.IsDestorying()) alert.active = false;
        if (alert.active) alert.offset = flat ? engine::Vec2{} : kAlertOffset;
    });
}

// The store is a plain list searched from the front; looking before adding keeps one entry per
// kind. On date 10 the icon is set to show until 13, and a repeat call counts from the current
// date instead of adding to the old one.
void BlockManager::Update_UpgradeIconShowTimeDic(std::string_view type) {
    auto& dates = context_.Get<BlockManagerState>().UpgradeIconShowTimeDic;
    const float until = City().Date + 3;
    for (auto& [name, date] : dates) {
        if (name == type) {
            date = until;
            return;
        }
    }
    dates.emplace_back(std::string(type), until);
}

float BlockManager::Get_UpgradeIconShowTimeDic(std::string_view type) {
    auto& dates = context_.Get<BlockManagerState>().UpgradeIconShowTimeDic;
    for (const auto& [name, date] : dates) {
        if (name == type) return date;
    }
    // Asking for an unknown kind also stores it, so this getter changes the shared state.
    dates.emplace_back(std::string(type), 0.0f);
    return 0;
}

}  // namespace veltrane::view
