/*
 * Records a run's commands as text that can be played again, with the opening save and settings in
 * files beside it. Begin clears leftovers and writes a bare header; Open stores the city and
 * settings, notes the opening frame and starts the text afresh; Record and End then add lines.
 * Write results go through Failing, which reports the first error and ends the recording, so an
 * empty result can also mean that recording had already stopped.
 */
#include "startup/command_journal.h"

#include "engine/files.h"
#include "game/file_io.h"
#include "state/save_codec.h"
#include "state/settings_file.h"

#include <cmath>
#include <filesystem>

namespace veltrane::startup {
namespace {

// An existing plain file is accepted, as is a missing one whose folder exists; a bare name has no
// folder part and passes.
std::optional<std::string> FileRefusal(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status)) {
        if (std::filesystem::is_directory(status)) return path.string() + " is a folder";
        if (!std::filesystem::is_regular_file(status)) return path.string() + " is not a plain file";
        return std::nullopt;
    }
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) return "no folder " + folder.string();
    return std::nullopt;
}

// The temporary files of the atomic writes of `file` that a killed run left beside it. One
// journal has one writer, so any of them, however young, is left over.
void RemoveLeftTemporaries(const std::filesystem::path& file) {
    std::string prefix = ".";
    prefix += file.filename().string();
    prefix += ".tmp-";
    std::error_code error;
    std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // For "run.txt" the prefix is ".run.txt.tmp-" and exactly six characters must follow, so
        // ".run.txt.tmp-abcdefg" is left alone.
        if (name.rfind(prefix, 0) != 0 || name.size() != prefix.size() + 6 || !game::IsAtomicWriteTemporary(name)) continue;
        std::error_code ignored;
        // The link itself is examined, not its target, so a symbolic link with a matching name
        // stays.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(it->path(), ignored))) {
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// The lines start with "#", which the command-file parser drops, so the journal can be read back
// as it stands.
constexpr std::string_view kHeader =
    "# The commands of a game run, each on the frame it ran on, counted from the frame the city opened on.\n"
    "# Played again by: veltrane simulate FILE.start.gz --settings FILE.settings --commands FILE\n";

}  // namespace

std::optional<std::string> CommandJournal::PathRefusal(const std::string& path) {
    if (path.empty()) return std::string("the journal needs a file name");
    for (const std::string& file : {path, path + std::string(kStartSuffix), path + std::string(kSettingsSuffix)}) {
        if (std::optional<std::string> refusal = FileRefusal(file)) return refusal;
    }
    return std::nullopt;
}

std::optional<std::string> CommandJournal::Begin() {
    for (const std::string& file : {path_, StartSavePath(), StartSettingsPath()}) {
        // Leftovers are sought beside the resolved target, the same path that Restart opens for
        // the journal.
        RemoveLeftTemporaries(engine::ResolveOutputPath(file).target);
    }
    return Restart();
}

std::optional<std::string> CommandJournal::Open(const state::GameData& city, const state::SystemData& settings,
                                                int64_t frame) {
    if (failed_) return std::nullopt;
    // Append counts from this frame: opened on 100, a command on frame 130 is written as "at 30".
    opened_ = frame;
    // The save and settings go first; if either fails, the journal text is not started afresh.
    const state::ByteBuffer bytes = state::EncodeSave(city);
    std::string error = game::WriteFileAtomically(StartSavePath(), bytes.view());
    if (!error.empty()) return Failing(error);
    const state::ByteBuffer options = state::EncodeSettings(settings);
    error = game::WriteFileAtomically(StartSettingsPath(), options.view());
    if (!error.empty()) return Failing(error);
    return Restart();
}

std::optional<std::string> CommandJournal::Record(std::string_view words, float date, int64_t frame) {
    if (!Following()) return std::nullopt;
    return Append(date, frame, words);
}

std::optional<std::string> CommandJournal::End(float date, int64_t frame) {
    if (!Following()) return std::nullopt;
    return Append(date, frame, "end");
}

std::optional<std::string> CommandJournal::Restart() {
    if (failed_) return std::nullopt;
    // The header replaces all the file held, so after another Open the journal covers only the
    // newly opened city.
    if (std::optional<std::string> error = engine::WriteFileAtomically(path_, kHeader)) return Failing(error);
    return Failing(file_.Open(engine::ResolveOutputPath(path_).target));
}

std::optional<std::string> CommandJournal::Append(float date, int64_t frame, std::string_view words) {
    // Dates are cut to whole days, 12.7 to 12. Zero, negative and non-finite dates give day 0,
    // which also keeps NaN and infinity out of the integer cast, where they would be undefined.
    const int64_t day = std::isfinite(date) && date > 0 ? static_cast<int64_t>(std::floor(date)) : 0;
    const std::string line =
        "day " + std::to_string(day) + " at " + std::to_string(frame - *opened_) + " " + std::string(words) + "\n";
    return Failing(file_.Append(line));
}

std::optional<std::string> CommandJournal::Failing(std::optional<std::string> error) {
    // Success passes straight through, and so does any error after the first, so the caller hears
    // of a failure once.
    if (!error || failed_) return std::nullopt;
    failed_ = true;
    // Lines already written stay in the file; `failed_` is not reset here, and it makes later Open
    // and Restart calls return at once.
    file_.Close();
    return error;
}

}  // namespace veltrane::startup
