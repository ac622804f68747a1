#pragma once

#include "engine/image.h"
#include "engine/math.h"
#include "game/game_context.h"
#include "map/block_tool.h"
#include "state/game_data.h"
#include "state/tile_data.h"
#include "view/image_cache.h"
#include "view/map_cells.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::view {

// A highlight copy: a tile's cell drawn again above the dimmed map, on copy layer 1 or 2.
struct CopyTile {
    MapCell cell;
    int32_t layer = 1;
    bool active = false;
    // A name written over the copy at a point of the world (a district's, on its middle tile);
    // none when empty. A copy made anew shows none.
    std::string label;
    engine::Vec2 labelAt;
    // "Border": which of the six edges of an outline show (map::ShowBorderEdges), above every
    // copy, while the cell's Border part is shown and in its colour.
    map::OutlineEdges borderEdges{};

    // BlockTool.ShowBorderFunc on this copy: the border shown with these edges, in the colour at
    // full opacity. A refresh of the copy from its cell hides it again.
    void ShowBorder(const map::OutlineEdges& edges, engine::Color colour);
};

// A trip line above the copies: its points, its texture scrolling along it.
struct TripLine {
    // The key that keeps a trip from being drawn twice: the type, the tile ids, True or False.
    std::string name;
    std::string type;
    int32_t layer = 1;
    std::vector<engine::Vec2> points;
    const engine::Sprite* texture = nullptr;
    float width = 0.15f;
    // The texture repeats this many times along the line.
    float textureScale = 1;
    // LineControlClass: the texture's offset along the line, moved every `frequency` seconds.
    float Offset = 0;
    float timer = 0;
    // A refresh of the same selection hides the lines it does not keep rather than removing them.
    bool active = true;
};

// The highlight copies of the tiles and the trip lines of the selected tile
// (DrawTrafficFlowLine, CopyNodeManager, LineControlClass). Copies are pooled per tile and
// reused; lines live until the copies are hidden.
class DrawTrafficFlowLine {
public:
    static constexpr float frequency = 0.03f;
    static constexpr float moveSpeed = 0.04f;
    static constexpr float kLineWidth = 0.15f;

    // The selected tile, as the tile window knows it; null when none.
    using Selected = std::function<const state::TileData*()>;

    DrawTrafficFlowLine(game::GameContext& context, MapCells& cells, ImageCache& images)
        : context_(context), cells_(cells), images_(images) {}

    // CopyNodeManager.AddID_NodeDict: the map build's hidden copy of a tile.
    void AddID_NodeDict(int32_t ID);
    // The tile's copy refreshed from its cell and shown; null for a tile without a cell.
    CopyTile* GeneraNewCopyTile(int32_t ID, int32_t CopyNodeID, bool AlphaZero, bool IsHideBuilding, bool CloseBoarder,
                                bool CloseRange, bool CloseGantanhao);
    // The trip lines of a record, each once.
    void Draw(const std::vector<state::TextIdsPair>& record);
    // The city's switch of a trip type; false for any other type.
    static bool IsLineDisplay(const state::GameData& city, std::string_view type);
    // The name a trip's line is known by: the type, then every id with the path switch on, else
    // the two ends when the selected tile (-1 for none) is one of them; then "True" or "False".
    static std::string TripLineName(std::string_view type, const std::vector<int32_t>& path, int32_t selected,
                                    bool PathLine);
    // One line along the path (or between its ends); XScaleInput -1 scales by its segments.
    void DrawLineBetweenChildren(int32_t layer, const std::vector<int32_t>& path, std::string_view type,
                                 int32_t XScaleInput);
    // Hides every copy (but the selected tile's with ExcludeSelf) and removes the lines.
    void SetUnActiveAllNode(bool ExcludeSelf);
    // Every copy (named by its tile id) and line (by its key) outside `keep` is hidden, not
    // removed; with hideBorders the shown copies' borders are hidden too.
    void HideAllBut(const std::set<std::string>& keep, bool hideBorders);
    // The tile's pooled copy, shown or not; null before the map build made one.
    CopyTile* Copy(int32_t ID) { return Pooled(ID); }
    // The lines' textures move on.
    void Step(float frameSeconds);
    void Clear();

    const std::vector<CopyTile>& Copies() const { return copies_; }
    const std::vector<TripLine>& Lines() const { return lines_; }
    bool AnyActive() const;
    Selected selected;

private:
    CopyTile* Pooled(int32_t ID);
    const state::TileData* SelectedTile() const { return selected ? selected() : nullptr; }

    game::GameContext& context_;
    MapCells& cells_;
    ImageCache& images_;
    int32_t copyNode_ = 1;
    bool IsPathLine = true;
    bool IsOnlySelf = true;
    std::vector<CopyTile> copies_;
    std::map<int32_t, std::size_t> ID_NodeDict;
    std::vector<TripLine> lines_;
};

}  // namespace veltrane::view
