/*
 * Tests how UIManager chooses between the desktop and mobile roots, how clean mode and the time
 * machine hide the interface and bring it back, and how the mobile menu gives way to the save
 * window. RootsRig builds the objects that the manager works on and counts the calls to its hooks,
 * so a test can check both what is active and what was set off. The mobile menu test uses a plain
 * UiRig and follows the window stack instead.
 */
#include "ui_rig.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/window_ids.h"
#include "state/game_data.h"
#include "ui/ui_hooks.h"
#include "ui/ui_manager.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"

#include <gtest/gtest.h>

namespace veltrane::ui {
namespace {

using testing::UiRig;

// Members are initialised in the order of their declaration, after the base class has set up
// engine and scene. Since quick is a child of desktop, it has to stay below it.
struct RootsRig : UiRig {
    engine::Object& desktop = kit::Node(engine, *scene.canvas, "UIFatherNode");
    engine::Object& mobile = kit::Node(engine, *scene.canvas, "UIFatherNode_Mobile");
    engine::Object& clean = kit::Node(engine, *scene.canvas, "CleanModeFatherNode");
    engine::Object& quick = kit::Node(engine, desktop, "QuickPage");
    engine::Object& mask = kit::Node(engine, *scene.canvas, "TimeMachineMask");
    engine::Object& fade = kit::Fill(engine, *scene.canvas, "TransBg", {0, 0, 0, 0});
    engine::Object& progress = kit::Label(engine, *scene.canvas, "TransText", engine::ui::TextValue());
    int redraws = 0;
    int tutorialReturns = 0;
    UIManager* manager = nullptr;

    explicit RootsRig(bool isMobile = false) {
        // The platform switch and the hooks are set before the manager exists, so that it finds
        // them from its first moment.
        context.Get<game::PlatformSwitches>().IsMobile = isMobile;
        context.Get<UiHooks>().BlockManager.Update = [this] { ++redraws; };
        context.Get<UiHooks>().TutorialManager.Switch_CloseTimeMachine = [this] { ++tutorialReturns; };
        engine::Object& holder = engine.CreateObject("UIManager");
        // The holder stays inactive while the manager's references are filled in, so the manager
        // first becomes active with all of them set.
        holder.SetActive(false);
        manager = &holder.AddComponent<UIManager>();
        manager->UIFatherNode = desktop;
        manager->UIFatherNode_Mobile = mobile;
        manager->CleanModeFatherNode = clean;
        manager->QuickPage = quick;
        manager->TimeMachineMask = mask;
        manager->TransBg = fade;
        manager->TransText = progress;
        clean.SetActive(false);
        holder.SetActive(true);
        Frames();
    }
};

TEST(UiRoots, TheDesktopOrTheMobileRootAndTheMobileMargin) {
    RootsRig desktop;
    EXPECT_TRUE(desktop.desktop.ActiveSelf());
    EXPECT_FALSE(desktop.mobile.ActiveSelf());
    RootsRig mobile(true);
    EXPECT_FALSE(mobile.desktop.ActiveSelf());
    EXPECT_TRUE(mobile.mobile.ActiveSelf());
    game::SettingsOf(mobile.context).UIMargin = 30;
    // The new margin is announced by this flag; the mobile root is then inset by 30 from the left
    // and the top.
    mobile.context.Get<WindowStackState>().IsUIMarginChanged = true;
    mobile.Frames(2);
    const engine::Rect inset = mobile.mobile.GetComponent<engine::ui::RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(inset.x, 30);
    EXPECT_FLOAT_EQ(inset.y, 30);
}

TEST(CleanMode, HidesTheInterfaceAndTheTimeMachineReturnsIn125StepsAndAQuarterSecond) {
    RootsRig rig;
    // The argument true asks for the time machine and false for plain clean mode.
    // SimpleTileDataDict is still empty here, so the first call changes nothing.
    rig.manager->OpenCleanMode(true);
    EXPECT_TRUE(rig.desktop.ActiveSelf()) << "no snapshots: the time machine opens nothing";
    rig.manager->OpenCleanMode(false);
    EXPECT_FALSE(rig.desktop.ActiveSelf());
    EXPECT_TRUE(rig.clean.ActiveSelf());
    EXPECT_FALSE(rig.quick.ActiveSelf());
    EXPECT_EQ(rig.redraws, 1);
    rig.manager->CloseCleanMode();
    EXPECT_TRUE(rig.desktop.ActiveSelf());
    // Plain clean mode redraws the map twice, once when it opens and once when it closes. The
    // count then stays at 2 through the whole time machine part.
    EXPECT_EQ(rig.redraws, 2);

    (*game::CityOf(rig.context).SimpleTileDataDict)[1];
    // Indexing the dictionary above created an entry for key 1, and that one snapshot is enough
    // for the time machine to open.
    rig.manager->OpenCleanMode(true);
    EXPECT_TRUE(rig.clean.ActiveSelf());
    EXPECT_EQ(rig.redraws, 2) << "the time machine draws its own map";
    rig.manager->CloseCleanMode();
    // 125 steps of 0.005 s: at least a frame each, then a quarter of a second.
    for (int i = 0; i < 125; ++i) rig.Frames();
    // Closing the time machine takes time, unlike closing plain clean mode: the desktop root stays
    // hidden until the steps and the final wait are over.
    EXPECT_FALSE(rig.desktop.ActiveSelf());
    EXPECT_NE(rig.progress.GetComponent<engine::ui::Text>()->Shown().find("(99%)"), std::string::npos);
    rig.Frames(16);
    EXPECT_TRUE(rig.desktop.ActiveSelf());
    EXPECT_FALSE(rig.clean.ActiveSelf());
    EXPECT_FALSE(rig.fade.ActiveSelf());
    // Clean mode was closed twice, but only one call arrived: the tutorial is told about the time
    // machine's return alone.
    EXPECT_EQ(rig.tutorialReturns, 1);
    EXPECT_EQ(rig.redraws, 2);
}

// The mobile menu's Save and Load open the save window over it, in their modes, and hide the
// menu, which comes back when the save window closes; another window opened through the root's
// window operations closes the menu.
TEST(MobileMenu, SaveAndLoadOpenTheSaveWindowAndBackShowsTheMenuAgain) {
    UiRig rig;
    rig.AddWindow("SaveAndLoadWindow");
    rig.AddWindow("OtherWindow");
    std::vector<bool> modes;
    // Records the mode in which the save window is opened: false for saving, true for loading.
    rig.context.Get<UiHooks>().SaveAndLoadWindow.SetIsLoadGame = [&](bool load) { modes.push_back(load); };
    engine::Object& menu = BuildMobileMenuWindow(rig.engine, *rig.scene.windowRoot);
    auto* tools = rig.scene.windowRoot->GetComponent<WindowToolComponent>();
    ASSERT_NE(tools, nullptr);
    const std::string lines = "UICanvas/WindowFatherNode/MobileMenuWindow/Bg/Scroll View/Viewport/Content/";
    for (const char* line : {"SaveGame", "LoadGame"}) {
        tools->OpenWindowByAddWindowList(menu);
        rig.Frames(2);
        ASSERT_TRUE(menu.ActiveSelf()) << line;
        rig.Screenshot("mobile-menu");
        rig.Click(rig.CentreOf(lines + line + "/Image"));
        EXPECT_TRUE(WindowTool::IsOpen(rig.context, kit::kSaveAndLoadWindow)) << line;
        EXPECT_FALSE(menu.ActiveSelf()) << line;
        // Two steps back are needed: the first closes the save window and uncovers the menu, the
        // second closes the menu, so the next pass starts with neither open.
        WindowTool::backButtonStatic(rig.context, true, false);
        EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kSaveAndLoadWindow)) << line;
        EXPECT_TRUE(menu.ActiveSelf()) << line << ": still listed beneath the save window";
        WindowTool::backButtonStatic(rig.context, true, false);
        EXPECT_FALSE(menu.ActiveSelf()) << line;
    }
    EXPECT_EQ(modes, (std::vector<bool>{false, true}));
    tools->OpenWindowByAddWindowList(menu);
    ASSERT_TRUE(menu.ActiveSelf());
    tools->OpenWindowByAddWindowList(*WindowTool::FindWindow(rig.context, "OtherWindow"));
    EXPECT_FALSE(menu.ActiveSelf());
    // The stack holds a single window, so the menu was really closed and not just hidden beneath,
    // as it is under the save window.
    EXPECT_EQ(WindowTool::Stack(rig.context).size(), 1u);
}

}  // namespace
}  // namespace veltrane::ui
