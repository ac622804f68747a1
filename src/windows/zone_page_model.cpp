/*
 * Turns a built tile into the ready-to-show texts and flags of its zone page. The tile's type
 * decides the path: a zone gets its levels, progress, limit and raise price, another building only
 * its name, cost and removal flag. Nothing here changes the tile.
 */
#include "windows/zone_page_model.h"

#include "construction/city_hall.h"
#include "construction/construction_texts.h"
#include "construction/tile_moves.h"
#include "tables/block_static_data.h"

namespace veltrane::windows {

using construction::ZonePage;
using tables::BlockStaticData;

ZonePageView ZonePageOf(const construction::Worksite& site, const state::TileData& tile) {
    const std::string_view type = tile.BlockType.view();
    ZonePageView view;
    view.name = site.T(type);
    view.zone = BlockStaticData::IsFuncArea(type);
    if (view.zone) {
        view.level = ZonePage::BlockLevelToCNStr(site, tile.NowLevel);
        view.levelMax = ZonePage::BlockLevelToCNStr(site, tile.MaxLevel);
        view.progress = BlockStaticData::BlockProgressString(tile, site.Texts());
        view.limit = site.ShortNum(tile.BlockLimit, 0) + "/" + site.ShortNum(BlockStaticData::BlockLimitValue(tile, 0), 0);
        view.remove = true;
        view.autoLevelUp = tile.IsAutoWealthUp;
        const std::optional<game::Refusal> refusal = construction::DensityRaise::RaiseRefusal(site, tile.ID);
        // Only the not-upgradable refusal leaves the price empty. A raise refused for another
        // reason still shows what it would charge.
        if (!refusal || refusal->alertKey != construction::texts::kNotUpgradable) {
            view.raisePrice = site.ShortNum(construction::DensityRaise::InvestPrice(site, tile), 0);
        }
    } else {
        // The one type that cannot be removed is "Gov"; zones always can.
        view.remove = type != "Gov";
    }
    const ZonePage::Cost cost = ZonePage::CostOf(type);
    // A cost line that is neither Hidden nor Shown leaves view.cost without a value.
    if (cost.line == ZonePage::CostLine::Hidden) view.cost = "";
    if (cost.line == ZonePage::CostLine::Shown) view.cost = site.ShortNum(cost.value, 0);
    return view;
}

}  // namespace veltrane::windows
