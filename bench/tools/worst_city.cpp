// Writes the worst-case city of the save benchmark as a save file, or reads a save and writes
// it again, so that a whole process of saving or loading can be timed and its memory measured
// (for example with /usr/bin/time -v).
//
//   veltrane-worst-city save FILE      build the city, then save it
//   veltrane-worst-city resave IN OUT  load IN, then save it as OUT
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "../worst_case_city.h"
#include "game/file_io.h"
#include "state/save_codec.h"

namespace {

using namespace veltrane::state;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int Save(const GameData& city, const std::string& path) {
    const auto start = Clock::now();
    ByteBuffer file = EncodeSave(city);
    std::string error = veltrane::game::WriteFileAtomically(path, file.view());
    if (!error.empty()) {
        std::fprintf(stderr, "veltrane-worst-city: %s\n", error.c_str());
        return 1;
    }
    std::printf("saved %s: %zu bytes in %.3f s\n", path.c_str(), file.size(), SecondsSince(start));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "save") == 0) {
        const auto start = Clock::now();
        auto city = veltrane::bench::WorstCaseCity();
        std::printf("built the city in %.3f s\n", SecondsSince(start));
        const int code = Save(*city, argv[2]);
        // The process ends here: its memory goes back whole, without the city's records freed one
        // by one first, as the game leaves its city to the end of its process.
        std::fflush(stdout);
        std::_Exit(code);
    }
    if (argc == 4 && std::strcmp(argv[1], "resave") == 0) {
        const auto start = Clock::now();
        veltrane::game::FileBytes bytes = veltrane::game::ReadWholeFile(argv[2], kMaxSaveContentBytes);
        if (!bytes.error.empty()) {
            std::fprintf(stderr, "veltrane-worst-city: %s\n", bytes.error.c_str());
            return 2;
        }
        Decoded<GameData> city = DecodeSave(bytes.data.view());
        if (!city) {
            std::fprintf(stderr, "veltrane-worst-city: %s: %s\n", argv[2], city.error.c_str());
            return 2;
        }
        std::printf("loaded %s in %.3f s\n", argv[2], SecondsSince(start));
        return Save(*city.record, argv[3]);
    }
    std::fprintf(stderr, "usage: veltrane-worst-city save FILE | resave IN OUT\n");
    return 1;
}
