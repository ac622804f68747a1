/*
 * Works out the figures of the trade and research widgets from the city's data, leaving the
 * drawing to others.
 */
#include "windows/hud_widgets_model.h"

#include "economy/research_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace veltrane::windows {

TradeBars TradeBarsOf(const state::TradeData& trade, float TradeAmountMax, float detailFullWidth) {
    TradeBars bars;
    // The floor keeps the divisor above 0 and small trade small: an export of 1000 with a largest
    // amount of 2000 is measured against 5000 and gets 4 of 20.
    const float max = std::max(TradeAmountMax, kTradeAmountFloor);
    if (trade.Export > 0) {
        bars.exportShown = true;
        bars.iconBarWidth = trade.Export / max * kIconBarMaxWidth;
        bars.detailBarWidth = trade.Production != 0 ? trade.Export / max * detailFullWidth : 0;
    } else if (trade.Import > 0) {
        bars.importShown = true;
        bars.iconBarWidth = trade.Import / max * kIconBarMaxWidth;
        bars.detailBarWidth = trade.LocalDemand != 0 ? trade.Import / max * detailFullWidth : 0;
    }
    return bars;
}

std::optional<ResearchItem> ResearchItemOf(const state::GameData& city, const state::SystemData& settings) {
    if (city.ResearchSequence->empty()) return std::nullopt;
    const state::ResearchData* research = economy::ResearchManager::FindResearchData(city, city.ResearchSequence->front().view());
    // A queued name without a matching record counts as no research.
    if (!research) return std::nullopt;
    ResearchItem item;
    item.name = std::string(research->Name.view());
    item.icon = std::string(research->Icon.view());
    const float needed = economy::ResearchManager::GetRealDaysNeed(research->DaysNeed, city, settings);
    // A fraction, not a percentage: 3 of 12 days give 0.25. Left unset, it stays distinct from a
    // progress of 0.
    if (needed > 0) item.progress = research->DaysGot / needed;
    return item;
}

std::string ProgressText(float progress) {
    char text[32];
    // Rounds to a whole number, so 0.456 reads "46%".
    std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(progress * 100));
    return text;
}

}  // namespace veltrane::windows
