#include "startup/rewarded_video.h"
#include "startup/store_login.h"

#include "economy/economy_city.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/engine_test_support.h"
#include "startup/scene_names.h"
#include "startup/title_scenes.h"
#include "economy/economy_services.h"
#include "game/game_context.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

// The id is 18 lower-case letters and digits and the token has 40 characters, the shapes that the
// settings check accepts.
const PlatformServiceSettings kStoreSettings{"abcdefghij01234567", std::string(40, 'A'), "123456789"};

// The callbacks capture this rig, so it must stay where it was built. The flow is declared last
// because it takes the store and records into the members above it. Log output shares the list
// with the player's messages and is told apart by its prefix.
struct LoginRig {
    TestStoreSdk store;
    std::vector<std::string> lines;
    std::vector<bool> button;
    int covers = 0;
    TapLoginFlow flow{store, kStoreSettings,
                      {[this](bool shown) { button.push_back(shown); }, [this] { ++covers; },
                       [this](const std::string& line) { lines.push_back(line); },
                       [this](const std::string& line) { lines.push_back("log: " + line); }}};
};

TEST(StoreLogin, APlayerWithAnAccountGoesToTheTitleOnceTheCheckSays500) {
    LoginRig rig;
    rig.store.account = StoreAccount{"u1"};
    rig.flow.Start();
    // The account is already known, so the login button is hidden and the check runs at once for
    // that account.
    EXPECT_EQ(rig.button, std::vector<bool>{false});
    EXPECT_EQ(rig.store.complianceChecks, std::vector<std::string>{"u1"});
    EXPECT_EQ(rig.covers, 1);
    EXPECT_TRUE(rig.flow.hasCheckedCompliance);
    // Start has already set the store up; a repeated call must not do it again.
    rig.flow.InitSDK();
    EXPECT_EQ(rig.store.inits, 1) << "set up once a run";
}

TEST(StoreLogin, ACancelledLoginKeepsTheButtonAndOnly500LetsThePlayerIn) {
    LoginRig rig;
    rig.flow.Start();
    EXPECT_EQ(rig.button, std::vector<bool>{true});
    rig.store.loginSucceeds = false;
    rig.flow.OnTapLoginButtonClick();
    EXPECT_EQ(rig.store.scopes, std::vector<std::string>{"public_profile"});
    // A failed login stops before the compliance check, because there is no account to check.
    EXPECT_TRUE(rig.store.complianceChecks.empty());
    EXPECT_EQ(rig.lines.back(), "log: 用户登录取消或错误");
    // The player closes the real-name window: logged out, still in the scene.
    rig.store.loginSucceeds = true;
    rig.store.complianceCode = 9002;
    rig.flow.OnTapLoginButtonClick();
    EXPECT_EQ(rig.store.logouts, 1);
    EXPECT_EQ(rig.covers, 0);
    // Other codes, known or not, must not open the title. The unknown 42 comes last so that its
    // log line is the one found at the end of the list.
    for (const int code : {1000, 1001, 1100, 1200, 42}) {
        rig.store.complianceCode = code;
        rig.flow.OnTapLoginButtonClick();
    }
    EXPECT_EQ(rig.covers, 0);
    EXPECT_EQ(rig.lines.back(), "log: 其他可选回调42");
    rig.store.complianceCode = 500;
    // The same flow can still succeed after all these refusals, and it opens the title once.
    rig.flow.OnTapLoginButtonClick();
    EXPECT_EQ(rig.covers, 1);
}

TEST(StoreLogin, WithoutTheStoresIdAndTokenInTheSettingsNothingIsAskedOfTheStore) {
    TestStoreSdk store;
    int covers = 0;
    std::vector<std::string> logs;
    // The id is too short and the token is empty, so the flow logs one line and leaves the store
    // untouched, without even setting it up.
    TapLoginFlow flow{store, {"SHORT", "", ""},
                      {[](bool) {}, [&covers] { ++covers; }, [](const std::string&) {},
                       [&logs](const std::string& line) { logs.push_back(line); }}};
    flow.Start();
    EXPECT_EQ(store.inits, 0);
    EXPECT_EQ(covers, 0);
    EXPECT_EQ(logs.size(), 1u);
    // Same letters and digits as the valid id, but in capitals: the case matters.
    EXPECT_FALSE(IsStoreClientId("ABCDEFGHIJ01234567"));
    EXPECT_TRUE(IsStoreClientToken(std::string(20, 'a') + std::string(20, '9')));
}

// Opens a small city with a fixed GDP and no money, so the amount paid can be read straight from
// Money. The alert hook captures this rig, so the rig must not be moved.
struct GrantRig {
    GrantRig() {
        city.mapData->TileDataListInit(0);
        economy::OpenCity(context, city, settings);
        context.Get<economy::EconomyServices>().hooks.alert = [this](std::string_view text) { alerts.emplace_back(text); };
        city.TotalGDP = 5e9f;
        city.Money = 0;
    }
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    state::GameData city;
    state::SystemData settings;
    std::vector<std::string> alerts;
    std::vector<std::string> lines;
};

TEST(MoneyGrantAds, AVideoAskedForBeforeItLoadedIsShownOnceLoadedAndAValidRewardPays) {
    GrantRig rig;
    TestRewardedVideoAds ads;
    MoneyGrantAds grant(rig.context, &ads, "123456789", [&rig](const std::string& line) { rig.lines.push_back(line); });
    // Building the grant already requests the first video, before a player asks for one.
    EXPECT_EQ(ads.loads, 1);
    EXPECT_EQ(ads.lastSlot.rewardName, "100万资金");
    EXPECT_TRUE(ads.lastSlot.vertical);
    EXPECT_EQ(ads.lastSlot.codeId, "123456789");
    // Nothing is loaded yet, so the request is remembered and no money is paid at this point.
    grant.ViewAd();
    EXPECT_EQ(rig.city.Money, 0);
    ads.Step();
    // The step completes the load, and the remembered request then shows the video and pays. With
    // the rig's GDP of 5e9 the payout is 1,050,000.
    EXPECT_EQ(rig.city.Money, 1050000);
    EXPECT_EQ(rig.alerts.size(), 1u);
    EXPECT_NE(std::find(rig.lines.begin(), rig.lines.end(), "用户完成观看，给予奖励"), rig.lines.end());
    // Closing loads the next video, reward or not.
    EXPECT_EQ(ads.loads, 3);
    // This step finishes loading the next video, so the ViewAd below shows it within the call,
    // with no further step.
    ads.Step();
    ads.rewardValid = false;
    grant.ViewAd();
    // An invalid reward leaves money and alerts as they were; only the log records that the video
    // wasn't completed.
    EXPECT_EQ(rig.city.Money, 1050000);
    EXPECT_EQ(rig.alerts.size(), 1u);
    EXPECT_NE(std::find(rig.lines.begin(), rig.lines.end(), "用户未完成观看，不给予奖励"), rig.lines.end());
}

TEST(MoneyGrantAds, ADesktopBuildLoadsNothingAndPaysNothing) {
    GrantRig rig;
    DesktopRewardedVideoAds ads;
    MoneyGrantAds grant(rig.context, &ads, "", [&rig](const std::string& line) { rig.lines.push_back(line); });
    grant.ViewAd();
    EXPECT_FALSE(grant.IsLoaded());
    EXPECT_EQ(rig.city.Money, 0);
    EXPECT_TRUE(rig.alerts.empty());
    // A null ad service is accepted: the constructor logs that the native ad object isn't
    // initialised and goes on.
    MoneyGrantAds none(rig.context, nullptr, "", [&rig](const std::string& line) { rig.lines.push_back(line); });
    EXPECT_EQ(rig.lines.back(), "广告原生对象未初始化");
}

TEST(StoreLogin, TheLoginScenesButtonLogsInAndThe500CheckOpensTheTitle) {
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    engine::Engine engine;
    engine.SetHosted(&context);
    TestStoreSdk store;
    // The store and the settings must be in the context before the scene loads, because the scene
    // is built from that context.
    context.Attach<StoreSdk>(store);
    context.Get<PlatformServiceSettings>() = kStoreSettings;
    engine.Scenes().Register(std::string(kTaptapScene), [&context](engine::Engine& e) { BuildTaptapScene(e, context); });
    // A stub takes the place of the title scene; its single object shows whether the scene was
    // opened.
    engine.Scenes().Register(std::string(kCoverScene), [](engine::Engine& e) { e.CreateObject("CoverShown"); });
    engine.Scenes().LoadNow(kTaptapScene);
    engine::testing::Frames(engine, 2);
    engine::Object* button = engine.Find("UICanvas/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveSelf()) << "no account yet: the login button";
    button->GetComponent<engine::ui::Button>()->Click();
    // The click leads through login and check to a scene change, which gets two frames to take
    // effect.
    engine::testing::Frames(engine, 2);
    EXPECT_EQ(store.complianceChecks, std::vector<std::string>{"test-union-id"});
    EXPECT_NE(engine.Find("CoverShown"), nullptr);
}

}  // namespace
}  // namespace veltrane::startup
