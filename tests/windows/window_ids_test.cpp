#include "engine/object.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "ui/window_tool.h"
#include "game_scene_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;

// Every object tagged as a window anywhere under `node`, windows inside windows included.
void CollectWindows(const engine::Object& node, std::vector<std::string>& names) {
    for (const engine::Object* child : node.Children()) {
        if (child->CompareTag(kit::kWindowTag)) names.push_back(child->Name());
        CollectWindows(*child, names);
    }
}

TEST(WindowIds, NoTwoWindowsShareAName) {
    std::set<std::string_view> seen;
    for (std::string_view name : kit::kWindowNames) EXPECT_TRUE(seen.insert(name).second) << name;
}

// A window the scene builds under a name of its own would be opened by a spelled-out name again.
TEST(WindowIds, EveryWindowTheGameSceneBuildsIsInTheTable) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    const engine::Object* canvas = ui::UiCanvas(run.context);
    ASSERT_NE(canvas, nullptr);
    std::vector<std::string> built;
    CollectWindows(*canvas, built);
    ASSERT_FALSE(built.empty());
    for (const std::string& name : built) {
        EXPECT_NE(std::find(kit::kWindowNames.begin(), kit::kWindowNames.end(), name), kit::kWindowNames.end())
            << name;
    }
}

}  // namespace
}  // namespace veltrane::windows
