/*
 * Runs programs as child processes and hands back their exit code and output. RunProcess forks,
 * sends both output streams to files in the given folder, waits, then reads and removes them.
 * RunVeltrane puts the game's executable before the split arguments and runs it in a scratch
 * folder of its own.
 */
#include "run_process.h"

#include "support/scratch_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrane::testing {

namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
    auto outPath = folder / ".process-out";
    auto errPath = folder / ".process-err";
    pid_t child = ::fork();
    if (child == 0) {
        // Both files are opened before the change of folder, so a relative folder still resolves
        // against the parent's.
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and stream buffers copied from the parent by the fork.
        if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Set after the fork, so the parent's own environment stays as it was.
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ProcessResult result;
    int status = 0;
    // A failed fork, or a child ended by a signal, leaves exitCode at -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

ProcessResult RunVeltrane(const std::string& arguments) {
    std::vector<std::string> words{VELTRANE_EXECUTABLE};
    std::istringstream in(arguments);
    for (std::string word; in >> word;) words.push_back(word);
    const ScratchFolder folder;
    return RunProcess(words, folder.Path());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace veltrane::testing
