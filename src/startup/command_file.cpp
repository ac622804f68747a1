/*
 * Turns a text of dated commands into a sorted list and runs that list as the game's days or
 * frames come. Parsing goes line by line and stops at the first bad one, returning its message
 * instead of a partial list. A journal's end line is kept in the list as an entry with a null
 * command, which the runner passes over and EndFrame looks for. The runner keeps one position in
 * the list, so entries are taken strictly in order and never twice.
 */
#include "startup/command_file.h"

#include "engine/files.h"
#include "game/file_io.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <variant>

namespace veltrane::startup {
namespace {

// A command file is a short list of lines; anything much longer is no command file.
constexpr std::size_t kMaxCommandFileBytes = std::size_t{16} << 20;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A day or a frame: digits only, 0 or more.
std::optional<int64_t> WholeNumber(const std::string& text) {
    int64_t value = -1;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up: "12x" stops at the x, "-3" parses but is negative, and an
    // empty or overflowing word sets an error, so all four give nothing.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// A frame of a journal: whole, and no later than a journal can end.
std::variant<int64_t, std::string> FrameNumber(const std::string& text) {
    // Digits are checked apart from the value so that a number too big for 64 bits gets the
    // message about the upper limit, not the one about whole numbers.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return "the frame must be a whole number of 0 or more, not " + engine::QuoteWord(text);
    const std::optional<int64_t> frame = WholeNumber(text);
    if (!frame || *frame > kMaxJournalFrame) {
        return "the frame must be at most " + std::to_string(kMaxJournalFrame) + ", not " + engine::QuoteWord(text);
    }
    return *frame;
}

std::string At(const std::string& name, int line, const std::string& reason) {
    return name + ":" + std::to_string(line) + ": " + reason;
}

}  // namespace

CommandFileRead ParseCommandFile(const std::string& name, std::string_view text, const game::CommandVerbs& verbs) {
    std::vector<DayCommand> commands;
    // The journal's end line: nothing may come after it, in the file or in frames.
    std::optional<int> endLine;
    int number = 0;
    // The bound is inclusive, so text ending in a newline gets one last empty line, which is
    // skipped. Empty text gives an empty list, not an error.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // The comment is cut after the line is counted, so comment and blank lines still count and
        // messages show the file's own line numbers.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // Blank and comment lines were skipped above, so they may still follow the end line.
        if (endLine) return At(name, number, "comes after the end of the run on line " + std::to_string(*endLine));
        if (words[0] != "day") return At(name, number, "expected 'day D VERB ...', not " + engine::QuoteWord(words[0]));
        if (words.size() < 2) return At(name, number, "'day' needs the game day");
        const std::string& dayText = words[1];
        const std::optional<int64_t> parsedDay = WholeNumber(dayText);
        if (!parsedDay) return At(name, number, "the day must be a whole number of 0 or more, not " + engine::QuoteWord(dayText));
        const int64_t day = *parsedDay;
        // A view into `words`, which lives until the end of this pass; taking words off the front
        // copies nothing.
        std::span<const std::string> rest = std::span(words).subspan(2);
        std::optional<int64_t> frame;
        if (!rest.empty() && rest.front() == "at") {
            if (rest.size() < 2) return At(name, number, "'at' needs the frame");
            std::variant<int64_t, std::string> parsedFrame = FrameNumber(rest[1]);
            if (std::string* reason = std::get_if<std::string>(&parsedFrame)) return At(name, number, *reason);
            frame = std::get<int64_t>(parsedFrame);
            rest = rest.subspan(2);
        }
        if (rest.empty()) return At(name, number, "day " + std::to_string(day) + " has no command");
        // Only a lone "end" closes the run; with more words after it, the line goes to the verb
        // parser like any other.
        if (rest.size() == 1 && rest.front() == "end") {
            if (!frame) return At(name, number, "'end' needs 'at FRAME'");
            // Every earlier line is in the list by now and later ones are refused, so this one
            // check covers the file. With the end at frame 100, a command at 100 passes and one at
            // 101 is refused; commands without a frame are not compared.
            for (const DayCommand& command : commands) {
                if (command.frame && *command.frame > *frame) {
                    return At(name, number, "the run ends after frame " + std::to_string(*frame) + ", before line " +
                                                std::to_string(command.line) + "'s frame " + std::to_string(*command.frame));
                }
            }
            commands.push_back({day, number, nullptr, frame});
            endLine = number;
            continue;
        }
        game::CommandParse command = verbs.Parse(rest);
        if (std::string* reason = std::get_if<std::string>(&command)) return At(name, number, *reason);
        commands.push_back({day, number, std::move(std::get<std::unique_ptr<game::Command>>(command)), frame});
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const DayCommand& a, const DayCommand& b) { return a.day < b.day; });
    return commands;
}

CommandFileRead ReadCommandFile(const std::string& path, const game::CommandVerbs& verbs) {
    game::FileBytes file = game::ReadWholeFile(path, kMaxCommandFileBytes);
    if (!file.error.empty()) return file.error;
    const std::span<const uint8_t> bytes = file.data.view();
    // The text is only a view of the file's bytes, so `file` has to outlive the parse.
    return ParseCommandFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), verbs);
}

std::vector<RefusedCommand> DayCommandRunner::RunDue(game::GameContext& context, float date, std::optional<int64_t> frame,
                                                     const std::function<void(const DayCommand&)>& afterEach) {
    std::vector<RefusedCommand> refused;
    for (; next_ < commands_.size(); ++next_) {
        DayCommand& due = commands_[next_];
        // The frame decides only when both the caller and the line give one; otherwise the day
        // does, so day 3 is due at date 3.0 but not at 2.9.
        const bool come = frame && due.frame ? *due.frame <= *frame : static_cast<float>(due.day) <= date;
        // The first entry not yet due holds back all those behind it, even one whose own frame has
        // come.
        if (!come) break;
        // The end entry is stepped over without a call to `afterEach`, which lets Done() become
        // true.
        if (!due.command) continue;
        game::CommandResult result = game::RunCommand(context, *due.command);
        // A refusal does not stop the run: it is collected, `afterEach` still hears of the
        // command, and the next one follows.
        if (result.Refused()) refused.push_back({due.day, due.command->Describe(), std::move(*result.refusal)});
        if (afterEach) afterEach(due);
    }
    return refused;
}

bool DayCommandRunner::Framed() const {
    // One line with a frame is enough.
    return std::any_of(commands_.begin(), commands_.end(), [](const DayCommand& c) { return c.frame.has_value(); });
}

std::optional<int64_t> DayCommandRunner::EndFrame() const {
    // The parser lets in one end line at most, so the first null command is the end, wherever the
    // sort by day put it.
    for (const DayCommand& command : commands_) {
        if (!command.command) return command.frame;
    }
    return std::nullopt;
}

}  // namespace veltrane::startup
