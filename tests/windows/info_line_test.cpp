/*
 * Checks the ring and the level bar that the grid window's information page draws on its density
 * lines. The fixture places a city hall and a zone; each test then writes figures into the zone's
 * tile, shows the window for it and runs frames before reading the canvas. A line's key is part of
 * its node path.
 */
#include "construction/tile_commands.h"
#include "engine/ui/graphic.h"
#include "game_windows_rig.h"
#include "kit/palette.h"
#include "windows/grid_window_class.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

const std::string kLines = "WindowFatherNode/GridWindow/Main/InfoPage/Scroll View/Viewport/Content/";

// The leading :: picks gtest's namespace, because plain testing names the game's own one here.
class InfoLines : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    InfoLines() {
        EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
        EXPECT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    }
    const engine::ui::Image& Ring() { return *canvas->Find(kLines + "最大密度/NumRing/Image")->GetComponent<engine::ui::Image>(); }
};

// The happiness ring of the maximum density: shown at 0 too, filled and coloured by the figure.
TEST_F(InfoLines, TheHappinessRingFollowsTheFigure) {
    struct Case {
        float happiness;
        float fill;
        engine::Color colour;
    };
    // The fill is the figure over 100, so 30 gives 0.3, except that 0 is raised to 0.01.
    const std::vector<Case> cases{{0, 0.01f, {1, 0, 0, 1}},
                                  {30, 0.3f, kit::ColorData::Orange},
                                  {80, 0.8f, {0, 1, 0, 1}},
                                  {100, 1, kit::ColorData::DarkGreen}};
    for (const Case& c : cases) {
        f.At(3, 1).Happiness = c.happiness;
        windows.gridWindow->ShowFor(f.Id(3, 1));
        engine::testing::Frames(engine, 15);
        ASSERT_TRUE(Shown(kLines + "最大密度/NumRing")) << c.happiness;
        EXPECT_FLOAT_EQ(Ring().FillAmount(), c.fill) << c.happiness;
        EXPECT_EQ(Ring().GetColor(), c.colour) << c.happiness;
        EXPECT_EQ(TextOf(kLines + "最大密度/NumRing/Num"), std::to_string(static_cast<int>(c.happiness)));
    }
    // No other line has a ring without a figure.
    EXPECT_FALSE(Shown(kLines + "地价/NumRing"));
}

TEST_F(InfoLines, TheCurrentDensityCarriesItsLevelBar) {
    f.At(3, 1).NowLevel = 3;
    f.At(3, 1).MaxLevel = 3;
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 15);
    const engine::Object* bar = canvas->Find(kLines + "当前密度/DenssityProgressBar/ValueBar");
    ASSERT_TRUE(bar);
    // Both levels are 3 and the fill is 0.75, so the bar cannot be NowLevel over MaxLevel, which
    // would fill it completely.
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::ui::Image>()->FillAmount(), 0.75f);
    EXPECT_EQ(canvas->Find(kLines + "地价/DenssityProgressBar"), nullptr);
}

}  // namespace
}  // namespace veltrane::windows
