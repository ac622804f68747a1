#pragma once

#include "engine/input.h"
#include "engine/math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veltrane::engine {

// Input scripts drive a game run the way a player would: every step becomes device events fed
// through the same path as the real mouse and keyboard.
//
// Plain text, one step a line; blank lines and everything from an unquoted '#' on are ignored.
// Each step takes one frame, except where said otherwise:
//
//   wait N frames                 nothing happens for N frames ("frame" also works)
//   wait S s                      nothing happens until S seconds of game frames have passed
//                                 ("seconds" also works); counted in frame time, so a run with
//                                 --fixed-step waits the same frames every time
//   move POINT                    the pointer moves there
//   press [BUTTON] POINT          a mouse button goes down there (BUTTON: left, right or middle;
//   release [BUTTON] POINT        left when left out) / comes up there
//   click [BUTTON] POINT          press, and release on the next frame (two frames)
//   drag [BUTTON] POINT POINT [F] press at the first point, move in F equal steps (default 10),
//                                 one a frame, to the second and release there (F + 1 frames)
//   wheel DY                      the wheel turns by DY (positive: away from the player)
//   key down|up|press KEY         a key goes down / up / down and up on the next frame (two frames);
//                                 KEY as in key_names.h: A..Z, 0..9, Escape, Space, Return, Plus,
//                                 KeypadMinus, Left, LeftControl, F1..F12 and so on, any case
//   type "TEXT"                   the text arrives as typed text (\" and \\ escape)
//   screenshot FILE               a PNG of this frame as drawn is written to FILE
//   quit                          the run ends after this frame
//
// POINT is either "X Y" in screen pixels (origin top-left, y down) or "@Object/Path", the centre of
// that scene object on screen when the step runs; write @"Path With Spaces" for names with spaces.
// An object that does not exist then stops the run. The whole script is read before the run starts;
// a line it cannot read stops everything with its number, e.g. "clicks.txt:7: unknown step 'clik'".

struct ScriptPoint {
    Vec2 position;           // when `objectPath` is empty
    std::string objectPath;  // a scene object, placed when the step runs
};

namespace steps {
struct Wait { long frames = 0; double seconds = 0; };  // one of the two is used
struct Move { ScriptPoint at; };
struct Press { MouseButton button; ScriptPoint at; };
struct Release { MouseButton button; ScriptPoint at; };
struct Click { MouseButton button; ScriptPoint at; };
struct Drag { MouseButton button; ScriptPoint from; ScriptPoint to; int frames; };
struct Wheel { float deltaY; };
struct KeyDown { Key key; };
struct KeyUp { Key key; };
struct KeyPress { Key key; };
struct Type { std::string text; };
struct Screenshot { std::filesystem::path file; };
struct Quit {};
}  // namespace steps

using ScriptAction = std::variant<steps::Wait, steps::Move, steps::Press, steps::Release, steps::Click,
                                  steps::Drag, steps::Wheel, steps::KeyDown, steps::KeyUp, steps::KeyPress,
                                  steps::Type, steps::Screenshot, steps::Quit>;

struct ScriptStep {
    int line = 0;
    ScriptAction action;
};

struct Script {
    std::string name;  // for messages: the file name as given
    std::vector<ScriptStep> steps;
};

struct ScriptParseResult {
    std::optional<Script> script;
    std::string error;  // "NAME:LINE: what is wrong" when there is no script
};

// A script is a list of steps a person could write; anything much longer is no script.
inline constexpr std::uint64_t kMaxScriptBytes = std::uint64_t{4} << 20;
// Points and wheel turns of a script stop this far off screen, so that no number of the file
// reaches the game beyond what its arithmetic takes.
inline constexpr double kFarthestScriptPoint = 1e9;

ScriptParseResult ParseScript(std::string_view text, std::string name);
ScriptParseResult LoadScript(const std::filesystem::path& path);
// The first screenshot step whose file cannot be written ("NAME:LINE: screenshot: why"), checked
// before the run starts.
std::optional<std::string> CheckScriptOutputs(const Script& script);

// Plays a script frame by frame.
class ScriptPlayer {
public:
    // The screen centre of a scene object, or nothing when there is no such object.
    using Locate = std::function<std::optional<Vec2>(std::string_view objectPath)>;

    struct Frame {
        std::vector<InputEvent> events;              // to feed into this frame
        std::vector<std::filesystem::path> screenshots;  // to write once this frame is drawn
        bool quit = false;                           // end the run after this frame
        std::string error;                           // "NAME:LINE: ..." — stop the run
    };

    explicit ScriptPlayer(Script script);

    // What happens in the next frame, which will advance the game by `deltaSeconds`.
    Frame Next(double deltaSeconds, const Locate& locate);
    bool Finished() const { return index_ >= script_.steps.size(); }

private:
    std::optional<Vec2> Resolve(const ScriptPoint& point, const Locate& locate, Frame& frame) const;
    void Advance();

    Script script_;
    std::size_t index_ = 0;
    long framesInStep_ = 0;    // frames the current step has already taken
    double secondsInStep_ = 0;
    Vec2 anchor_;              // where a click or drag started
    Vec2 dragEnd_;
};

}  // namespace veltrane::engine
