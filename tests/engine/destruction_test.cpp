#include "engine_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::engine {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Writes its number into a shared list every Update.
class Numbered : public Component {
public:
    Numbered(std::vector<int>& updates, int number) : updates_(&updates), number_(number) {}
    void Update() override { updates_->push_back(number_); }

private:
    std::vector<int>* updates_;
    int number_;
};

// Destroys another object when it is destroyed itself.
class TakesAlong : public Recorder {
public:
    TakesAlong(Journal& journal, std::string name, Object* other)
        : Recorder(journal, std::move(name)), other_(other) {}
    void OnDestroy() override {
        Recorder::OnDestroy();
        if (other_) Host().Destroy(*other_);
    }

private:
    Object* other_;
};

TEST(Destruction, TheRestKeepTheirPlacesAndTheirUpdateOrder) {
    Engine engine;
    std::vector<int> updates;
    Object& parent = engine.CreateObject("Parent");
    std::vector<Object*> children;
    for (int i = 0; i < 300; ++i) {
        children.push_back(&engine.CreateObject(std::to_string(i), &parent));
        children.back()->AddComponent<Numbered>(updates, i);
    }
    Frames(engine);

    // A third at once (enough for the lists to close their gaps), then one a frame.
    std::vector<int> kept;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) {
            engine.Destroy(*children[std::size_t(i)]);
        } else {
            kept.push_back(i);
        }
    }
    for (int step = 0; step < 5; ++step) {
        Frames(engine);
        const int victim = kept[std::size_t(step) * 17];
        engine.Destroy(*children[std::size_t(victim)]);
        std::erase(kept, victim);
    }
    updates.clear();
    Frames(engine);  // the last one destroyed is not updated in the frame of its destruction
    EXPECT_THAT(updates, ElementsAreArray(std::vector<int>(kept.begin(), kept.end())));

    std::vector<int> names;
    for (const Object* child : parent.Children()) names.push_back(std::stoi(child->Name()));
    EXPECT_THAT(names, ElementsAreArray(kept));
    EXPECT_EQ(engine.Counts().objects, kept.size() + 1);

    // New ones come after the survivors, in creation order.
    engine.CreateObject("300", &parent).AddComponent<Numbered>(updates, 300);
    Frames(engine);
    updates.clear();
    Frames(engine);
    kept.push_back(300);
    EXPECT_THAT(updates, ElementsAreArray(kept));
}

TEST(Destruction, HooksRunInCreationOrderWhateverOrderTheObjectsWereDestroyedIn) {
    Journal journal;
    Engine engine;
    Object& a = engine.CreateObject("A");
    a.AddComponent<Recorder>(journal, "A");
    Object& late = engine.CreateObject("Late");
    late.AddComponent<Recorder>(journal, "Late");
    Object& b = engine.CreateObject("B");
    b.AddComponent<TakesAlong>(journal, "B", &late);
    Object& c = engine.CreateObject("C");
    auto& alone = c.AddComponent<Recorder>(journal, "C1");
    c.AddComponent<Recorder>(journal, "C2");
    Frames(engine);
    journal.Clear();

    engine.Destroy(alone);  // a component on its own: its object stays
    engine.Destroy(b);
    engine.Destroy(a);
    Frames(engine);
    // B's OnDestroy destroys Late, whose hooks follow in a second round of the same frame.
    EXPECT_THAT(journal.lines,
                ElementsAre("Late.Update", "C2.Update", "Late.LateUpdate", "C2.LateUpdate", "A.OnDisable", "A.OnDestroy",
                            "B.OnDisable", "B.OnDestroy", "C1.OnDisable", "C1.OnDestroy", "Late.OnDisable",
                            "Late.OnDestroy"));
    ASSERT_EQ(c.Components().size(), 1u);
    EXPECT_EQ(engine.Counts().objects, 1u);
}

}  // namespace
}  // namespace veltrane::engine
