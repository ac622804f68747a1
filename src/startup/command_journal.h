#pragma once

#include "engine/appending_file.h"
#include "state/game_data.h"
#include "state/system_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::startup {

// The journal of a game run: every command the run executed, as command-file lines
// `day D at F VERB ARGS` (F counts frames from the one the city opened on), ended by
// `day D at F end`, the frame after which the run stopped. Beside it, START_SUFFIX holds the city
// as it opened and SETTINGS_SUFFIX the settings it opened with (the free buildings, the quick
// research, the achievements reached and the rest of what shapes play, which the journal holds
// only as they change). `veltrane simulate` plays the journal from that save with those settings
// and ends on the run's city.
// Each line is appended and flushed to the disk as it comes, so a reader never finds half a line,
// an interrupted run leaves every command it executed, and a line costs the same however long
// the journal has grown.
//
// The first write that fails ends the journal: it is returned once, and nothing more is written.
class CommandJournal {
public:
    static constexpr std::string_view kStartSuffix = ".start.gz";
    static constexpr std::string_view kSettingsSuffix = ".settings";

    // Why the path cannot be a journal: it, or the start save or settings beside it, is a folder,
    // a FIFO or anything but a plain file, or its folder is missing. Nothing when it can.
    static std::optional<std::string> PathRefusal(const std::string& path);

    explicit CommandJournal(std::string path) : path_(std::move(path)) {}
    std::string StartSavePath() const { return path_ + std::string(kStartSuffix); }
    std::string StartSettingsPath() const { return path_ + std::string(kSettingsSuffix); }

    // Clears what a killed run left half-written beside the journal and its start save, and writes
    // the journal with no command yet, so that a path that cannot be written is known at once.
    // What went wrong, or nothing.
    std::optional<std::string> Begin();
    // A city opened on `frame` with those settings: the start save and settings are written and
    // the journal begins again.
    std::optional<std::string> Open(const state::GameData& city, const state::SystemData& settings, int64_t frame);
    bool Following() const { return opened_.has_value() && !failed_; }
    // Whether a write failed, so that the journal does not hold the run.
    bool Failed() const { return failed_; }
    // A command the runner executed on `frame` of the run, on the city's date.
    std::optional<std::string> Record(std::string_view words, float date, int64_t frame);
    // The run ended after `frame`.
    std::optional<std::string> End(float date, int64_t frame);

private:
    // Replaces the journal with its header alone and appends to it from then on.
    std::optional<std::string> Restart();
    std::optional<std::string> Append(float date, int64_t frame, std::string_view words);
    // The first failure, once; nothing after it.
    std::optional<std::string> Failing(std::optional<std::string> error);

    std::string path_;
    engine::AppendingFile file_;
    std::optional<int64_t> opened_;
    bool failed_ = false;
};

}  // namespace veltrane::startup
