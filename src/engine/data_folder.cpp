/*
 * Chooses the folder for the program's own data from the environment, then proves it usable by
 * writing a file there.
 */
#include "engine/data_folder.h"

#include "engine/files.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace veltrane::engine {

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // With HOME unset or empty, the account's entry in the user database names the folder; failing
    // that too, the working directory stands in.
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "veltrane";
    }
    return HomeFolder() / ".local" / "share" / "veltrane";
}

std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return "the data folder has no name";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the data folder " + folder.string() + ": " + error.message();
    if (!std::filesystem::is_directory(folder, error)) return "the data folder " + folder.string() + " is not a folder";
    auto probe = folder / ".veltrane-write-test";
    // Permission bits alone do not show a read-only or full disk, so an empty file goes through
    // the same steps as a real save.
    if (auto failure = WriteFileAtomically(probe, std::string_view{})) {
        return "cannot write in the data folder " + folder.string() + ": " + *failure;
    }
    // A failed removal is ignored: the write has already succeeded.
    std::filesystem::remove(probe, error);
    return std::nullopt;
}

}  // namespace veltrane::engine
