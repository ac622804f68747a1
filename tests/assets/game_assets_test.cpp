// Every sprite and sound the game asks for against what the build generated.

#include "test_paths.h"
#include "assets/asset_names.h"
#include "assets/atlas_index.h"
#include "game/file_io.h"
#include "tables/research_static_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace veltrane::assets {
namespace {

// Names allowed to use the marked fallback picture. Empty: every name has a drawing of its own.
const std::set<std::string> kExpectedFallbacks{};

// Reads a file below the assets folder, up to 64 MiB. A failed read gives an empty vector rather
// than a test failure, so callers check the size before they look at the content.
std::vector<std::uint8_t> ReadAsset(const std::string& path) {
    const game::FileBytes file = game::ReadWholeFile((testing::AssetsDir() / path).string(), 64u << 20);
    if (!file.error.empty()) return {};
    return {file.data.data(), file.data.data() + file.data.size()};
}

// An index that cannot be parsed fails the test here and is replaced by an empty one. Callers then
// find no sprites or pages in it, so they must check the result of Find before using it.
AtlasIndex LoadIndex() {
    const std::vector<std::uint8_t> bytes = ReadAsset(std::string(kAtlasIndexFile));
    AtlasIndexParse parsed = ParseAtlasIndex(bytes);
    EXPECT_TRUE(parsed.index) << parsed.error;
    return parsed.index ? std::move(*parsed.index) : AtlasIndex();
}

TEST(GameSpriteNames, NamesEverySpriteOnceWithItsFolder) {
    const std::vector<std::string> names = GameSpriteNames();
    const std::set<std::string> unique(names.begin(), names.end());
    // The set drops repeated names, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(unique.size(), names.size());
    for (const std::string& name : names) {
        const bool known = name.starts_with("Building/") || name.starts_with("Map/") || name.starts_with("Material/") ||
                           name.starts_with("Icon/BigMap/") || name.starts_with("Icon/MapEdit/") ||
                           name.starts_with("Icon/UI/") || name.starts_with("UI/") || name.starts_with("People/") ||
                           name.starts_with("Cover/") || name.starts_with("Achievement/");
        EXPECT_TRUE(known) << name;
    }
    // A sample of what the view, the construction tools and the windows ask for by name.
    for (const char* name :
         {"Building/Res1_1", "Building/2Res1_4", "Building/2Res2_3", "Building/2Com1_2", "Building/Office3_4",
          "Building/Man2_1", "Building/Gongdi", "Building/None", "Building/Gov0", "Building/Gov9", "Building/Gov",
          "Building/ResearchLab1", "Building/ResearchLab4", "Building/TradeCenter4", "Building/SeaOilWell",
          "Building/CarFatory", "Building/SpiralTower", "Building/UnlockBlock", "Building/UnlockBlock_1",
          "Building/Random_1", "Building/Man", "Map/Plain", "Map/Mountain6V2", "Map/MountainV2", "Map/Mountain",
          "Map/Seaside", "Map/None", "Map/Blank", "Map/BottomLevel0", "Map/BottomLevel3", "Map/WhiteMask",
          "Map/Range5", "Map/Tadiao", "Map/TadiaoFront", "Map/NetFront3", "Map/NetBack", "Material/DeepBrownLine",
          "Icon/BigMap/Gantanhao", "Icon/BigMap/Star", "Icon/BigMap/Tunnel", "Icon/BigMap/Jiaoyuju",
          "Icon/BigMap/Truck", "Icon/BigMap/ArrowDeepGreen", "Icon/BigMap/Cellphone", "Icon/UI/UpCircle",
          "Icon/UI/UpCircleGray", "Icon/UI/Refresh", "Icon/UI/Finger", "Icon/MapEdit/FillSelect", "UI/Level4Split", "People/Secretary",
          "Cover/LogoJP", "Achievement/Population10W", "Achievement/Population10WGray"}) {
        EXPECT_TRUE(unique.count(name)) << name;
    }
}

TEST(GameSpriteNames, EveryNameIsInTheAtlasAndOnlyTheExpectedOnesFallBack) {
    // A missing sprite does not stop the loop, so one run reports all of them. The fallbacks found
    // are printed even when the test passes.
    const AtlasIndex index = LoadIndex();
    std::set<std::string> fallbacks;
    for (const std::string& name : GameSpriteNames()) {
        const AtlasSprite* sprite = index.Find(name);
        EXPECT_NE(sprite, nullptr) << name << " is not in the atlas";
        if (sprite && sprite->fallback) fallbacks.insert(name);
    }
    std::string listed;
    for (const std::string& name : fallbacks) listed += "\n  " + name;
    std::cout << "sprites with the marked fallback: " << fallbacks.size() << listed << "\n";
    // The sets have to be equal in both directions: a new fallback fails, and so does a name still
    // listed as expected after it has got its own drawing.
    EXPECT_EQ(fallbacks, kExpectedFallbacks);
}

// A research project's line shows its building's picture, else an icon of its own: none is blank.
TEST(GameSpriteNames, EveryResearchProjectHasAPicture) {
    const std::vector<std::string> names = GameSpriteNames();
    const std::set<std::string> drawn(names.begin(), names.end());
    // Project data holds a bare icon name without a folder. It is tried under Building first and
    // then under the icon folders, and one match is enough.
    const auto pictured = [&drawn](std::string_view icon) {
        if (drawn.count("Building/" + std::string(icon))) return true;
        return std::any_of(kIconFolders.begin(), kIconFolders.end(),
                           [&](std::string_view folder) { return drawn.count(std::string(folder) + "/" + std::string(icon)) > 0; });
    };
    // The loop goes over the addresses of the two lists, so neither is copied.
    for (const auto* projects : {&tables::ResearchStaticData::OneTimeData(), &tables::ResearchStaticData::SuperProjectData()}) {
        for (const state::ResearchData& project : *projects) {
            EXPECT_TRUE(pictured(project.Icon.view())) << project.Name.view() << " " << project.Icon.view();
        }
    }
}

TEST(GameSpriteNames, AtlasPagesAreTheOnesTheIndexDescribes) {
    const AtlasIndex index = LoadIndex();
    ASSERT_FALSE(index.Pages().empty());
    for (const AtlasPage& page : index.Pages()) {
        const std::vector<std::uint8_t> png = ReadAsset(std::string(kSpriteFolder) + "/" + page.file);
        // The size is checked first because the comparison below reads four bytes from the start,
        // which an empty vector from a failed read does not have.
        ASSERT_GE(png.size(), 8u) << page.file;
        const std::vector<std::uint8_t> magic{0x89, 'P', 'N', 'G'};
        EXPECT_TRUE(std::equal(magic.begin(), magic.end(), png.begin())) << page.file;
        // Ties the index to the very file beside it: a page that was generated again without its
        // index no longer matches.
        EXPECT_TRUE(PageMatches(page, png)) << page.file;
        EXPECT_LE(page.width, 2048);
        EXPECT_LE(page.height, 2048);
    }
}

TEST(GameSpriteNames, MapSpritesStandOnTheirTile) {
    const AtlasIndex index = LoadIndex();
    // Ground pictures cover one tile (0.86 by 0.993 world units) around its centre.
    for (const char* name : {"Map/Plain", "Map/Sea", "Map/BottomLevel2", "Map/WhiteMask"}) {
        const AtlasSprite* s = index.Find(name);
        ASSERT_NE(s, nullptr) << name;
        // Pictures are a little larger than the tile. For example, 112 by 128 pixels at 128 pixels
        // a unit make 0.875 by 1.0 units, against a tile of 0.86 by 0.993.
        EXPECT_NEAR(s->width / s->pixelsPerUnit, 0.875, 0.02) << name;
        EXPECT_NEAR(s->height / s->pixelsPerUnit, 1.0, 0.02) << name;
        EXPECT_FLOAT_EQ(s->pivotX, 0.5f) << name;
        EXPECT_FLOAT_EQ(s->pivotY, 0.5f) << name;
    }
    // Density adds height: a zone's tower is taller than its small building, in every style.
    for (std::string_view prefix : kZoneStylePrefixes) {
        // The suffix _1 is the small building of a style and _4 the tower. The tower has to be
        // more than twice as tall: a small picture of 120 pixels needs a tower of at least 241.
        const AtlasSprite* low = index.Find("Building/" + std::string(prefix) + "_1");
        const AtlasSprite* high = index.Find("Building/" + std::string(prefix) + "_4");
        ASSERT_TRUE(low && high) << prefix;
        EXPECT_GT(high->height, low->height * 2) << prefix;
        // The lot's centre stands near the foot of the picture, where the tile's centre is.
        EXPECT_LT(low->pivotY, 0.5f) << prefix;
        // Zero would put the lot's centre on the picture's bottom edge, leaving nothing of the lot
        // in front of it.
        EXPECT_GT(low->pivotY, 0.0f) << prefix;
    }
}

// The tutorial's arrow at a plot stands taller than a tile's half (the map draws markers at 0.6 of
// their size): at the starting zoom, about 36 pixels a unit, a player sees it across the room,
// where a floating icon of the map is a dot of 8 pixels.
TEST(GameSpriteNames, TheTutorialsArrowIsLargerThanAFloatingIcon) {
    const AtlasIndex index = LoadIndex();
    const AtlasSprite* arrow = index.Find("Icon/BigMap/BigArrow");
    const AtlasSprite* star = index.Find("Icon/BigMap/Star");
    ASSERT_TRUE(arrow && star);
    // With the map's factor of 0.6, the arrow needs at least 1.5 units of its own height, since
    // 1.5 * 0.6 = 0.9. At 36 pixels a unit that is about 32 pixels on the screen, four times the 8
    // of a floating icon.
    EXPECT_GE(arrow->height / arrow->pixelsPerUnit * 0.6f, 0.9f);
    EXPECT_GE(arrow->height, star->height * 4);
}

// Reads the tab-separated report into rows keyed by their second column, the sound's file name.
// The first line holds the headings and is dropped. If the report cannot be opened the map is
// empty, and the test then says that the sound is not in it.
std::map<std::string, std::vector<std::string>> SoundReport() {
    std::map<std::string, std::vector<std::string>> rows;
    std::ifstream in(testing::AssetsDir() / "Audio/SoundReport.tsv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) fields.push_back(cell);
        // A blank line yields no cells and is skipped. If a file name occurs twice, the later row
        // replaces the earlier one.
        if (!fields.empty()) rows[fields[1]] = fields;
    }
    return rows;
}

// Compares the files on disk with figures measured beforehand: the sound itself is not decoded
// here, only its first four bytes are looked at. The length, peak, loudness, clipping and silence
// limits apply to the columns of the report.
TEST(GameSoundFiles, EverySoundIsAnOggFileThatPassedItsChecks) {
    const auto report = SoundReport();
    std::set<std::string> fallbacks;
    for (const std::string& file : GameSoundFiles()) {
        const std::vector<std::uint8_t> bytes = ReadAsset(file);
        ASSERT_GE(bytes.size(), 4u) << file << " is missing";
        const std::string magic = "OggS";
        EXPECT_TRUE(std::equal(magic.begin(), magic.end(), bytes.begin())) << file;
        const auto row = report.find(file);
        ASSERT_NE(row, report.end()) << file << " is not in the sound report";
        // A row has to have all nine columns before they are read by number below. An empty last
        // cell would not be counted, because splitting drops it.
        ASSERT_EQ(row->second.size(), 9u);
        const double seconds = std::stod(row->second[2]);
        const double peak = std::stod(row->second[3]);
        // The folder decides which limits apply. Music has to last 30 to 120 seconds and may start
        // up to half a second late, while an effect lasts 0.1 to 2.5 seconds and has to be heard
        // within 0.06, since it answers something the player has just done.
        const bool music = file.starts_with(std::string(kMusicFolder));
        EXPECT_GE(seconds, music ? 30.0 : 0.1) << file;
        EXPECT_LE(seconds, music ? 120.0 : 2.5) << file;
        EXPECT_LT(peak, 0.99) << file;
        EXPECT_GT(std::stod(row->second[4]), 0.003) << file << " is nearly silent";
        EXPECT_EQ(row->second[5], "0") << file << " clips";
        EXPECT_LE(std::stod(row->second[6]), music ? 0.5 : 0.06) << file << " starts late";
        EXPECT_LE(std::stod(row->second[7]), music ? 3.0 : 1.0) << file << " falls silent";
        if (row->second[8] == "fallback") fallbacks.insert(file);
    }
    // Unlike the sprites, sounds have no list of permitted fallbacks, so a single one fails the
    // test.
    EXPECT_TRUE(fallbacks.empty());
    // The number of effects is exact, so adding or removing a clip means changing it here too.
    // Music only has a lower bound, and further tracks can be added freely.
    EXPECT_EQ(kEffectClipNames.size(), 57u);
    EXPECT_GE(kMusicTrackNames.size(), 3u);
}

}  // namespace
}  // namespace veltrane::assets
