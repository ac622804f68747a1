#include "startup/command_file.h"

#include "engine/files.h"
#include "state/file_io.h"

#include <algorithm>
#include <charconv>
#include <sstream>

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

std::string At(const std::string& name, int line, const std::string& reason) {
    return name + ":" + std::to_string(line) + ": " + reason;
}

}  // namespace

CommandFileRead ParseCommandFile(const std::string& name, std::string_view text, const state::CommandVerbs& verbs) {
    std::vector<DayCommand> commands;
    int number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (words[0] != "day") return At(name, number, "expected 'day D VERB ...', not " + engine::QuoteWord(words[0]));
        if (words.size() < 2) return At(name, number, "'day' needs the game day");
        int64_t day = -1;
        const std::string& dayText = words[1];
        const auto parsed = std::from_chars(dayText.data(), dayText.data() + dayText.size(), day);
        if (parsed.ec != std::errc() || parsed.ptr != dayText.data() + dayText.size() || day < 0) {
            return At(name, number, "the day must be a whole number of 0 or more, not " + engine::QuoteWord(dayText));
        }
        if (words.size() < 3) return At(name, number, "day " + std::to_string(day) + " has no command");
        state::CommandParse command = verbs.Parse(std::span(words).subspan(2));
        if (std::string* reason = std::get_if<std::string>(&command)) return At(name, number, *reason);
        commands.push_back({day, number, std::move(std::get<std::unique_ptr<state::Command>>(command))});
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const DayCommand& a, const DayCommand& b) { return a.day < b.day; });
    return commands;
}

CommandFileRead ReadCommandFile(const std::string& path, const state::CommandVerbs& verbs) {
    state::FileBytes file = state::ReadWholeFile(path, kMaxCommandFileBytes);
    if (!file.error.empty()) return file.error;
    const std::span<const uint8_t> bytes = file.data.view();
    return ParseCommandFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), verbs);
}

std::vector<RefusedCommand> DayCommandRunner::RunDue(state::GameContext& context, float date,
                                                     const std::function<void(const DayCommand&)>& afterEach) {
    std::vector<RefusedCommand> refused;
    for (; next_ < commands_.size() && static_cast<float>(commands_[next_].day) <= date; ++next_) {
        DayCommand& due = commands_[next_];
        if (std::optional<state::Refusal> refusal = state::RunCommand(context, *due.command)) {
            refused.push_back({due.day, due.command->Describe(), std::move(*refusal)});
        }
        if (afterEach) afterEach(due);
    }
    return refused;
}

}  // namespace veltrane::startup
