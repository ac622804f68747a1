#include "game_windows_rig.h"

#include "construction/tile_commands.h"
#include "windows/grid_window_class.h"
#include "tables/big_build_static_data.h"
#include "ui/game_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// The smallest letters one reads on a 1280x720 screen, in screen pixels.
constexpr int kReadablePixels = 12;

// Every shown text below `node` drawn smaller than the readable size, as "path: size px".
void CollectSmall(engine::Object& node, const std::string& path, std::vector<std::string>& small, int& drawn) {
    if (!node.ActiveInHierarchy()) return;
    // A text not drawn (transparent, say) is not read either.
    if (const auto* text = node.GetComponent<engine::ui::Text>(); text && !text->Shown().empty() && text->DrawnPixelSize() > 0) {
        ++drawn;
        if (text->DrawnPixelSize() < kReadablePixels) {
            small.push_back(path + " \"" + text->Shown() + "\": " + std::to_string(text->DrawnPixelSize()) + " px");
        }
    }
    for (engine::Object* child : node.Children()) CollectSmall(*child, path + "/" + child->Name(), small, drawn);
}

class ReadableText : public ::testing::TestWithParam<const char*>, protected testing::GameWindowsRig {
protected:
    ReadableText() : GameWindowsRig({1280, 720}) {}

    std::vector<std::string> SmallTexts() {
        engine::testing::Frames(engine, 1);
        // The sizes are those of a drawn frame.
        engine.BuildDrawList();
        std::vector<std::string> small;
        int drawn = 0;
        for (const char* root : {"HUD", "WindowFatherNode/GridWindow"}) {
            if (engine::Object* node = canvas->Find(root)) CollectSmall(*node, root, small, drawn);
        }
        EXPECT_GT(drawn, 20) << "the HUD and the build page show their texts";
        return small;
    }
};

TEST_P(ReadableText, NoLabelOfTheHudOrTheBuildPageShrinksBelowTheReadableSize) {
    ui::InstallGameTexts(engine, f.context);
    ui::SwitchLanguage(engine, f.context, GetParam());
    // The longest money figure a city shows: millions with a month's loss of millions.
    f.City().Money = -123456789;
    f.City().Balance = -12345678;
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(3, 1))), "");
    windows.gridWindow->ShowFor(f.Id(4, 1));
    engine::testing::Frames(engine, 1);
    ASSERT_EQ(windows.gridWindow->CurrentPage(), TilePage::Build);
    EXPECT_EQ(SmallTexts(), std::vector<std::string>{}) << "the build page as it opens";
    for (const tables::TableCategory& category : tables::BigBuildStaticData::AllData()) {
        const std::string name(category.name);
        ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/MenuList/" + name);
        EXPECT_EQ(SmallTexts(), std::vector<std::string>{}) << name;
    }
}

TEST_P(ReadableText, NoLineOfABuiltTilesInformationPageShrinksBelowTheReadableSize) {
    ui::InstallGameTexts(engine, f.context);
    ui::SwitchLanguage(engine, f.context, GetParam());
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(3, 1))), "");
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(5, 1), "LowRes")), "");
    f.At(5, 1).Happiness = 17;
    // The city hall's page has the longest keys ("Schutz der Bürgermeister-Wertung"), a zone's the
    // happiness ring with its figure.
    for (const int32_t x : {3, 5}) {
        windows.gridWindow->ShowFor(f.Id(x, 1));
        engine::testing::Frames(engine, 15);
        ASSERT_EQ(windows.gridWindow->CurrentPage(), TilePage::Info);
        EXPECT_EQ(SmallTexts(), std::vector<std::string>{}) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ReadableText, ::testing::Values("SC", "TC", "EN", "DE", "JP"));

}  // namespace
}  // namespace veltrane::windows
