/*
 * Runs a city-wide demolition spread over many frames. ConfirmDestoryAll stores the ticked keys
 * and puts the cursor TotalTileCount at 0; AdvanceRun then takes one DestoryAll step per call,
 * clearing tiles whose KeyOf matches a ticked key, and sets the cursor to -1 at the end of the
 * list. StartRefusal has to pass before the confirmation, since ConfirmDestoryAll checks neither
 * the keys nor a run already going.
 */
#include "construction/demolish_all.h"

#include "construction/refusals.h"
#include "construction/tile_exchange.h"
#include "construction/worksite.h"
#include "tables/big_build_static_data.h"

#include <algorithm>

namespace veltrane::construction {

std::vector<std::string_view> DemolishAll::TypeKeys() {
    std::vector<std::string_view> keys;
    // The catalogue itself: the command files' reader asks this with no city at hand.
    tables::BigBuildStaticData::ForEachRecord([&](const tables::TableRecord& record) {
        if (const std::string_view type = record.Text("Name"); type != "ResearchLab") keys.push_back(type);
    });
    return keys;
}

std::string DemolishAll::KeyOf(const state::TileData& tile) {
    if (tile.BlockType == "Res" || tile.BlockType == "Com" || tile.BlockType == "Office") return tile.BlockType_WithWealthLevel();
    return tile.BlockType.str();
}

// Recognises zone keys by rebuilding each wealth and base pair: "MidRes" equals "Mid" + "Res", so
// the Res records are walked and the tiles with WealthLevel "Mid" counted. An id with no tile, or
// a city without map data, adds nothing. Other keys fall through to the city's own record count.
int32_t DemolishAll::CountOf(const state::GameData& city, std::string_view key) {
    for (const std::string_view base : {"Res", "Com", "Office"}) {
        for (const std::string_view wealth : {"Low", "Mid", "High"}) {
            if (key != std::string(wealth) + std::string(base)) continue;
            int32_t count = 0;
            for (const int32_t id : city.GetBlockTypeRecordList(base)) {
                const state::Ref<state::TileData> tile = city.mapData ? city.mapData->ReturnTileByID(id) : nullptr;
                if (tile && tile->WealthLevel == wealth) ++count;
            }
            return count;
        }
    }
    return city.GetBlockTypeRecordCount_All(key);
}

void DemolishAll::TickAllWhenNone(DemolishAllRun& run) {
    if (!run.DestoryBlockTypeList.empty()) return;
    for (const std::string_view key : TypeKeys()) run.DestoryBlockTypeList.emplace_back(key);
}

std::optional<game::Refusal> DemolishAll::StartRefusal(const Worksite& site, std::span<const std::string> keys) {
    if (site.Running().demolishAll.IsDestorying()) return RefuseSilently("a demolish-all run is in progress");
    const std::vector<std::string_view> known = TypeKeys();
    for (const std::string& key : keys) {
        if (std::find(known.begin(), known.end(), key) == known.end()) return RefuseSilently(key + " is not listed");
    }
    return std::nullopt;
}

void DemolishAll::ConfirmDestoryAll(Worksite& site, std::span<const std::string> keys) {
    DemolishAllRun& run = site.Running().demolishAll;
    // With none given and none ticked the run walks the map and demolishes nothing.
    if (!keys.empty()) run.DestoryBlockTypeList.assign(keys.begin(), keys.end());
    run.TotalTileCount = 0;
    site.City().HaveRemovalAll = true;
}

void DemolishAll::DestoryAll(Worksite& site) {
    DemolishAllRun& run = site.Running().demolishAll;
    const std::vector<state::Ref<state::TileData>>& tiles = site.Map().TileDataList.Get();
    int32_t demolished = 0;
    // Null and unticked tiles do not count towards the limit, so one step may cross a long stretch
    // of the map.
    while (run.TotalTileCount >= 0 && static_cast<std::size_t>(run.TotalTileCount) < tiles.size()) {
        state::TileData* tile = tiles[static_cast<std::size_t>(run.TotalTileCount)].get();
        const auto& ticked = run.DestoryBlockTypeList;
        // A tile still under construction goes too: its crane stops with the content it built.
        if (tile && std::find(ticked.begin(), ticked.end(), KeyOf(*tile)) != ticked.end()) {
            TileExchange::ClearTile(site, *tile, true);
            ++demolished;
        }
        // Moves on before the limit is tested, so the next step starts behind the last cleared
        // tile.
        ++run.TotalTileCount;
        if (demolished >= DemolitionsPerStep) return;
    }
}

bool DemolishAll::AdvanceRun(Worksite& site) {
    DemolishAllRun& run = site.Running().demolishAll;
    if (!run.IsDestorying()) return false;
    DestoryAll(site);
    // Tested after the step, so the run ends in the same frame that reaches the end: with ten
    // matching tiles the cursor stands at 3, 6, 9 and then 10, and the fourth call returns false.
    if (static_cast<std::size_t>(run.TotalTileCount) >= site.Map().TileDataList.Get().size()) {
        run.TotalTileCount = -1;
        site.CloseAllWindows();
        return false;
    }
    return true;
}

}  // namespace veltrane::construction
