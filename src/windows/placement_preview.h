#pragma once

#include "construction/worksite.h"
#include "engine/component.h"
#include "game/game_context.h"
#include "map/effect_range_id_data.h"
#include "state/tile_data.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::view {
class ImageCache;
struct CopyTile;
}  // namespace veltrane::view

namespace veltrane::windows {

// The tiles the placement preview marks as polluted when the type would stand on the tile
// (ShowPreviewTileTool): those within the type's pollution range (ring 1 when the catalogue gives
// none), and for the industrial zone its ring-1 neighbours, in that order; the preview tile may
// come twice, as the drawing marks it twice. Nothing for a type that does not pollute.
std::vector<int32_t> PollutionPreviewTiles(const map::EffectRangeIDData& ranges, int32_t previewTile, std::string_view type);

// What the latest placement preview stands on (NoneGuihuaWindowClass.PreviewCopyTile): a deep
// copy of the tile taken when the build page or the move window started the preview, so that
// the map view reads the tile as it was previewed; none before the first preview and once the
// selection is gone.
struct PlacementPreviewState {
    std::optional<state::TileData> PreviewCopyTile;
};

// The per-frame budget of the marks the preview draws.
inline constexpr int32_t kPreviewLoopMax = 200;

}  // namespace veltrane::windows

namespace veltrane::windows {

// The picture a type shows in the build page's list and preview
// (NoneGuihuaWindowClass.ReturnBlockTypeImgName): a zone kind with styles by the style the picker
// holds now ("2Res1_1", or "Random_1" and "UnlockBlock_1"), any other zone by its base kind and
// wealth ("LowRes" is "Res1_1", "Man" is "Man1_1"), the oil well at sea as "SeaOilWell", any other
// type by its name.
std::string ReturnBlockTypeImgName(const construction::Worksite& site, std::string_view BlockType, std::string_view category,
                                   std::string_view terrain);

// Types the build page shows by an icon of their own rather than a building picture
// (BlockStaticData.IconBuildingList).
bool IsIconType(std::string_view type);

// The chosen type drawn on the tile's lifted copy, as the build page shows its choice
// (NoneGuihuaWindowClass.ClickRightFunc): its picture, or the lock's while it cannot be built,
// see-through for a blueprint; the terrain under an icon type, else the type's ground; no range.
void ShowTypeOnCopy(const construction::Worksite& site, view::ImageCache& images, view::CopyTile& copy,
                    const state::TileData& tile, std::string_view type, std::string_view category);

// ShowPreviewTileTool: the marks of a placement preview, a few hundred copies a frame. Each preview
// takes down the marks of the one before; with no tile selected the drawing stops.
class ShowPreviewTileTool final : public engine::Component {
public:
    explicit ShowPreviewTileTool(game::GameContext& context) : context_(context) {}
    int32_t LoopMax = kPreviewLoopMax;

    // The preview of the type standing on the tile (the build page's choice, the moving content
    // at its target), which keeps a copy of the tile.
    void ShowPreviewTileInfo(std::string_view BlockType, int32_t previewTile);
    // Marks these tiles, the previous marks taken down first.
    void ShowMarks(std::vector<int32_t> tiles, int32_t previewTile);
    // The copies the current preview shows besides the preview tile's own.
    const std::set<int32_t>& ShowGridHashset() const { return shown_; }
    bool Drawing() const { return next_ < pending_.size(); }

protected:
    void Update() override;

private:
    void MarkTile(int32_t id);

    game::GameContext& context_;
    std::set<int32_t> shown_;
    std::vector<int32_t> pending_;
    std::size_t next_ = 0;
    int32_t previewTile_ = -1;
};

}  // namespace veltrane::windows
