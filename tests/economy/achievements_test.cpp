/*
 * Checks how achievements are loaded, measured, completed and announced. The list lives in the
 * settings: Init builds it from the catalogue, CheckComplete measures the city against it and
 * marks an entry, and the hooks then show the pop-up and save. The display's IsDisplaying flag is
 * the gate between passes: a completion leaves it set, and no further entry completes until it is
 * cleared, which the tests do by hand in place of the pop-up.
 */
#include "economy/achievements.h"

#include "economy_fixture.h"
#include "state/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

class Achievements : public ::testing::Test {
protected:
    void SetUp() override {
        AchieveManager::Init(f.settings, false);
        // Both hooks capture this, so what they record lives in the test object beside the
        // fixture.
        f.context.Get<EconomyServices>().hooks.showAchievement = [this](const state::AchieveData& a) {
            shown.push_back(a.Name.str());
        };
        f.context.Get<EconomyServices>().hooks.saveSettings = [this] { ++saves; };
    }
    void Check() {
        AchieveManager::CheckComplete(f.city, f.settings, f.context.Get<AchieveDisplay>(),
                                      f.context.Get<EconomyServices>());
    }

    EconomyFixture f;
    std::vector<std::string> shown;
    int saves = 0;
};

TEST_F(Achievements, TheListComesFromTheCatalogueWithOnlyTheSavedFlags) {
    ASSERT_EQ(f.settings.AchieveDataList->size(), 40u);
    auto saved = std::make_shared<state::AchieveData>();
    // The saved entry carries a wrong ValueNeed of 5 next to a true flag, which shows which of the
    // two survives; the second entry has a name the catalogue does not contain.
    saved->Name = "Population10W";
    saved->ValueNeed = 5;
    saved->IsComplete = true;
    auto gone = std::make_shared<state::AchieveData>();
    gone->Name = "Retired";
    f.settings.AchieveDataList = std::vector<state::Ref<state::AchieveData>>{saved, gone};
    AchieveManager::Init(f.settings, true);
    // The same call with false gave 40 entries in SetUp; with true the catalogue yields one fewer,
    // and the retired entry must not fill that gap.
    EXPECT_EQ(f.settings.AchieveDataList->size(), 39u);
    EXPECT_TRUE(AchieveManager::HaveComplete(f.settings, "Population10W"));
    // The need comes from the catalogue again (100000 and not 5), while the completed flag was
    // carried over by name.
    EXPECT_EQ(f.settings.AchieveDataList->front()->ValueNeed, 100000);
    EXPECT_FALSE(AchieveManager::HaveComplete(f.settings, "GlobalStage"));
    EXPECT_EQ(AchieveManager::CountComplete(f.settings), 1);
}

TEST_F(Achievements, OnePerPassInListOrderAndNoneWhileThePopUpShows) {
    // 350000 is enough for both population entries at once, so it is the one-per-pass rule that
    // spreads them over two passes.
    f.city.mapData->Population = 350000;
    Check();
    EXPECT_EQ(shown, std::vector<std::string>{"Population10W"});
    Check();
    EXPECT_EQ(shown.size(), 1u);  // the pop-up still shows
    f.context.Get<AchieveDisplay>().IsDisplaying = false;
    Check();
    f.context.Get<AchieveDisplay>().IsDisplaying = false;
    // A further pass with the gate open finds nothing new: completed entries are neither shown nor
    // saved again, which leaves two saves.
    Check();
    EXPECT_EQ(shown, (std::vector<std::string>{"Population10W", "Population30W"}));
    EXPECT_EQ(saves, 2);
}

TEST_F(Achievements, CompletionChangesOnlyItsFlagInTheSettingsFile) {
    const state::ByteBuffer before = state::EncodeSettings(f.settings);
    f.city.HaveRemovalAll = true;
    Check();
    const state::ByteBuffer after = state::EncodeSettings(f.settings);
    ASSERT_TRUE(AchieveManager::HaveComplete(f.settings, "RemovalLeader"));
    // The entries are held by pointer, so clearing the flag here edits the list inside the
    // settings, and encoding again must give the earlier bytes back.
    for (const auto& a : *f.settings.AchieveDataList) {
        if (a->Name == "RemovalLeader") a->IsComplete = false;
    }
    const state::ByteBuffer restored = state::EncodeSettings(f.settings);
    // Equal sizes come first because the comparisons below walk both buffers by the length of the
    // first.
    ASSERT_EQ(before.size(), after.size());
    EXPECT_TRUE(std::equal(before.data(), before.data() + before.size(), restored.data()));
    EXPECT_FALSE(std::equal(before.data(), before.data() + before.size(), after.data()));
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += before.data()[i] != after.data()[i];
    EXPECT_EQ(differing, 1u);  // false and true are one byte each
}

TEST_F(Achievements, MeasuresOfTheRunningCity) {
    struct Case {
        const char* name;
        std::function<void(state::GameData&, state::SystemData&)> setUp;
        float progress;
    };
    const Case cases[] = {
        {"CBDLandPrice1",
         [](state::GameData& c, state::SystemData&) {
             // Two separate ranges are made, one with a tile at 30000 and one at 45000; the
             // measure is the highest price across them, not a sum or the first range.
             c.mapData->ReturnTileByID(1)->LandPrice = 30000;
             c.mapData->ReturnTileByID(2)->LandPrice = 45000;
             c.GeneratedRangeList->emplace_back("CBD", std::vector<int32_t>{1});
             c.GeneratedRangeList->emplace_back("CBD", std::vector<int32_t>{2});
         },
         45000},
        {"AllOrNothing",
         [](state::GameData& c, state::SystemData&) {
             for (int i = 0; i < 3; ++i) (*c.LoanDataList)[static_cast<size_t>(i)]->IsLoan = true;
             // The negative balance counts as one more condition beside the three loans, 3 + 1 =
             // 4; the next case leaves it out and gets 3.
             c.Balance = -1;
         },
         4},
        {"AllOrNothing",
         [](state::GameData& c, state::SystemData&) {
             for (int i = 0; i < 3; ++i) (*c.LoanDataList)[static_cast<size_t>(i)]->IsLoan = true;
         },
         3},
        {"FirstBuildUniversity", [](state::GameData& c, state::SystemData&) { c.ChangeBlockTypeRecordDict("University", 4, true); }, 1},
        {"FirstBuildCityHall", [](state::GameData& c, state::SystemData&) { c.mapData->HaveGov = true; }, 1},
        {"Score2000",
         [](state::GameData& c, state::SystemData& s) {
             // The score of the map being played counts: 2500.7 is cut to 2500, and the higher
             // 9000 of another map is ignored.
             c.mapData->MapFileName = "Here";
             (*s.MapHighScoreDic)["Here"] = 2500.7f;
             (*s.MapHighScoreDic)["Elsewhere"] = 9000;
         },
         2500},
        {"NormalPassMap3", [](state::GameData&, state::SystemData& s) { (*s.NormalPassMapList)["A"] = 1; }, 1},
        {"GrandSlam",
         [](state::GameData& c, state::SystemData&) {
             // Two different towers are registered on two tiles, and each adds one.
             c.ChangeBlockTypeRecordDict("SpiralTower", 4, true);
             c.ChangeBlockTypeRecordDict("MonumentTower", 5, true);
         },
         2},
        {"Metropolitan", [](state::GameData& c, state::SystemData&) { c.NowCityLevel = 11; }, 11},
        {"GlobalStage", [](state::GameData&, state::SystemData&) {}, 0},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps loans, ranges and scores of one case out of the next.
        EconomyFixture fresh;
        c.setUp(fresh.city, fresh.settings);
        EXPECT_EQ(AchieveManager::GetProgress(c.name, fresh.city, fresh.settings), c.progress) << c.name;
    }
}

TEST_F(Achievements, EasyPassMapAnnouncesTheFasterSpeeds) {
    (*f.settings.EasyPassMapList)["A"] = 100;
    // Other entries may be due first and one pass completes one at most, so passes repeat until
    // this one is reached; the bound of 30 turns an entry that never completes into a failure and
    // not an endless loop.
    for (int pass = 0; pass < 30 && !AchieveManager::HaveComplete(f.settings, "EasyPassMap"); ++pass) {
        f.context.Get<AchieveDisplay>().IsDisplaying = false;
        Check();
    }
    EXPECT_TRUE(AchieveManager::HaveComplete(f.settings, "EasyPassMap"));
    // Exactly one alert is expected, so repeated passes must not announce the speeds again.
    EXPECT_EQ(f.alerts, std::vector<std::string>{"游戏最高5倍速已解锁"});
}

}  // namespace
}  // namespace veltrane::economy
