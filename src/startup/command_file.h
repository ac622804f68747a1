#pragma once

#include "game/command.h"

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace veltrane::startup {

// One line of a command file: `day D VERB ARGS`, the command to run on game day D. A journal's
// line `day D at F VERB ARGS` also names the frame it ran on, counted from the frame the city
// opened on, and its last line `day D at F end` the frame its run ended after; an end line has
// no command.
struct DayCommand {
    int64_t day = 0;
    int line = 0;
    std::unique_ptr<game::Command> command;
    std::optional<int64_t> frame;
};

// The last frame a journal's line may name: the frames of some 200 days of play at 60 frames a
// second, as --days takes at most 2^30 days; a journal's end bounds its play as --days does.
inline constexpr int64_t kMaxJournalFrame = int64_t{1} << 30;

// A command file read whole: its commands in the order they run (by day, then by line), or the
// first line that is not a command, as "FILE:N: reason". Blank lines and everything from "#" on
// are ignored. Nothing may follow a journal's end line, nor name a frame after it.
using CommandFileRead = std::variant<std::vector<DayCommand>, std::string>;
CommandFileRead ReadCommandFile(const std::string& path, const game::CommandVerbs& verbs);
// The same for text already read; `name` stands for the file in messages.
CommandFileRead ParseCommandFile(const std::string& name, std::string_view text, const game::CommandVerbs& verbs);

// A command that was refused on its day.
struct RefusedCommand {
    int64_t day = 0;
    std::string command;  // in the command-file form
    game::Refusal refusal;
};

// Runs the commands of a file on their days, each through the one command path.
class DayCommandRunner {
public:
    explicit DayCommandRunner(std::vector<DayCommand> commands) : commands_(std::move(commands)) {}
    // Runs every command whose day has come by `date` and not run yet, `afterEach` hearing of
    // each once it has run; the refused ones. Given the frame about to run, a command that names
    // its frame waits for that frame instead.
    std::vector<RefusedCommand> RunDue(game::GameContext& context, float date, std::optional<int64_t> frame = {},
                                       const std::function<void(const DayCommand&)>& afterEach = {});
    bool Done() const { return next_ >= commands_.size(); }
    // The commands not run yet, in their order.
    std::span<const DayCommand> Pending() const { return std::span(commands_).subspan(next_); }
    // Whether the commands name their frames (a journal), and the frame their run ended after.
    bool Framed() const;
    std::optional<int64_t> EndFrame() const;

private:
    std::vector<DayCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace veltrane::startup
