/*
 * Runs the game scene, rests the pointer on the land price of the information page and compares
 * the tip with the text that the land price service makes for the same tile. The order matters:
 * the window needs frames before the value's screen rectangle is read, and the pointer needs
 * frames at rest before the tip is looked for.
 */
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localisation/language_data.h"
#include "map/land_price_tool.h"
#include "simulation/city_services.h"
#include "startup/game_scene_input.h"
#include "game_scene_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;

// Resting the pointer on the selected tile's land price shows what the price is made of.
TEST(LandPriceTip, TheInformationPagesPriceShowsItsPartsUnderThePointer) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    const state::TileData& hall = *(*run.City().mapData->TileDataList)[7];
    run.context.Get<startup::GameSceneInputHooks>().ShowGridWindow(hall);
    run.Frames(3);
    const std::string price = "UICanvas/WindowFatherNode/GridWindow/Main/InfoPage/Scroll View/Viewport/Content/地价/Value";
    engine::Object* value = run.engine.Find(price);
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(value->ActiveInHierarchy());
    const engine::Rect rect = value->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // 20 in from the left edge and half way down lies on the value as long as its rectangle is
    // wider than 20.
    run.Frame({engine::MouseMoveEvent{{rect.x + 20, rect.y + rect.height / 2}}});
    run.Frames(40);
    const engine::Object* tip = run.engine.Find("UICanvas/WindowFatherNode/TipsWindow");
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->ActiveInHierarchy());
    const std::string shown = tip->Find("Image/Text")->GetComponent<engine::ui::Text>()->Shown();
    localisation::LanguageData& texts = localisation::LanguageOf(run.context);
    // Compares only as many bytes as the translated heading has; the full text is compared next.
    EXPECT_EQ(shown.substr(0, texts.trans("地价组成").size()), texts.trans("地价组成")) << shown;
    EXPECT_EQ(shown, simulation::CityServices::Of(run.context).LandPrice().GeneraTipText(hall, texts.Current()));
}

}  // namespace
}  // namespace veltrane::windows
