/*
 * Runs a game scene once per language and checks three sentences the economy composes: the refusal
 * of an early loan repayment, the notice of a subsidy and the notice of finished research. The
 * first two are read from the alert window after a few frames; the third is read from the city's
 * list of one-time events. Money, GDP and level are written straight into the city before the
 * steps that use them, so the order of those lines decides which sentence comes out.
 */
#include "game_scene_run.h"

#include "../economy/economy_fixture.h"
#include "economy/economy_commands.h"
#include "economy/gdp_manager.h"
#include "economy/research_manager.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "windows/loan_window.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::windows {
namespace {

constexpr const char* kLine1 = "WindowFatherNode/LoanWindow/Bg/Content/LoanLine_1/";
constexpr const char* kAlert = "WindowFatherNode/AlertWindow/MainText";

// What the economy composes in a running game reads in the player's language, with the figures
// in that language's short form, and follows a switch of the language at once.
TEST(EconomyTextsInGame, AlertsNoticesAndSentencesReadInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* refusal;
        const char* subsidy;
        const char* researched;
    };
    const Case cases[] = {
        {"SC", "资金不足，无法提前还款", "获得了补助资金105万", "地块交换的研究完成了"},
        {"EN", "Not enough funds to repay early", "Received a subsidy of 1.05M", "Research complete: Plot Swap."},
        {"DE", "Nicht genügend Geld für eine vorzeitige Rückzahlung.", "Fördermittel erhalten: 1.05M",
         "Forschung abgeschlossen: Grundstückstausch."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testing::GameSceneRun run;
        testing::SceneProbe probe{run};
        ASSERT_EQ(run.Build(), std::nullopt);
        // The language is changed after the build, when the scene's texts already exist, so the
        // sentences below must be looked up at the time they are composed.
        game::SettingsOf(run.context).Language = c.language;

        run.City().Money = 100000;
        OpenLoanWindow(run.context);
        run.Frames(1);
        probe.ClickOn(std::string(kLine1) + "LoanButton");
        // Set again so that the money at hand does not depend on the loan just taken, and the
        // repayment is refused.
        run.City().Money = 1999999;
        // The space before the closing quote is part of the node's name in the path.
        probe.ClickOn(std::string(kLine1) + "PrepaymentButton ");
        run.Frames(3);
        ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
        EXPECT_EQ(probe.TextOf(kAlert), c.refusal);
        probe.ClickOn("WindowFatherNode/AlertWindow/Bg/OKButton");
        run.Frames(3);

        run.City().TotalGDP = 5e9f;
        economy::MoneyGrantCommand grant;
        EXPECT_TRUE(game::RunCommand(run.context, grant).Succeeded());
        run.Frames(3);
        ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
        EXPECT_EQ(probe.TextOf(kAlert), c.subsidy);

        const economy::EconomyServices& services = run.context.Get<economy::EconomyServices>();
        economy::testing::OpenResearchLab(run.City(), 9);
        run.City().NowCityLevel = 11;
        run.City().Money = 1e9f;
        economy::StartResearchCommand start("ExChange");
        EXPECT_TRUE(game::RunCommand(run.context, start).Succeeded());
        // Sixty daily updates are run directly, without frames, and must be enough to finish the
        // project; its notice is then the last in the list.
        for (int day = 0; day < 60; ++day) economy::ResearchManager::Update(run.City(), game::SettingsOf(run.context), services);
        EXPECT_EQ(run.City().ListOneTimeEventData->back(), c.researched);
        probe.Screenshot(std::string("economy-texts-") + c.language);
    }
}

}  // namespace
}  // namespace veltrane::windows
