/*
 * Pins down when the engine calls a component's hooks, by letting recorders write each call into a
 * journal and comparing the lines. Adding a component or showing its object can wake it at once,
 * while Start, Update, LateUpdate and routines need a frame to run. The tests clear the journal
 * between frames to look at one frame alone. They also cover components that are stopped, created,
 * hidden or that throw in the middle of a frame. The journal is declared before the engine,
 * because the engine's destructor still makes recorders write to it.
 */
#include "engine_test_support.h"

#include "engine/scene_manager.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>

namespace veltrane::engine {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs its routines and end-of-frame step besides the hooks, to see the whole frame order.
class FrameOrder : public Recorder {
public:
    using Recorder::Recorder;
    void Start() override {
        Recorder::Start();
        // A routine runs up to its first co_await and then waits, so the line "routine" first
        // appears in the frame after Start.
        StartRoutine(EachFrame());
    }
    void Update() override {
        Recorder::Update();
        // Each Update starts a new routine that logs once, which gives one endOfFrame line per
        // frame.
        StartRoutine(AtEndOfFrame());
    }
    Routine EachFrame() {
        // The loop has no exit; the routine stops being resumed when its component is destroyed,
        // as A's is below.
        for (;;) {
            co_await NextFrame{};
            Log("routine");
        }
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame{};
        Log("endOfFrame");
    }
};

TEST(Lifecycle, HooksRunInTheDocumentedOrderWithinAFrame) {
    Journal journal;
    Engine engine;
    Object& a = engine.CreateObject("A");
    a.AddComponent<FrameOrder>(journal, "A");
    Object& b = engine.CreateObject("B");
    b.AddComponent<FrameOrder>(journal, "B");
    EXPECT_THAT(journal.lines, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));

    journal.Clear();
    Frames(engine);
    // The engine finishes one phase for all components before the next begins, so B starts before
    // A updates. No routine line is due yet.
    EXPECT_THAT(journal.lines, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                           "B.LateUpdate", "A.endOfFrame", "B.endOfFrame"));

    journal.Clear();
    // Destroyed between frames, A takes no further part: it gets no Update and no routine step,
    // and its last two hooks come at the very end of the frame.
    engine.Destroy(a);
    Frames(engine);
    EXPECT_THAT(journal.lines, ElementsAre("B.Update", "B.routine", "B.LateUpdate", "B.endOfFrame",
                                           "A.OnDisable", "A.OnDestroy"));
}

// Disables or destroys its victim from its second Update.
class Saboteur : public Component {
public:
    enum class Act { Disable, Deactivate, Destroy, DestroyComponent };
    explicit Saboteur(Act act) : act_(act) {}
    // The victim is created after its saboteur, so it cannot go into the constructor. It has to be
    // set before the second Update, which uses the pointer unchecked.
    void Aim(Component& victim) { victim_ = &victim; }
    void Update() override {
        // Counts up to exactly 2, so the act happens once, after the victim has had its Start and
        // one full frame.
        if (++updates_ != 2) return;
        switch (act_) {
            case Act::Disable: victim_->SetEnabled(false); break;
            case Act::Deactivate: victim_->Owner().SetActive(false); break;
            case Act::Destroy: Host().Destroy(victim_->Owner()); break;
            case Act::DestroyComponent: Host().Destroy(*victim_); break;
        }
    }

private:
    Component* victim_ = nullptr;
    Act act_;
    int updates_ = 0;
};

TEST(Lifecycle, AComponentStoppedDuringAFrameIsNotCalledAgainInIt) {
    struct Case {
        Saboteur::Act act;
        std::vector<std::string> rest;  // what the victim still hears in that frame
    };
    const Case cases[] = {
        {Saboteur::Act::Disable, {"V.OnDisable"}},
        {Saboteur::Act::Deactivate, {"V.OnDisable"}},
        {Saboteur::Act::Destroy, {"V.OnDisable", "V.OnDestroy"}},
        {Saboteur::Act::DestroyComponent, {"V.OnDisable", "V.OnDestroy"}},
    };
    for (const Case& c : cases) {
        Journal journal;
        Engine engine;
        auto& killer = engine.CreateObject("Killer").AddComponent<Saboteur>(c.act);
        killer.Aim(engine.CreateObject("Victim").AddComponent<Recorder>(journal, "V"));
        Frames(engine);  // starts both; the victim updates after its killer (creation order)
        journal.Clear();
        Frames(engine);
        // Neither V.Update nor V.LateUpdate may appear: the killer updates first, so the victim's
        // turn was still to come when it was stopped.
        EXPECT_EQ(journal.lines, c.rest) << static_cast<int>(c.act);
    }
}

// Makes one object with a recorder from its first Update.
class Spawner : public Component {
public:
    explicit Spawner(Journal& journal) : journal_(&journal) {}
    void Update() override {
        if (spawned_) return;
        // Without this flag each frame would add another object, and the second frame's journal
        // would hold a new Awake and OnEnable.
        spawned_ = true;
        Host().CreateObject("Spawned").AddComponent<Recorder>(*journal_, "S");
    }

private:
    Journal* journal_;
    bool spawned_ = false;
};

TEST(Lifecycle, AnObjectCreatedDuringUpdateStartsAndUpdatesInTheNextFrame) {
    Journal journal;
    Engine engine;
    engine.CreateObject("Spawner").AddComponent<Spawner>(journal);
    Frames(engine);
    // AddComponent wakes and enables the recorder right away, but the loops of the running frame
    // do not pick it up.
    EXPECT_THAT(journal.lines, ElementsAre("S.Awake", "S.OnEnable"));
    journal.Clear();
    Frames(engine);
    EXPECT_THAT(journal.lines, ElementsAre("S.Start", "S.Update", "S.LateUpdate"));
}

TEST(Lifecycle, InactiveObjectsWaitForTheirAwakeUntilFirstShown) {
    Journal journal;
    Engine engine;
    Object& window = engine.CreateObject("Window");
    // Hidden before the line is created, so the recorder is added to an object that is not active
    // in the hierarchy. The line's own flag stays true, which is why showing the window is enough
    // to wake it.
    window.SetActive(false);
    Object& line = engine.CreateObject("Line", &window);
    line.AddComponent<Recorder>(journal, "L");
    Frames(engine, 3);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_FALSE(line.ActiveInHierarchy());
    EXPECT_TRUE(line.ActiveSelf());

    window.SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("L.Awake", "L.OnEnable"));
    // Hiding and showing again repeats OnDisable and OnEnable but not Awake. Start has not run
    // yet, as no frame has passed since the window was first shown.
    window.SetActive(false);
    window.SetActive(true);
    Frames(engine);
    EXPECT_THAT(journal.lines, ElementsAre("L.Awake", "L.OnEnable", "L.OnDisable", "L.OnEnable", "L.Start",
                                           "L.Update", "L.LateUpdate"));
}

TEST(Lifecycle, ADisabledComponentIsAwokenButNotEnabledOrStarted) {
    Journal journal;
    Engine engine;
    Object& o = engine.CreateObject("O");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(journal, "R");
    // Must come before the object is shown, otherwise OnEnable would already have run.
    r.SetEnabled(false);
    o.SetActive(true);
    Frames(engine, 2);
    EXPECT_THAT(journal.lines, ElementsAre("R.Awake"));
    // Awake needs only an active object; OnEnable, Start and the updates also need the component
    // to be enabled, so they follow from here on.
    r.SetEnabled(true);
    Frames(engine);
    EXPECT_THAT(journal.lines, ElementsAre("R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"));
}

TEST(Lifecycle, SceneBuildsAwakeComponentsAfterTheWholeSceneExists) {
    Journal journal;
    Engine engine;
    // Finds its partner in Awake: only possible once the builder is done.
    class Finder : public Component {
    public:
        explicit Finder(Journal& j) : journal_(&j) {}
        void Awake() override { journal_->Add(Host().Find("Partner") ? "found" : "missing"); }
        int setInScene = 0;

    private:
        Journal* journal_;
    };
    engine.Scenes().Register("Scene", [&](Engine& e) {
        // Finder is added before Partner exists. Outside a builder AddComponent would wake it on
        // the spot and the journal would say "missing".
        auto& finder = e.CreateObject("Finder").AddComponent<Finder>(journal);
        finder.setInScene = 7;
        e.CreateObject("Partner");
    });
    engine.Scenes().LoadNow("Scene");
    EXPECT_THAT(journal.lines, ElementsAre("found"));
}

// Hooks are found whether a class overrides them privately or inherits them from its own base.
class PrivateHooks : public Component {
public:
    explicit PrivateHooks(Journal& journal) : journal_(&journal) {}

protected:
    Journal* journal_;

private:
    // Private access does not stop a virtual call made through the base class, so these overrides
    // must be found like public ones.
    void Start() override { journal_->Add("private Start"); }
    void Update() override { journal_->Add("private Update"); }
    void LateUpdate() override { journal_->Add("private LateUpdate"); }
};

class InheritedHooks : public PrivateHooks {
public:
    using PrivateHooks::PrivateHooks;
};

TEST(Lifecycle, HooksOverriddenPrivatelyOrInheritedAreCalled) {
    Journal journal;
    Engine engine;
    auto& direct = engine.CreateObject("P").AddComponent<PrivateHooks>(journal);
    engine.CreateObject("I").AddComponent<InheritedHooks>(journal);
    class Plain : public Component {};
    auto& plain = engine.CreateObject("Plain").AddComponent<Plain>();
    // Handles tells whether the class overrides a hook. PrivateHooks has an Update but no pointer
    // click, and Plain overrides nothing.
    EXPECT_TRUE(direct.Handles(Component::kUpdate));
    EXPECT_FALSE(direct.Handles(Component::kPointerClick));
    EXPECT_FALSE(plain.Handles(Component::kUpdate)) << "left out of the frame loops";
    Frames(engine);
    EXPECT_THAT(journal.lines, ElementsAre("private Start", "private Start", "private Update", "private Update",
                                           "private LateUpdate", "private LateUpdate"));
}

TEST(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
    public:
        // Bad is created before Good and so updates first; G.Update in the journal shows that the
        // exception ended only this one call.
        void Update() override { throw std::runtime_error("boom"); }
    };
    Journal journal;
    Engine engine;
    CapturedLog log(engine);
    engine.CreateObject("Bad").AddComponent<Thrower>();
    engine.CreateObject("Good").AddComponent<Recorder>(journal, "G");
    Frames(engine);
    EXPECT_TRUE(log.Contains("Bad.Update threw: boom"));
    EXPECT_THAT(journal.lines, ::testing::Contains("G.Update"));
}

TEST(Lifecycle, ShutdownDisablesAndDestroysEverything) {
    Journal journal;
    {
        // The scope ends the engine while the journal lives on to receive the last two hooks.
        Engine engine;
        engine.CreateObject("A").AddComponent<Recorder>(journal, "A");
        Frames(engine);
        journal.Clear();
    }
    EXPECT_THAT(journal.lines, ElementsAre("A.OnDisable", "A.OnDestroy"));
}

}  // namespace
}  // namespace veltrane::engine
