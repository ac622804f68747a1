/*
 * Checks how scenes are loaded, replaced, joined and unloaded, and how failed loads are reported.
 * Scenes are registered as builder functions under a name, and loading one runs its builder to
 * create the objects. Load and LoadAsync only ask for a change, which takes effect as a frame
 * ends, so the tests run a frame before looking at the result, while LoadNow acts at once.
 * Recorder components write their callbacks to a shared journal, which shows the order in which
 * the old scene goes and the new one comes.
 */
#include "engine_test_support.h"

#include "engine/scene.h"
#include "engine/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace veltrane::engine {
namespace {

using namespace testing;
using ::testing::ElementsAre;

// The builders hold the journal by reference and run at load time, so it must outlive the engine.
// Callers therefore declare the journal before the engine. First also makes a Keeper that survives
// loads, and Second nests its recorder under a root so that lookup by path can be tried.
void RegisterScenes(Engine& engine, Journal& journal) {
    engine.Scenes().Register("First", [&journal](Engine& e) {
        e.CreateObject("FirstRoot").AddComponent<Recorder>(journal, "First");
        Object& keeper = e.CreateObject("Keeper");
        keeper.AddComponent<Recorder>(journal, "Keeper");
        e.DontDestroyOnLoad(keeper);
    });
    engine.Scenes().Register("Second", [&journal](Engine& e) {
        Object& root = e.CreateObject("SecondRoot");
        e.CreateObject("Child", &root).AddComponent<Recorder>(journal, "Second");
    });
}

TEST(Scenes, LoadingReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    Journal journal;
    Engine engine;
    RegisterScenes(engine, journal);
    engine.Scenes().LoadNow("First");
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "First");
    ASSERT_NE(engine.Find("FirstRoot"), nullptr);
    // Runs the first frame now, so that the Start calls are over before the journal is cleared.
    Frames(engine);

    // Asked for from inside a frame: the old scene is still there until that frame ends.
    class Loader : public Component {
    public:
        explicit Loader(bool& stillThere) : stillThere_(&stillThere) {}
        void Update() override {
            Host().Scenes().Load("Second");
            *stillThere_ = Host().Find("FirstRoot") != nullptr;
        }

    private:
        bool* stillThere_;
    };
    bool stillThere = false;
    engine.Find("FirstRoot")->AddComponent<Loader>(stillThere);
    journal.Clear();
    Frames(engine);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Second");
    EXPECT_EQ(engine.Find("FirstRoot"), nullptr);
    EXPECT_NE(engine.Find("SecondRoot/Child"), nullptr);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    // The frame finishes its late updates first, then the old scene is torn down, and only then is
    // the new one built. Keeper gets no OnDisable or OnDestroy because it persists.
    EXPECT_THAT(journal.lines, ElementsAre("First.Update", "Keeper.Update", "First.LateUpdate", "Keeper.LateUpdate",
                                           "First.OnDisable", "First.OnDestroy", "Second.Awake",
                                           "Second.OnEnable"));
    journal.Clear();
    Frames(engine);
    // Start had to wait for the new scene's first full frame, where it comes before the updates.
    // Keeper is older than the new objects and updates ahead of them.
    EXPECT_THAT(journal.lines, ElementsAre("Second.Start", "Keeper.Update", "Second.Update", "Keeper.LateUpdate",
                                           "Second.LateUpdate"));
}

TEST(Scenes, AnAsynchronousLoadHeldBackStopsAtNineTenths) {
    Journal journal;
    Engine engine;
    RegisterScenes(engine, journal);
    engine.Scenes().LoadNow("First");
    SceneLoad load = engine.Scenes().LoadAsync("Second");
    load.SetAllowSceneActivation(false);
    EXPECT_EQ(load.Progress(), 0);
    std::vector<double> progress;
    for (int i = 0; i < 6; ++i) {
        Frames(engine);
        progress.push_back(load.Progress());
    }
    // Progress grows by 0.3 a frame, reaches 0.9 after the third and stays there while activation
    // is held back.
    EXPECT_THAT(progress, ElementsAre(0.3, 0.6, 0.9, 0.9, 0.9, 0.9));
    EXPECT_FALSE(load.IsDone());
    // As a double, 0.9f is slightly below 0.9, so a check written with the float constant passes
    // too.
    EXPECT_GE(load.Progress(), 0.9f);
    EXPECT_NE(engine.Find("FirstRoot"), nullptr);

    load.SetAllowSceneActivation(true);
    Frames(engine);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(load.Progress(), 1);
    EXPECT_EQ(engine.Find("FirstRoot"), nullptr);
    EXPECT_NE(engine.Find("SecondRoot"), nullptr);
}

// The loading scene's routine: activation allowed once the load has read to 0.9.
class LoadingScreen : public Component {
public:
    // An object dropped with the old scene would take its routine along, so it is made persistent
    // before the routine that awaits the load begins.
    void Awake() override {
        DontDestroyOnLoadSelf();
        StartRoutine(LoadGame());
    }
    std::int64_t activatedAt = 0;
    std::int64_t doneAt = 0;

private:
    void DontDestroyOnLoadSelf() { Host().DontDestroyOnLoad(Owner()); }
    Routine LoadGame() {
        SceneLoad load = Host().Scenes().LoadAsync("Second");
        load.SetAllowSceneActivation(false);
        for (;;) {
            // Routines run before the load advances within a frame: frame 3 still reads 0.6, and
            // 0.9 is first seen in frame 4. The scene is switched as that frame ends, and the
            // awaiting routine goes on in frame 5.
            if (load.Progress() >= 0.9f) {
                load.SetAllowSceneActivation(true);
                activatedAt = Host().Clock().FrameCount();
                break;
            }
            co_await NextFrame{};
        }
        co_await load;
        doneAt = Host().Clock().FrameCount();
    }
};

TEST(Scenes, ARoutineCanHoldAndThenAllowActivationAndAwaitTheLoad) {
    Journal journal;
    Engine engine;
    RegisterScenes(engine, journal);
    auto& screen = engine.CreateObject("Loading").AddComponent<LoadingScreen>();
    Frames(engine, 8);
    EXPECT_EQ(screen.activatedAt, 4);
    EXPECT_EQ(screen.doneAt, 5);
    EXPECT_NE(engine.Find("SecondRoot"), nullptr);
}

TEST(Scenes, AdditiveScenesJoinAndUnloadAlone) {
    Journal journal;
    Engine engine;
    RegisterScenes(engine, journal);
    engine.Scenes().LoadNow("First");
    engine.Scenes().LoadAdditive("Second");
    Frames(engine);
    EXPECT_NE(engine.Find("FirstRoot"), nullptr);
    EXPECT_NE(engine.Find("SecondRoot"), nullptr);
    // An additive load leaves the active scene's name as it was, although the objects of both
    // scenes can now be found.
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "First");
    engine.Scenes().Unload("Second");
    Frames(engine);
    EXPECT_NE(engine.Find("FirstRoot"), nullptr);
    EXPECT_EQ(engine.Find("SecondRoot"), nullptr);
}

// Two engines in one process log each to its own writer, and neither reaches the console's.
TEST(Scenes, EachEngineLogsToItsOwnWriter) {
    Engine first;
    Engine second;
    std::vector<std::string> firstLines;
    std::vector<std::string> secondLines;
    first.Log().SetSink([&](std::string_view line) { firstLines.emplace_back(line); });
    second.Log().SetSink([&](std::string_view line) { secondLines.emplace_back(line); });
    ::testing::internal::CaptureStderr();
    first.Scenes().Load("Nowhere");
    second.Scenes().Load("Elsewhere");
    second.Scenes().Load("Nowhere");
    // The capture began before the loads, so a line that went past the sinks to the console would
    // appear here.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(firstLines, std::vector<std::string>{"scene not loaded, no such scene: Nowhere"});
    EXPECT_EQ(secondLines, (std::vector<std::string>{"scene not loaded, no such scene: Elsewhere",
                                                     "scene not loaded, no such scene: Nowhere"}));
    // Without a writer of its own an engine writes to the console.
    first.Log().SetSink({});
    ::testing::internal::CaptureStderr();
    // With the sink emptied the line goes to stderr and ends in a newline, which the lines given
    // to a sink do not have.
    first.Scenes().Load("Nowhere");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "scene not loaded, no such scene: Nowhere\n");
}

TEST(Scenes, UnknownScenesAreRefusedNotReportedAsLoaded) {
    Engine engine;
    CapturedLog log(engine);
    engine.Scenes().Load("Nowhere");
    SceneLoad load = engine.Scenes().LoadAsync("Nowhere");
    Frames(engine);
    // A refused load counts as done as well as failed, so code waiting for the end does not wait
    // forever but has to ask Failed to learn the outcome.
    EXPECT_TRUE(load.IsDone());
    EXPECT_TRUE(load.Failed());
    EXPECT_EQ(load.Progress(), 0);
    EXPECT_TRUE(log.Contains("no such scene: Nowhere"));
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "");
}

}  // namespace
}  // namespace veltrane::engine
