/*
 * Picks the text for a build panel from the city and tile state. PlanningWarning compares a type's
 * required land price with the tile's. TileText gives a task priority over everything else;
 * without one, it tries the other notes from weakest to strongest, each replacing the one before.
 * Hints are Chinese source texts that serve as translation keys, so they are completed before
 * being passed to Worksite::T, while placeholders are filled after it.
 */
#include "construction/build_info_panel.h"

#include "construction/construction_texts.h"
#include "construction/task_manager.h"
#include "construction/worksite.h"
#include "localisation/text_context.h"
#include "localisation/text_markup.h"
#include "tables/area_land_price_static_data.h"

namespace veltrane::construction {
namespace {

// The hint's key for the tile's wealth: the low-wealth text with 低 as 中 or 高.
std::string ForWealth(std::string key, std::string_view wealth) {
    // The replacement has to come before translation, because each wealth level has its own key.
    // For "Mid", every 低财富 in the text becomes 中财富.
    if (wealth == "Mid") return localisation::ReplaceAll(std::move(key), "低", "中");
    if (wealth == "High") return localisation::ReplaceAll(std::move(key), "低", "高");
    return key;
}

// Why a zone does not grow, or nothing.
std::optional<std::string> GrowthHint(const state::GameData& city, const state::TileData& tile) {
    const std::string_view wealth = tile.WealthLevel.view();
    // With any other wealth value, homes and shops get no hint; the factory case below does not
    // look at wealth.
    const bool knownWealth = wealth == "Low" || wealth == "Mid" || wealth == "High";
    if (tile.BlockType == "Res" && knownWealth && tile.PopulationStatic == 0) {
        // Zero means the city as a whole has no demand at this wealth level, while a positive
        // value means demand exists but this tile cannot draw on it. A negative value gives no
        // hint. The shop and factory cases split the same way.
        const float room = wealth == "Low" ? city.LowPopAttr : wealth == "Mid" ? city.MidPopAttr : city.HighPopAttr;
        if (room == 0) return ForWealth("城市没有低财富人口需求了，请增加低财富工作。", wealth);
        if (room > 0) return ForWealth("通勤范围内没有可用的低财富工作，人们不愿意住到这里来。", wealth);
    }
    if (tile.BlockType == "Com" && knownWealth && tile.LocalCom == 0) {
        const float demand = wealth == "Low" ? city.LowComDemand : wealth == "Mid" ? city.MidComDemand : city.HighComDemand;
        if (demand > 0) return ForWealth("附近低财富住宅区的商业需求不足，商家不愿意入驻。", wealth);
        if (demand == 0) return ForWealth("城市目前没有新的低财富商业需求，请提升低财富人口产生需求。", wealth);
    }
    if (tile.BlockType == "Man" && tile.LocalGood == 0) {
        if (city.TotalGoodsDemandUnMet > 0) return std::string("可达范围内没有商品需求，人们不愿意来这里办厂。");
        if (city.TotalGoodsDemandUnMet == 0) return std::string("城市目前没有商品需求，请建造商业区产生商品需求。");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BuildInfoPanel::PlanningWarning(const Worksite& site, const state::TileData& tile,
                                                           std::string_view type) {
    const float need = site.OriginBlockTypeToLandPrice(type, 1);
    if (need <= tile.LandPrice) return std::nullopt;
    // The template is translated first and filled second, so each language can place the type and
    // the price where it needs them.
    std::string text = localisation::ReplaceAll(site.T(texts::kLandPriceTooLow), "{BlockType}", site.T(type));
    return localisation::ReplaceAll(std::move(text), "{LandPrice}", site.ShortNum(need, 0));
}

std::optional<BuildInfoPanel::TileNote> BuildInfoPanel::TileText(const Worksite& site, const state::TileData& tile) {
    const state::GameData& city = site.City();
    const state::TaskData* shown = nullptr;
    for (const state::Ref<state::TaskData>& task : city.TaskDataList.Get()) {
        // There is no break, so the last matching task in the list is shown when a tile has
        // several. Empty references are skipped.
        if (task && task->TileID == tile.ID) shown = task.get();
    }
    if (shown) {
        // The days left are the end date minus the city's date: ending on 12 with the date at 10
        // leaves 2. Returning here means a tile with a task shows no hint.
        return TileNote{TaskManager::GetTaskText(site, *shown, false), true, !shown->IsReminder, shown->EndDate - city.Date, false};
    }
    // From here the order is the ranking: a growth hint replaces the waiting note, and a land
    // price below the floor replaces both.
    std::optional<TileNote> note;
    if (city.WaitForCheckCanReachTileID_Hash.Get().contains(tile.ID)) {
        note = TileNote{site.T("正在等待重新计算可抵达地块......"), false, false, 0, true};
    }
    if (const std::optional<std::string> hint = GrowthHint(city, tile)) note = TileNote{site.T(*hint), false, false, 0, false};
    // Builds the table key for density 1, such as "ResLow1". A key without an entry gives a floor
    // of 0, which skips the price note.
    const std::string key = tile.BlockType.str() + tile.WealthLevel.str() + "1";
    const float floor = tables::AreaLandPriceStaticData::Find(key).value_or(0.0f);
    // Strictly below: a price equal to the floor gives no note, as in PlanningWarning.
    if (floor > 0 && tile.LandPrice < floor) {
        std::string text = localisation::ReplaceAll(site.T("当前地价低于{Value}，无法建设{TypeName}"), "{Value}",
                                                    localisation::FigureText(floor));
        text = localisation::ReplaceAll(std::move(text), "{TypeName}", site.T(tile.BlockType_WithWealthLevel()));
        note = TileNote{std::move(text), false, false, 0, false};
    }
    return note;
}

}  // namespace veltrane::construction
