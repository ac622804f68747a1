#pragma once

#include "engine/custom_renderer.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "state/map_data.h"
#include "view/map_cells.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veltrane::view {

// The straight lines between the transport stations that serve each other (PublicLine_FatherNode),
// bus stops and subway stations under "Content", logistics stations under "TruckContent", and the
// lines of a station being placed under "TempContent". The lines are drawn while their content
// shows: the passenger lines with the data view "PassengerTraffic", the freight lines with
// "FreightTraffic". Nothing in the game starts its refresh, so none is drawn there.
class PublicLine_FatherNode final : public engine::CustomRenderer {
public:
    static constexpr float kLineWidth = 0.05f;
    static constexpr double kRefreshSeconds = 0.1;

    PublicLine_FatherNode(game::GameContext& context, const MapCells& cells) : context_(context), cells_(cells) {}

    // One line between two map cells, named by ReturnLineName.
    struct Line {
        std::string name;
        int32_t from = 0;
        int32_t to = 0;
        bool shown = true;
    };

    // The two tile ids written as decimal numbers, A first, joined by "_".
    static std::string ReturnLineName(int32_t A, int32_t B);

    // Set at start and whenever the reach queue has worked on transport tiles.
    bool IsNeedDrawLine = true;
    int32_t LastPreviewTileID = -1;
    std::string LastPreviewBlockType;
    // Station tile id -> the ids of the stations of its family it serves.
    std::map<int32_t, std::vector<int32_t>> PublicLine_Dic;
    std::map<int32_t, std::vector<int32_t>> PublicLine_Truck_Dic;
    std::vector<std::string> ExistLineName;
    std::vector<std::string> ExistLineName_Truck;

    const std::vector<Line>& Content() const { return content_; }
    const std::vector<Line>& TruckContent() const { return truck_; }
    const std::vector<Line>& TempContent() const { return temp_; }
    bool ContentShown() const { return contentShown_; }
    bool TruckContentShown() const { return truckShown_; }
    bool TempContentShown() const { return tempShown_; }

    // Both line sets made again from the stations' served links: every open station that is no
    // blueprint links to every other station of its family that it serves (CanReachTilesID_Origin);
    // a pair keeps one line, whichever way it was named, and a line no longer wanted goes.
    void RebuildLines(const state::MapData& map);
    // The contents shown for the data view on show (its variant key, "" for none), and the
    // preview lines of a station being placed on `preview` (null while none is), of its type.
    void ShowFor(std::string_view layer, const state::TileData* preview, std::string_view previewType,
                 const state::MapData& map);

    // The refresh: every 0.1 s once the game scene is built, the lines made again when needed
    // and the contents shown for the data view. The game starts it nowhere.
    engine::Routine Refresh(std::function<std::string()> layerShown,
                            std::function<const state::TileData*()> preview);

    void Draw(const engine::CameraView& view, engine::DrawList& out) override;

private:
    void Link(const state::MapData& map, bool freight, std::map<int32_t, std::vector<int32_t>>& links,
              std::vector<std::string>& wanted, std::vector<Line>& lines);
    engine::Vec2 At(int32_t id) const;

    game::GameContext& context_;
    const MapCells& cells_;
    std::vector<Line> content_;
    std::vector<Line> truck_;
    std::vector<Line> temp_;
    bool contentShown_ = false;
    bool truckShown_ = false;
    bool tempShown_ = false;
};

}  // namespace veltrane::view
