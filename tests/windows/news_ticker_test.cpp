#include "game_scene_run.h"

#include "construction/news_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::windows {
namespace {

// News queued in the language of its day (a city grown headless in Chinese, or before the player
// switched) reads in the player's language; a text with its figures filled in reads as queued.
TEST(NewsTickerLanguage, AQueuedFirstBuildNewsReadsInThePlayersLanguage) {
    testing::GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    const std::string cityHall(construction::FirstBuildNewsKey("Gov"));
    const std::string street(construction::FirstBuildNewsKey("CommunityStreet"));
    const std::string filled = "Veltrane: 1000";
    *run.City().ListNewsReport = {state::Text(cityHall), state::Text(street), state::Text(filled)};
    for (const char* language : {"DE", "EN", "JP"}) {
        ui::SwitchLanguage(run.engine, run.context, language);
        const std::string news = localisation::LanguageOf(run.context).trans(cityHall);
        ASSERT_NE(news, cityHall) << language;
        EXPECT_EQ(localisation::LanguageOf(run.context).InCurrentLanguage(cityHall), news);
        EXPECT_EQ(localisation::LanguageOf(run.context).InCurrentLanguage(localisation::LanguageOf(run.context).trans(street)),
                  localisation::LanguageOf(run.context).trans(street));
    }
    testing::SceneProbe probe{run};
    const std::string text = "HUD/CityReportV2/Content/TextBg/TextBgMask/Text";
    run.Frames(40);
    ASSERT_TRUE(probe.Shown(text));
    EXPECT_EQ(probe.TextOf(text), localisation::LanguageOf(run.context).trans(cityHall));
    ui::SwitchLanguage(run.engine, run.context, "DE");
    probe.ClickOn("HUD/CityReportV2/Content/CloseButton");
    run.Frames(40);
    EXPECT_EQ(probe.TextOf(text), localisation::LanguageOf(run.context).trans(street));
    probe.ClickOn("HUD/CityReportV2/Content/CloseButton");
    run.Frames(40);
    EXPECT_EQ(probe.TextOf(text), filled);
}

}  // namespace
}  // namespace veltrane::windows
