/*
 * Checks the input scripts that drive the game, first as text and then as played frames.
 * ParseScript turns each meaningful line into a step carrying its line number, or stops at the
 * first bad line with a message naming file and line. ScriptPlayer then takes the parsed steps,
 * and each call to Next gives the events, screenshots, quit request or error of one frame. Object
 * paths stay text in the parsed step and become positions only through the locate function while
 * playing.
 */
#include "engine/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace veltrane::engine {
namespace {

using ::testing::HasSubstr;

TEST(ParseScript, ReadsEveryStepKind) {
    auto result = ParseScript(
        "# opening the title screen\n"
        "\n"
        "wait 3 frames\n"
        "wait 0.5 s   # half a second\n"
        "move 10 20.5\n"
        "press 1 2\n"
        "release right 3 4\n"
        "click @Canvas/Menu/Play\n"
        "click middle @\"UICanvas/Scroll View/Item\"\n"
        "drag 0 0 @Target 4\n"
        "wheel -2\n"
        "key down LeftControl\n"
        "key up a\n"
        "key press Enter\n"
        "type \"say \\\"hi\\\" # not a comment\"\n"
        "screenshot out/shot.png\n"
        "quit\n",
        "all.txt");
    ASSERT_TRUE(result.script) << result.error;
    const auto& steps = result.script->steps;
    ASSERT_EQ(steps.size(), 15u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(std::get<steps::Wait>(steps[0].action).frames, 3);
    EXPECT_EQ(std::get<steps::Wait>(steps[1].action).seconds, 0.5);
    EXPECT_EQ(std::get<steps::Move>(steps[2].action).at.position, (Vec2{10, 20.5f}));
    // With no button named, the left one is used.
    EXPECT_EQ(std::get<steps::Press>(steps[3].action).button, MouseButton::Left);
    EXPECT_EQ(std::get<steps::Release>(steps[4].action).button, MouseButton::Right);
    EXPECT_EQ(std::get<steps::Click>(steps[5].action).at.objectPath, "Canvas/Menu/Play");
    // The quotes let a path contain a space. They follow the @ and are not part of the path.
    EXPECT_EQ(std::get<steps::Click>(steps[6].action).at.objectPath, "UICanvas/Scroll View/Item");
    const auto& drag = std::get<steps::Drag>(steps[7].action);
    EXPECT_EQ(drag.to.objectPath, "Target");
    EXPECT_EQ(drag.frames, 4);
    EXPECT_EQ(std::get<steps::Wheel>(steps[8].action).deltaY, -2);
    EXPECT_EQ(std::get<steps::KeyDown>(steps[9].action).key, Key::LeftControl);
    EXPECT_EQ(std::get<steps::KeyUp>(steps[10].action).key, Key::A);
    // Key names are matched more loosely than the enum is spelled: a small a means Key::A, and
    // Enter is another name for Key::Return.
    EXPECT_EQ(std::get<steps::KeyPress>(steps[11].action).key, Key::Return);
    EXPECT_EQ(std::get<steps::Type>(steps[12].action).text, "say \"hi\" # not a comment");
    EXPECT_EQ(std::get<steps::Screenshot>(steps[13].action).file, "out/shot.png");
    EXPECT_TRUE(std::holds_alternative<steps::Quit>(steps[14].action));
}

TEST(ParseScript, BadLineStopsWithItsNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"wait 1 frames\n\n# fine so far\nmove 1 2\n\n\nclik 3 4\n", "s.txt:7: unknown step 'clik'"},
        {"wait 3", "s.txt:1: expected wait N frames | wait S s"},
        {"wait -1 frames", "s.txt:1: expected wait N frames | wait S s"},
        {"wait 2 hours", "s.txt:1: expected wait N frames | wait S s"},
        {"move 1", "s.txt:1: expected move X Y | move @Object/Path"},
        {"move 1 2 3", "s.txt:1: expected move X Y | move @Object/Path"},
        {"move nan 2", "s.txt:1: expected move X Y | move @Object/Path"},
        {"press sideways 1 2", "s.txt:1: expected press [left|right|middle] X Y | @Object/Path"},
        {"click @", "s.txt:1: expected click [left|right|middle] X Y | @Object/Path"},
        {"drag 1 2 3 4 0", "s.txt:1: expected drag [left|right|middle] FROM TO [frames], each point X Y or @Object/Path"},
        {"wheel", "s.txt:1: expected wheel DY"},
        {"key press Hyper", "s.txt:1: expected key down|up|press KEYNAME"},
        {"key hold A", "s.txt:1: expected key down|up|press KEYNAME"},
        {"type hello", "s.txt:1: expected type \"text\""},
        {"quit now", "s.txt:1: expected quit"},
        {"move 1 2\ntype \"open", "s.txt:2: unclosed quote"},
        {"\"quit\"", "s.txt:1: unknown step 'quit'"},
        {"click inf 2", "s.txt:1: expected click [left|right|middle] X Y | @Object/Path"},
        {"move 1 -inf", "s.txt:1: expected move X Y | move @Object/Path"},
        {"wheel NaN", "s.txt:1: expected wheel DY"},
        {"click 1 1e999", "s.txt:1: expected click [left|right|middle] X Y | @Object/Path"},
        {std::string(5000, 'z') + " 1 2", "s.txt:1: unknown step '" + std::string(80, 'z') + "...'"},
    };
    for (const auto& c : cases) {
        auto result = ParseScript(c.text, "s.txt");
        EXPECT_FALSE(result.script) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
    }
}

// A number of the file is taken only as far as a point off screen needs: beyond that it stops,
// so no step hands the game a coordinate its arithmetic cannot hold.
TEST(ParseScript, FarPointsAndTurnsStopFarOffScreen) {
    // The values pass the range in different ways: 1e12 still fits a float, while 1e300 and 4e38
    // exceed its largest value of about 3.4e38. All must stop at the limit with their sign kept.
    // 1e-300 is too small for a float and becomes 0.
    auto result = ParseScript("click 640 1e12\nmove -1e12 1e300\ndrag 1e-300 -1e300 @Target\nwheel 1e300\nwheel -4e38\n", "far.txt");
    ASSERT_TRUE(result.script) << result.error;
    const auto& steps = result.script->steps;
    const auto far = static_cast<float>(kFarthestScriptPoint);
    EXPECT_EQ(std::get<steps::Click>(steps[0].action).at.position, (Vec2{640, far}));
    EXPECT_EQ(std::get<steps::Move>(steps[1].action).at.position, (Vec2{-far, far}));
    EXPECT_EQ(std::get<steps::Drag>(steps[2].action).from.position, (Vec2{0, -far}));
    EXPECT_EQ(std::get<steps::Wheel>(steps[3].action).deltaY, far);
    EXPECT_EQ(std::get<steps::Wheel>(steps[4].action).deltaY, -far);
}

using Frames = std::vector<ScriptPlayer::Frame>;

// Parses the text and plays it for a fixed number of frames of 1/60 second, keeping each result so
// that tests can index by frame. Next is still called after the last step, so the later entries
// show that nothing more is sent.
Frames Play(const std::string& text, const ScriptPlayer::Locate& locate = {}, int frames = 20) {
    auto parsed = ParseScript(text, "p.txt");
    EXPECT_TRUE(parsed.script) << parsed.error;
    ScriptPlayer player(*parsed.script);
    Frames out;
    for (int i = 0; i < frames; ++i) out.push_back(player.Next(1.0 / 60, locate));
    return out;
}

// A missing event or one of another kind throws here, which fails the test instead of reading
// something invalid. The result refers into the frame, so the frame must be kept alive while it is
// used.
const MouseButtonEvent& Button(const ScriptPlayer::Frame& frame, std::size_t i = 0) {
    return std::get<MouseButtonEvent>(frame.events.at(i));
}

TEST(ScriptPlayer, ClickPressesThenReleasesOnTheNextFrame) {
    // The wait fills frames 0 and 1, the click presses in 2 and releases in 3, and the key goes
    // down in 4 and up in 5. From frame 6 on nothing is left.
    auto frames = Play("wait 2 frames\nclick right 5 6\nkey press Space\n");
    EXPECT_TRUE(frames[0].events.empty());
    EXPECT_TRUE(frames[1].events.empty());
    EXPECT_TRUE(Button(frames[2]).down);
    EXPECT_EQ(Button(frames[2]).button, MouseButton::Right);
    EXPECT_EQ(Button(frames[2]).position, (Vec2{5, 6}));
    EXPECT_FALSE(Button(frames[3]).down);
    EXPECT_TRUE(std::get<KeyEvent>(frames[4].events.at(0)).down);
    EXPECT_FALSE(std::get<KeyEvent>(frames[5].events.at(0)).down);
    EXPECT_TRUE(frames[6].events.empty());
}

TEST(ScriptPlayer, WaitInSecondsCountsFrameTime) {
    // At 60 frames a second, a quarter second is 15 frames (a rounding error must not add one).
    auto frames = Play("wait 0.25 s\nwheel 1\n");
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(frames[i].events.empty()) << i;
    // Frames 0 to 14 are the 15 waiting frames, so the wheel step falls on index 15.
    EXPECT_EQ(std::get<WheelEvent>(frames[15].events.at(0)).delta, (Vec2{0, 1}));
}

TEST(ScriptPlayer, DragMovesInEqualStepsAndReleasesAtTheEnd) {
    // Four steps over 40 by 20 move 10 by 5 each: (10, 5) in frame 1 and (40, 20) in frame 4. The
    // press has frame 0 to itself, and the release shares the frame of the last move, coming after
    // it so that it lands on the target.
    auto frames = Play("drag 0 0 40 20 4\n");
    EXPECT_TRUE(Button(frames[0], 1).down);
    EXPECT_EQ(std::get<MouseMoveEvent>(frames[1].events.at(0)).position, (Vec2{10, 5}));
    EXPECT_EQ(std::get<MouseMoveEvent>(frames[4].events.at(0)).position, (Vec2{40, 20}));
    EXPECT_FALSE(Button(frames[4], 1).down);
    EXPECT_TRUE(frames[5].events.empty());
}

TEST(ScriptPlayer, ObjectsArePlacedWhenTheStepRuns) {
    // The transparent comparator lets find take the string_view directly, without building a
    // string for each lookup.
    std::map<std::string, Vec2, std::less<>> objects{{"Canvas/Play", {100, 50}}};
    auto locate = [&](std::string_view path) -> std::optional<Vec2> {
        auto it = objects.find(path);
        if (it == objects.end()) return std::nullopt;
        return it->second;
    };
    auto frames = Play("click @Canvas/Play\nscreenshot a.png\nquit\n", locate);
    EXPECT_EQ(Button(frames[0]).position, (Vec2{100, 50}));
    EXPECT_EQ(Button(frames[1]).position, (Vec2{100, 50}));
    // The click uses frames 0 and 1, so the screenshot comes in frame 2 and the quit in frame 3.
    EXPECT_EQ(frames[2].screenshots, std::vector<std::filesystem::path>{"a.png"});
    EXPECT_TRUE(frames[3].quit);
}

TEST(ScriptPlayer, MissingObjectStopsTheRunWithTheLine) {
    auto frames = Play("wait 1 frames\n\nclick @Nowhere\nquit\n", [](std::string_view) { return std::nullopt; });
    EXPECT_TRUE(frames[0].error.empty());
    EXPECT_EQ(frames[1].error, "p.txt:3: no object 'Nowhere' on screen");
    EXPECT_TRUE(frames[1].events.empty());
    // The step after the failed one must not run, so the quit is never sent.
    EXPECT_FALSE(frames[2].quit);
}

}  // namespace
}  // namespace veltrane::engine
