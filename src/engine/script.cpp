/*
 * Turns a text script into a list of input steps and plays it back frame by frame. ParseScript
 * tokenizes each line, finds its step in kSteps and lets that entry's parser build a ScriptAction;
 * the first line that does not fit ends parsing with a message giving script name and line.
 * LoadScript feeds it from a file, and CheckScriptOutputs tests the screenshot paths of a parsed
 * script. ScriptPlayer::Next returns the events of one frame per call, keeping its place in
 * index_, framesInStep_ and secondsInStep_, which Advance moves on together.
 */
#include "engine/script.h"

#include "engine/files.h"
#include "engine/key_names.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace veltrane::engine {

namespace {

struct Token {
    std::string text;
    bool quoted = false;  // held a quoted part, so it is never a comment or a keyword
};

// When error is set, tokens holds only the words before the faulty one.
struct Line {
    std::vector<Token> tokens;
    std::string error;
};

// Splits on blanks; "double quotes" group (with \" and \\), an unquoted '#' starts a comment.
Line Tokenize(std::string_view text) {
    Line line;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word begins, so `shot#1.png` stays one word while `quit # done` is
        // cut after quit.
        if (text[i] == '#') break;
        Token token;
        // A word may mix bare and quoted parts, which are joined: `@"Main Menu"/Play` becomes the
        // single token `@Main Menu/Play`, marked quoted.
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            if (text[i] != '"') {
                token.text += text[i++];
                continue;
            }
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before anything else it
                // is kept, so `"shots\a.png"` keeps its backslash.
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) c = text[i++];
                token.text += c;
            }
            if (!closed) {
                line.error = "unclosed quote";
                return line;
            }
        }
        // An empty pair of quotes still yields a token, with empty text, so `type ""` has its
        // argument.
        line.tokens.push_back(std::move(token));
    }
    return line;
}

// The whole word must be a number: `12px` leaves a rest and is refused. from_chars also reads
// `inf` and `nan`, which the finiteness test turns away, and it accepts no leading plus sign.
std::optional<double> Number(const Token& token) {
    if (token.quoted) return std::nullopt;
    double value = 0;
    const char* end = token.text.data() + token.text.size();
    auto [rest, error] = std::from_chars(token.text.data(), end, value);
    if (error != std::errc{} || rest != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Both bounds are inclusive. `1.5` is refused because parsing stops at the point, and a value too
// large for long comes back as an error rather than wrapped.
std::optional<long> Count(const Token& token, long least, long most) {
    if (token.quoted) return std::nullopt;
    long value = 0;
    const char* end = token.text.data() + token.text.size();
    auto [rest, error] = std::from_chars(token.text.data(), end, value);
    if (error != std::errc{} || rest != end || value < least || value > most) return std::nullopt;
    return value;
}

// A number of the file as a coordinate or a wheel turn: far off screen stops at kFarthestScriptPoint.
float Held(double value) {
    // The clamp has to come before the cast, since converting a double beyond the range of float
    // is undefined.
    return static_cast<float>(std::clamp(value, -kFarthestScriptPoint, kFarthestScriptPoint));
}

bool Is(const Token& token, std::string_view word) { return !token.quoted && token.text == word; }

// Reads the steps' arguments from left to right; any failure leaves `ok` false.
class Arguments {
public:
    // Keeps only a reference, so the vector must outlive this object; in ParseScript both are
    // locals of the same loop pass.
    explicit Arguments(const std::vector<Token>& tokens) : tokens_(tokens) {}

    bool AtEnd() const { return next_ >= tokens_.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }
    // Does not check the range: callers test AtEnd first.
    const Token& Take() { return tokens_[next_++]; }

    // Moves on only when the next word is a button name. For `click 10 20` it returns Left and
    // leaves 10 for Point to read.
    MouseButton OptionalButton() {
        static constexpr std::pair<std::string_view, MouseButton> kButtons[] = {
            {"left", MouseButton::Left}, {"right", MouseButton::Right}, {"middle", MouseButton::Middle}};
        if (const Token* token = Peek()) {
            for (auto [name, button] : kButtons) {
                if (Is(*token, name)) {
                    ++next_;
                    return button;
                }
            }
        }
        return MouseButton::Left;
    }

    // Reads one `@` word or two numbers: `@Menu/Play` gives the object path `Menu/Play`, `10 20` a
    // fixed position. The quoted flag is ignored for the `@` form, so that paths with blanks can
    // be written.
    std::optional<ScriptPoint> Point() {
        const Token* token = Peek();
        if (!token) return std::nullopt;
        if (!token->text.empty() && token->text[0] == '@') {
            ++next_;
            if (token->text.size() == 1) return std::nullopt;
            return ScriptPoint{{}, token->text.substr(1)};
        }
        // Both words must exist before next_ + 1 is used as an index.
        if (next_ + 1 >= tokens_.size()) return std::nullopt;
        auto x = Number(tokens_[next_]);
        auto y = Number(tokens_[next_ + 1]);
        if (!x || !y) return std::nullopt;
        next_ += 2;
        return ScriptPoint{{Held(*x), Held(*y)}, {}};
    }

private:
    const std::vector<Token>& tokens_;
    std::size_t next_ = 0;
};

// Upper limit for `wait N frames`, small enough for a 32-bit long.
constexpr long kMostFrames = 100'000'000;

// One step from the words after its name, or the usage to show when they do not fit.
using StepParser = std::optional<ScriptAction> (*)(Arguments&);

// parse must itself refuse leftover words, because ParseScript does not look at the arguments
// again after calling it.
struct StepKind {
    std::string_view name;
    std::string_view usage;
    StepParser parse;
};

// Serves the steps made of a button and a point. `click right 10 20 30` fails on AtEnd, because 30
// is left over.
template <class Step>
std::optional<ScriptAction> PointerStep(Arguments& args) {
    MouseButton button = args.OptionalButton();
    auto at = args.Point();
    if (!at || !args.AtEnd()) return std::nullopt;
    return Step{button, *at};
}

template <class Step>
std::optional<ScriptAction> KeyStep(Key key) {
    return Step{key};
}

// A new action type also needs a branch in ScriptPlayer::Next; without one the visitor would
// return true without calling Advance, and the script would stay on that step forever.
const StepKind kSteps[] = {
    {"wait", "wait N frames | wait S s",
     [](Arguments& args) -> std::optional<ScriptAction> {
         if (args.AtEnd()) return std::nullopt;
         const Token& amount = args.Take();
         if (args.AtEnd()) return std::nullopt;
         const Token& unit = args.Take();
         if (!args.AtEnd()) return std::nullopt;
         if (Is(unit, "frames") || Is(unit, "frame")) {
             auto frames = Count(amount, 0, kMostFrames);
             if (!frames) return std::nullopt;
             // One of the two Wait fields is always 0. Next goes by seconds when they are above 0
             // and by frames otherwise, so `wait 0 s` becomes a wait of 0 frames and ends at once.
             return steps::Wait{*frames, 0};
         }
         if (Is(unit, "s") || Is(unit, "seconds")) {
             auto seconds = Number(amount);
             if (!seconds || *seconds < 0) return std::nullopt;
             return steps::Wait{0, *seconds};
         }
         return std::nullopt;
     }},
    {"move", "move X Y | move @Object/Path",
     [](Arguments& args) -> std::optional<ScriptAction> {
         auto at = args.Point();
         if (!at || !args.AtEnd()) return std::nullopt;
         return steps::Move{*at};
     }},
    {"press", "press [left|right|middle] X Y | @Object/Path", PointerStep<steps::Press>},
    {"release", "release [left|right|middle] X Y | @Object/Path", PointerStep<steps::Release>},
    {"click", "click [left|right|middle] X Y | @Object/Path", PointerStep<steps::Click>},
    {"drag", "drag [left|right|middle] FROM TO [frames], each point X Y or @Object/Path",
     [](Arguments& args) -> std::optional<ScriptAction> {
         MouseButton button = args.OptionalButton();
         auto from = args.Point();
         // The second point is read only after a good first one, since a failed Point may leave
         // next_ in the middle of the arguments.
         auto to = from ? args.Point() : std::nullopt;
         if (!to) return std::nullopt;
         long frames = 10;
         if (!args.AtEnd()) {
             // At least 1, because Next divides by the frame count; the upper limit keeps the
             // later cast to int within range. In `drag 0 0 @Slot 5` the 5 is this count.
             auto count = Count(args.Take(), 1, 100'000);
             if (!count || !args.AtEnd()) return std::nullopt;
             frames = *count;
         }
         return steps::Drag{button, *from, *to, static_cast<int>(frames)};
     }},
    {"wheel", "wheel DY",
     [](Arguments& args) -> std::optional<ScriptAction> {
         if (args.AtEnd()) return std::nullopt;
         auto delta = Number(args.Take());
         if (!delta || !args.AtEnd()) return std::nullopt;
         return steps::Wheel{Held(*delta)};
     }},
    {"key", "key down|up|press KEYNAME",
     [](Arguments& args) -> std::optional<ScriptAction> {
         if (args.AtEnd()) return std::nullopt;
         const Token& how = args.Take();
         if (args.AtEnd()) return std::nullopt;
         const Token& name = args.Take();
         auto key = name.quoted ? std::nullopt : KeyFromName(name.text);
         if (!key || !args.AtEnd()) return std::nullopt;
         if (Is(how, "down")) return KeyStep<steps::KeyDown>(*key);
         if (Is(how, "up")) return KeyStep<steps::KeyUp>(*key);
         if (Is(how, "press")) return KeyStep<steps::KeyPress>(*key);
         return std::nullopt;
     }},
    {"type", "type \"text\"",
     [](Arguments& args) -> std::optional<ScriptAction> {
         if (args.AtEnd()) return std::nullopt;
         const Token& text = args.Take();
         // Quotes are required, so blanks and `#` in the text reach the step unchanged; `type
         // hello` is refused.
         if (!text.quoted || !args.AtEnd()) return std::nullopt;
         return steps::Type{text.text};
     }},
    {"screenshot", "screenshot FILE",
     [](Arguments& args) -> std::optional<ScriptAction> {
         if (args.AtEnd()) return std::nullopt;
         const Token& file = args.Take();
         if (file.text.empty() || !args.AtEnd()) return std::nullopt;
         return steps::Screenshot{file.text};
     }},
    {"quit", "quit",
     [](Arguments& args) -> std::optional<ScriptAction> {
         if (!args.AtEnd()) return std::nullopt;
         return steps::Quit{};
     }},
};

}  // namespace

// Blank and comment lines are counted too, so a reported number matches the line in the file. Text
// without any step succeeds with an empty script.
ScriptParseResult ParseScript(std::string_view text, std::string name) {
    Script script;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) {
        return ScriptParseResult{std::nullopt, name + ":" + std::to_string(lineNumber) + ": " + message};
    };
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view lineText = text.substr(0, end);
        // The last line may have no newline. Then end is npos, and end + 1 would wrap to 0, remove
        // nothing and loop forever. A `\r` left by Windows line ends is skipped by Tokenize as a
        // blank.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        Line line = Tokenize(lineText);
        if (!line.error.empty()) return fail(line.error);
        if (line.tokens.empty()) continue;

        const Token& stepName = line.tokens.front();
        const StepKind* kind = nullptr;
        for (const StepKind& candidate : kSteps) {
            if (Is(stepName, candidate.name)) kind = &candidate;
        }
        if (!kind) return fail("unknown step " + QuoteWord(stepName.text));
        std::vector<Token> rest(line.tokens.begin() + 1, line.tokens.end());
        Arguments args(rest);
        auto action = kind->parse(args);
        if (!action) return fail("expected " + std::string(kind->usage));
        script.steps.push_back({lineNumber, std::move(*action)});
    }
    // Moved only after the loop, because fail reads name until then.
    script.name = std::move(name);
    return {std::move(script), {}};
}

// The callback appends each piece it is handed to text. The path becomes the script's name, so it
// leads the parse messages.
ScriptParseResult LoadScript(const std::filesystem::path& path) {
    std::string text;
    const FileRead read = ReadRegularFile(
        path, kMaxScriptBytes,
        [&text](std::span<const std::uint8_t> piece) { text.append(reinterpret_cast<const char*>(piece.data()), piece.size()); });
    if (!read) return {std::nullopt, "cannot read the script: " + read.error};
    return ParseScript(text, path.string());
}

// Returns the first refusal only, or nothing when every screenshot path passes. The label handed
// on looks like `demo.txt:12: screenshot`.
std::optional<std::string> CheckScriptOutputs(const Script& script) {
    for (const ScriptStep& step : script.steps) {
        const auto* shot = std::get_if<steps::Screenshot>(&step.action);
        if (!shot) continue;
        const std::string where = script.name + ":" + std::to_string(step.line) + ": screenshot";
        if (auto refused = CheckOutputPath(where, shot->file)) return refused;
    }
    return std::nullopt;
}

ScriptPlayer::ScriptPlayer(Script script) : script_(std::move(script)) {}

// The counters have to restart with the index, because several steps take framesInStep_ == 0 as
// their first frame.
void ScriptPlayer::Advance() {
    ++index_;
    framesInStep_ = 0;
    secondsInStep_ = 0;
}

// An empty locate function counts as an object not found. On failure frame.error is set, which
// makes Next end the script. Call it before Advance, since the message takes its line from the
// step at index_.
std::optional<Vec2> ScriptPlayer::Resolve(const ScriptPoint& point, const Locate& locate, Frame& frame) const {
    if (point.objectPath.empty()) return point.position;
    auto position = locate ? locate(point.objectPath) : std::nullopt;
    if (!position) {
        frame.error = script_.name + ":" + std::to_string(script_.steps[index_].line) + ": no object " +
                      QuoteWord(point.objectPath) + " on screen";
    }
    return position;
}

// For `wait 2 frames` followed by a click, the first two calls return no events, the third finds
// the wait over and presses in the same call, and the fourth releases.
ScriptPlayer::Frame ScriptPlayer::Next(double deltaSeconds, const Locate& locate) {
    Frame frame;
    // Zero-length waits take no frame, so the loop runs until a step has used this one.
    while (!Finished()) {
        const ScriptStep& step = script_.steps[index_];
        bool frameUsed = std::visit(
            [&](const auto& action) -> bool {
                using T = std::decay_t<decltype(action)>;
                if constexpr (std::is_same_v<T, steps::Wait>) {
                    // A little slack so that 60 frames of 1/60 s make a whole second.
                    constexpr double kSlack = 1e-9;
                    // Time is tested before this frame's delta is added: `wait 0.5 s` with deltas
                    // of 0.25 uses two frames, and the third call goes on to the next step.
                    bool done = action.seconds > 0 ? secondsInStep_ + kSlack >= action.seconds
                                                   : framesInStep_ >= action.frames;
                    if (done) {
                        Advance();
                        return false;
                    }
                    ++framesInStep_;
                    secondsInStep_ += deltaSeconds;
                    return true;
                } else if constexpr (std::is_same_v<T, steps::Move>) {
                    if (auto at = Resolve(action.at, locate, frame)) frame.events.push_back(MouseMoveEvent{*at});
                    Advance();
                } else if constexpr (std::is_same_v<T, steps::Press> || std::is_same_v<T, steps::Release>) {
                    if (auto at = Resolve(action.at, locate, frame)) {
                        frame.events.push_back(MouseButtonEvent{action.button, std::is_same_v<T, steps::Press>, *at});
                    }
                    Advance();
                } else if constexpr (std::is_same_v<T, steps::Click>) {
                    // Takes two frames, press then release. The object is located once and its
                    // position kept in anchor_, so the release lands where the press did even if
                    // the object has moved.
                    if (framesInStep_ == 0) {
                        auto at = Resolve(action.at, locate, frame);
                        if (!at) return true;
                        anchor_ = *at;
                        frame.events.push_back(MouseButtonEvent{action.button, true, anchor_});
                        ++framesInStep_;
                    } else {
                        frame.events.push_back(MouseButtonEvent{action.button, false, anchor_});
                        Advance();
                    }
                } else if constexpr (std::is_same_v<T, steps::Drag>) {
                    // Both ends are resolved before anything is sent, so no button goes down when
                    // the target is missing. The drag takes action.frames + 1 frames, the first of
                    // them for the press.
                    if (framesInStep_ == 0) {
                        auto from = Resolve(action.from, locate, frame);
                        auto to = from ? Resolve(action.to, locate, frame) : std::nullopt;
                        if (!to) return true;
                        anchor_ = *from;
                        dragEnd_ = *to;
                        frame.events.push_back(MouseMoveEvent{anchor_});
                        frame.events.push_back(MouseButtonEvent{action.button, true, anchor_});
                        ++framesInStep_;
                    } else {
                        // framesInStep_ runs from 1 to action.frames: with 10 frames from x = 0 to
                        // 100, the moves land on 10, 20 and so on up to 100. On the last one t is
                        // exactly 1, and the release follows that move in the same frame.
                        float t = static_cast<float>(framesInStep_) / static_cast<float>(action.frames);
                        Vec2 at = anchor_ + (dragEnd_ - anchor_) * t;
                        frame.events.push_back(MouseMoveEvent{at});
                        if (framesInStep_ == action.frames) {
                            frame.events.push_back(MouseButtonEvent{action.button, false, at});
                            Advance();
                        } else {
                            ++framesInStep_;
                        }
                    }
                } else if constexpr (std::is_same_v<T, steps::Wheel>) {
                    frame.events.push_back(WheelEvent{{0, action.deltaY}});
                    Advance();
                } else if constexpr (std::is_same_v<T, steps::KeyDown> || std::is_same_v<T, steps::KeyUp>) {
                    frame.events.push_back(KeyEvent{action.key, std::is_same_v<T, steps::KeyDown>});
                    Advance();
                } else if constexpr (std::is_same_v<T, steps::KeyPress>) {
                    frame.events.push_back(KeyEvent{action.key, framesInStep_ == 0});
                    // The first frame sends key down and raises the counter from 0 to 1; the
                    // second sends key up, and Advance then resets the counter.
                    if (framesInStep_++ > 0) Advance();
                } else if constexpr (std::is_same_v<T, steps::Type>) {
                    frame.events.push_back(TextEvent{action.text});
                    Advance();
                } else if constexpr (std::is_same_v<T, steps::Screenshot>) {
                    frame.screenshots.push_back(action.file);
                    Advance();
                } else if constexpr (std::is_same_v<T, steps::Quit>) {
                    // Only reports the request; the player itself moves on to the next step, if
                    // there is one.
                    frame.quit = true;
                    Advance();
                }
                return true;
            },
            step.action);
        // A point that cannot be resolved ends the script. index_ is put past the last step,
        // whether or not the step's branch had already called Advance, so no later step is played.
        if (!frame.error.empty()) {
            frame.events.clear();
            index_ = script_.steps.size();
            return frame;
        }
        // Only a finished wait reports false, so a call passes over finished waits but performs at
        // most one other step.
        if (frameUsed) break;
    }
    return frame;
}

}  // namespace veltrane::engine
