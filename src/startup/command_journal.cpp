#include "startup/command_journal.h"

#include "game/file_io.h"
#include "state/save_codec.h"

#include <cmath>
#include <filesystem>

namespace veltrane::startup {
namespace {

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

constexpr std::string_view kHeader =
    "# The commands of a game run, each on the frame it ran on, counted from the frame the city opened on.\n"
    "# Played again by: veltrane simulate FILE.start.gz --commands FILE\n";

}  // namespace

std::optional<std::string> CommandJournal::PathRefusal(const std::string& path) {
    if (path.empty()) return std::string("the journal needs a file name");
    if (std::optional<std::string> refusal = FileRefusal(path)) return refusal;
    return FileRefusal(path + std::string(kStartSuffix));
}

std::optional<std::string> CommandJournal::Begin() { return Write(); }

std::optional<std::string> CommandJournal::Open(const state::GameData& city, int64_t frame) {
    lines_.clear();
    opened_ = frame;
    const state::ByteBuffer bytes = state::EncodeSave(city);
    const std::string error = game::WriteFileAtomically(StartSavePath(), bytes.view());
    if (!error.empty()) return error;
    return Write();
}

std::optional<std::string> CommandJournal::Record(std::string_view words, float date, int64_t frame) {
    if (!opened_) return std::nullopt;
    lines_.push_back(Line(date, frame, words));
    return Write();
}

std::optional<std::string> CommandJournal::End(float date, int64_t frame) {
    if (!opened_) return std::nullopt;
    lines_.push_back(Line(date, frame, "end"));
    return Write();
}

std::string CommandJournal::Line(float date, int64_t frame, std::string_view words) const {
    const int64_t day = std::isfinite(date) && date > 0 ? static_cast<int64_t>(std::floor(date)) : 0;
    return "day " + std::to_string(day) + " at " + std::to_string(frame - *opened_) + " " + std::string(words) + "\n";
}

std::optional<std::string> CommandJournal::Write() const {
    std::string text(kHeader);
    for (const std::string& line : lines_) text += line;
    const std::string error =
        game::WriteFileAtomically(path_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (error.empty()) return std::nullopt;
    return error;
}

}  // namespace veltrane::startup
