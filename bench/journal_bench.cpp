// The journal of a game run: one command's line written to the disk, with a journal of a few or
// of thousands of lines before it. Each line is appended and flushed, so the two cost alike.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "startup/command_journal.h"

namespace {

using namespace veltrane;

std::filesystem::path BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

void BM_JournalLineAfterLines(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    startup::CommandJournal journal((folder / "journal.txt").string());
    state::GameData city;
    city.mapData->TileDataListInit(0);
    city.mapData->TileLandPriceSort();
    if (journal.Begin() || journal.Open(city, {}, 0)) {
        state.SkipWithError("the journal cannot be written");
        return;
    }
    int64_t frame = 0;
    for (; frame < state.range(0); ++frame) (void)journal.Record("zone 586 LowRes", 0.0f, frame);
    for (auto _ : state) {
        if (journal.Record("zone 586 LowRes", 0.0f, ++frame)) state.SkipWithError("a line was not written");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_JournalLineAfterLines)->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
