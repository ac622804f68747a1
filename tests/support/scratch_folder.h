/*
 * Gives a test its own directory for as long as the object lives: the constructor makes it, the
 * destructor deletes it, and copying is off so that two objects never delete the same one.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrane::testing {

// A fresh empty folder for one test, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        // With an error_code a failed removal is not thrown, which in a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // directory_iterator gives no fixed order, so compare the result sorted or regardless of
    // order. Only direct children are listed.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace veltrane::testing
