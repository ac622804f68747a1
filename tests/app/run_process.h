#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::testing {

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs a program to its end in `folder` with extra environment variables; its output goes
// through files in `folder`, which are removed again.
ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                         const std::vector<std::pair<std::string, std::string>>& environment = {});

// Runs the game's executable with `arguments`, split at blanks (no argument holds one of its own).
ProcessResult RunVeltrane(const std::string& arguments);

// The non-empty lines of a text.
std::vector<std::string> Lines(const std::string& text);

}  // namespace veltrane::testing
