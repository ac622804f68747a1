#pragma once

#include "state/economy_records.h"
#include "state/game_data.h"
#include "state/system_data.h"

#include <optional>
#include <string>

namespace veltrane::windows {

// The trade widget's bars (TradeUIInfo): the exports or else the imports of a product against the
// larger of the city's largest trade amount and 5000.
struct TradeBars {
    // The small bar under the product's icon.
    bool exportShown = false;
    bool importShown = false;
    float iconBarWidth = 0;
    // The detail bar of the chosen product: 0 wide for exports without production or imports
    // without local demand.
    float detailBarWidth = 0;
};
inline constexpr float kTradeAmountFloor = 5000;
inline constexpr float kIconBarMaxWidth = 20;
inline constexpr float kIconBarHeight = 9.6f;
inline constexpr float kDetailBarHeight = 24;
TradeBars TradeBarsOf(const state::TradeData& trade, float TradeAmountMax, float detailFullWidth);

// The research item of the HUD: the head of the research queue and its progress in whole percent,
// or nothing while nothing is researched. A research whose days needed are 0 shows no progress.
struct ResearchItem {
    std::string name;
    std::string icon;
    std::optional<float> progress;
};
std::optional<ResearchItem> ResearchItemOf(const state::GameData& city, const state::SystemData& settings);
// The item's text: "{0:F0}%".
std::string ProgressText(float progress);

}  // namespace veltrane::windows
