/*
 * Runs the whole host loop without a window: device events or a script go in, and clicks,
 * screenshots, errors and frame counts come out. The fixture loads a scene with a camera and a
 * clickable target, and FakeDevices feeds one batch of events per poll while a headless backend
 * does the drawing. RunScript covers the scripted runs; tests that need an Application or their
 * own options build the Host themselves. The last tests check how an Application ties itself to
 * its engine and lets go of it again.
 */
#include "engine/application.h"
#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/files.h"
#include "engine/host.h"
#include "engine/png.h"
#include "engine/pointer_events.h"
#include "engine/scene_manager.h"

#include "engine_test_support.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

namespace veltrane::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using veltrane::testing::ScratchFolder;

class ClickCounter : public Component {
public:
    explicit ClickCounter(int& clicks) : clicks_(&clicks) {}
    void OnPointerClick(const PointerEventData&) override { ++*clicks_; }

private:
    int* clicks_;
};

// The headless backend with device events handed in by the test, frame by frame.
class FakeDevices final : public Backend {
public:
    std::deque<std::vector<InputEvent>> frames;

    // Hands out one batch per call, so the position in the queue decides the frame in which the
    // events arrive. An empty batch makes a quiet frame, and once the queue has run out nothing is
    // added.
    void PollEvents(std::vector<InputEvent>& out) override {
        if (frames.empty()) return;
        out.insert(out.end(), frames.front().begin(), frames.front().end());
        frames.pop_front();
    }
    void Present(const DrawList& frame) override { inner_->Present(frame); }
    std::optional<Image> Capture() override { return inner_->Capture(); }
    Vec2i ScreenSize() const override { return inner_->ScreenSize(); }
    Vec2i DisplaySize() const override { return inner_->DisplaySize(); }
    void SetScreenSize(Vec2i size) override { inner_->SetScreenSize(size); }
    void SetFullScreen(bool on) override { inner_->SetFullScreen(on); }
    bool IsFullScreen() const override { return inner_->IsFullScreen(); }
    void SetCursor(const Image* cursor, Vec2i hotspot) override { inner_->SetCursor(cursor, hotspot); }
    std::string Clipboard() const override { return inner_->Clipboard(); }
    void SetClipboard(const std::string& text) override { inner_->SetClipboard(text); }
    // Opens nothing, but notes the address and reports success, so a test can tell which addresses
    // Application let through to the backend.
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    Audio& Sound() override { return inner_->Sound(); }
    bool HasWindow() const override { return false; }

    std::vector<std::string> opened;

private:
    std::unique_ptr<Backend> inner_ = CreateHeadlessBackend();
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder captures this because it hands clicks_ to the counter when the scene is
        // built.
        engine_.Scenes().Register("Clickable", [this](Engine& engine) {
            Object& camera = engine.CreateObject("Main Camera");
            camera.SetTag(std::string(Camera::kMainCameraTag));
            camera.AddComponent<Camera>();
            Object& target = engine.CreateObject("Target");
            target.SetLocalPosition({3, -2});
            target.AddComponent<BoxCollider2D>();
            target.AddComponent<ClickCounter>(clicks_);
        });
        // Loads the scene at once, so a test can look up Target before the first frame has run.
        engine_.Scenes().LoadNow("Clickable");
    }

    // Parses the text, runs it to its end and returns the host's error, or nullopt when the run
    // went well. The script is named test.txt, which is the name that error messages carry. The
    // frame count is copied to framesRun_ because the host lives only as long as this call.
    std::optional<std::string> RunScript(const std::string& text, HostOptions options = {}) {
        auto parsed = ParseScript(text, "test.txt");
        EXPECT_TRUE(parsed.script) << parsed.error;
        options.script = parsed.script;
        Host host(devices_, engine_, nullptr, std::move(options));
        auto error = host.Run();
        framesRun_ = host.FramesRun();
        return error;
    }

    Engine engine_;
    FakeDevices devices_;
    int clicks_ = 0;
    long framesRun_ = 0;
    ScratchFolder folder_;
};

TEST_F(HostTest, ScriptedClickOnANamedObjectReachesItsHandler) {
    EXPECT_EQ(RunScript("wait 1 frames\nclick @Target\nclick 0 0\nquit\n"), std::nullopt);
    // The click at 0 0 lands away from the target, so only the first one counts.
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(framesRun_, 6);
}

TEST_F(HostTest, ClickBesideTheObjectMissesIt) {
    auto centre = engine_.ScreenPositionOf(*engine_.Find("Target"));
    ASSERT_TRUE(centre.has_value());
    // Target's centre is the base for both clicks: 200 pixels to the side falls outside its
    // collider, 10 pixels off on both axes stays inside. A total of one then means that exactly
    // one of them hit.
    std::string beside = std::to_string(centre->x + 200) + " " + std::to_string(centre->y);
    std::string on = std::to_string(centre->x + 10) + " " + std::to_string(centre->y - 10);
    EXPECT_EQ(RunScript("click " + beside + "\nclick " + on + "\nquit\n"), std::nullopt);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(HostTest, MissingObjectStopsTheRunWithTheLine) {
    // The number after the file name is the script line, counted from 1. The two waited frames
    // have run by then, and the failing click adds none.
    EXPECT_EQ(RunScript("wait 2 frames\nclick @Nowhere\nquit\n"), "test.txt:2: no object 'Nowhere' on screen");
    EXPECT_EQ(framesRun_, 2);
}

TEST_F(HostTest, StopsAfterTheFrameCountWithTheFixedStep) {
    HostOptions options;
    options.frames = 30;
    options.step = 0.5;
    Host host(devices_, engine_, nullptr, options);
    EXPECT_EQ(host.Run(), std::nullopt);
    EXPECT_EQ(host.FramesRun(), 30);
    EXPECT_EQ(engine_.Clock().FrameCount(), 30);
    // 30 frames of 0.5 seconds make 15. Real time is the one to check here, since it takes long
    // steps whole while game time is limited to a third of a second per step.
    EXPECT_DOUBLE_EQ(engine_.Clock().RealTime(), 15.0);
}

TEST_F(HostTest, WritesScreenshotsOfTheScriptAndOfTheEnd) {
    HostOptions options;
    options.screenshot = folder_ / "last.png";
    std::string shot = (folder_ / "during.png").string();
    EXPECT_EQ(RunScript("screenshot \"" + shot + "\"\nwait 2 frames\nquit\n", options), std::nullopt);
    // Both files are read back and decoded, so a file that exists but holds no valid picture fails
    // too. The size is the default one because FakeDevices creates its inner backend without a
    // size.
    for (const char* name : {"during.png", "last.png"}) {
        auto bytes = ReadFileBytes(folder_ / name);
        ASSERT_TRUE(bytes.has_value()) << name;
        auto image = LoadPng(*bytes);
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(image->width, kDefaultScreenSize.x);
        EXPECT_EQ(image->height, kDefaultScreenSize.y);
    }
}

TEST_F(HostTest, ScreenshotThatCannotBeWrittenIsAnError) {
    // The folder does not exist, so the write must fail, and the message has to name the path.
    auto error = RunScript("screenshot /nonexistent-folder/shot.png\nquit\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, HasSubstr("/nonexistent-folder/shot.png"));
}

TEST_F(HostTest, DeviceEventsReachTheEngineAndTheApplication) {
    Application application(devices_, engine_, folder_.Path(), folder_.Path());
    std::vector<bool> pauses;
    application.AddPauseListener([&](bool paused) { pauses.push_back(paused); });
    // One inner list per frame. Focus is lost twice in a row, but listeners hear only changes, so
    // the pauses are true and then false.
    devices_.frames = {
        {FocusEvent{false}},
        {FocusEvent{false}, WindowResizeEvent{{800, 600}}},
        {FocusEvent{true}},
        {KeyEvent{Key::Space, true}},
        {QuitEvent{}},
    };
    HostOptions options;
    // Only an upper limit: the QuitEvent in the fifth batch ends the run, and if it were ignored
    // the count would be 100 instead of 5.
    options.frames = 100;
    Host host(devices_, engine_, &application, options);
    EXPECT_EQ(host.Run(), std::nullopt);
    EXPECT_EQ(host.FramesRun(), 5);
    EXPECT_THAT(pauses, ElementsAre(true, false));
    EXPECT_EQ(engine_.ScreenSize(), (Vec2i{800, 600}));
    EXPECT_TRUE(engine_.Input().GetKey(Key::Space));
}

TEST_F(HostTest, ApplicationOpensOnlyWebAddressesAndKeepsPreferences) {
    {
        // The inner scope matters: the application registers with the engine when it is built, and
        // its destructor clears that link and writes the preferences, which the checks after the
        // scope rely on.
        Application application(devices_, engine_, folder_.Path(), folder_.Path());
        EXPECT_EQ(engine_.App(), &application);
        EXPECT_TRUE(application.OpenUrl("https://store.example/veltrane"));
        EXPECT_FALSE(application.OpenUrl("file:///etc/passwd"));
        EXPECT_FALSE(application.OpenUrl("/usr/bin/xterm"));
        application.Prefs().SetInt("PrivacyAgreed", 1);
        application.Quit();
        EXPECT_TRUE(engine_.QuitRequested());
    }
    EXPECT_EQ(engine_.App(), nullptr);
    // The file address and the bare path were refused before they reached the backend, as it saw
    // only the web address.
    EXPECT_THAT(devices_.opened, ElementsAre("https://store.example/veltrane"));
    // Changes not yet saved are written when the run ends.
    EXPECT_EQ(Preferences(folder_ / "Preferences.json").GetInt("PrivacyAgreed"), 1);
}

TEST_F(HostTest, EachEngineReachesOnlyItsOwnApplication) {
    Engine other;
    auto otherDevices = CreateHeadlessBackend({320, 200});
    Application mine(devices_, engine_, folder_.Path(), folder_.Path());
    EXPECT_EQ(other.App(), nullptr);
    {
        // Built while mine is still alive, to show that the link belongs to the engine and is not
        // shared: neither application replaces the other, and the end of this one clears only its
        // own engine's pointer.
        Application theirs(*otherDevices, other, folder_ / "other", folder_.Path());
        EXPECT_EQ(engine_.App(), &mine);
        EXPECT_EQ(other.App(), &theirs);
        EXPECT_EQ(other.App()->ScreenSize(), (Vec2i{320, 200}));
        theirs.Quit();
    }
    EXPECT_EQ(other.App(), nullptr);
    EXPECT_EQ(engine_.App(), &mine);
    // The quit request is kept by the engine, so it outlasts the application that made it.
    EXPECT_TRUE(other.QuitRequested());
    EXPECT_FALSE(engine_.QuitRequested());
}

}  // namespace
}  // namespace veltrane::engine
