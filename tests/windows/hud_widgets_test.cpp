/*
 * Checks the display figures behind two HUD widgets, the trade bars and the research item, by
 * handing plain state structs to the model functions, so that no window or frame is needed.
 */
#include "windows/hud_widgets_model.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

TEST(TradeWidget, BarsAgainstTheLargerOfTheLargestTradeAndTheFloor) {
    // The last two widths in a row are worked for a 20 wide icon bar and the 80 wide detail bar
    // passed below: an import of 2500 against the floor of 5000 gives 10 and 40.
    struct Case {
        float exported, imported, production, localDemand, tradeAmountMax;
        bool exportShown, importShown;
        float iconWidth, detailWidth;
    };
    const Case cases[] = {
        // Below the floor: 500 / 5000 x 20, not 500 / 1000 x 20.
        {500, 0, 100, 0, 1000, true, false, 2, 8},
        {500, 0, 100, 0, 10000, true, false, 1, 4},
        // Exports without production: the text stays, the detail bar is empty.
        {500, 0, 0, 0, 1000, true, false, 2, 0},
        {0, 2500, 0, 10, 1000, false, true, 10, 40},
        {0, 2500, 0, 0, 1000, false, true, 10, 0},
        {0, 0, 0, 0, 1000, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        state::TradeData trade;
        trade.Export = c.exported;
        trade.Import = c.imported;
        trade.Production = c.production;
        trade.LocalDemand = c.localDemand;
        const TradeBars bars = TradeBarsOf(trade, c.tradeAmountMax, 80);
        EXPECT_EQ(bars.exportShown, c.exportShown);
        EXPECT_EQ(bars.importShown, c.importShown);
        EXPECT_FLOAT_EQ(bars.iconBarWidth, c.iconWidth);
        EXPECT_FLOAT_EQ(bars.detailBarWidth, c.detailWidth);
    }
}

TEST(ResearchItem, NothingQueuedShowsNothing) {
    state::GameData city;
    state::SystemData settings;
    EXPECT_FALSE(ResearchItemOf(city, settings));
    // 45.6 percent comes out as 46, so the fraction is not simply cut off.
    EXPECT_EQ(ProgressText(0.456f), "46%");
    EXPECT_EQ(ProgressText(0), "0%");
}

}  // namespace
}  // namespace veltrane::windows
