// Saving and loading the largest city at its worst (worst_case_city.h).
#include <benchmark/benchmark.h>

#include <memory>

#include "state/gzip.h"
#include "state/save_codec.h"
#include "worst_case_city.h"

namespace {

using namespace veltrane::state;
using veltrane::bench::WorstCaseCity;

// Built on the first call and kept for the whole run, so all the benchmarks here work on the same
// city.
const GameData& City() {
    static const std::shared_ptr<GameData> city = WorstCaseCity();
    return *city;
}

// The city encoded but not yet compressed: the input of the compressing and decoding benchmarks.
const ByteBuffer& Content() {
    static const ByteBuffer content = EncodeCity(City());
    return content;
}

// The save's own file: members of a piece each.
const ByteBuffer& File() {
    static const ByteBuffer file = EncodeSave(City());
    return file;
}

// Sizes in millions of bytes: 2,500,000 bytes show as 2.5. It is called after the timed loop
// because the first call may have to encode the content or the file.
void SetBytes(benchmark::State& state) {
    state.counters["content_MB"] = static_cast<double>(Content().size()) / 1e6;
    state.counters["file_MB"] = static_cast<double>(File().size()) / 1e6;
}

void BM_SaveEncode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EncodeCity(City()));
    SetBytes(state);
}

// Compression alone, at the level given by the argument. The size is kept to report what each
// level's time buys.
void BM_SaveCompress(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) size = GzipCompress(Content().view(), level).size();
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

// Encoding and compressing in one call, to set against the two separate times above.
void BM_SaveWhole(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSave(City()));
    SetBytes(state);
}

void BM_LoadDecompress(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GzipDecompress(File().view(), kMaxSaveContentBytes));
    SetBytes(state);
}

// Freeing the loaded city is left out of the timing: it is the old city's end, not the load.
template <class Load>
void TimeLoads(benchmark::State& state, Load load) {
    for (auto _ : state) {
        Decoded<GameData> city = load();
        if (!city) state.SkipWithError(city.error.c_str());
        state.PauseTiming();
        // The city must go while the clock is stopped. Left to the end of the loop body, it would
        // be freed after ResumeTiming and counted as load time.
        city.record.reset();
        state.ResumeTiming();
    }
    SetBytes(state);
}

// Decoding alone, from content that is already unpacked.
void BM_LoadDecode(benchmark::State& state) {
    TimeLoads(state, [] { return DecodeCity(Content().view()); });
}

// The whole load, from the compressed file to the city.
void BM_LoadWhole(benchmark::State& state) {
    TimeLoads(state, [] { return DecodeSave(File().view()); });
}

BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMillisecond)->MinTime(2);
// Run twice, at the level named for saves and at level 6, so the two can be compared in time and
// in file size.
BENCHMARK(BM_SaveCompress)->Arg(kSaveCompressionLevel)->Arg(6)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LoadDecompress)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LoadDecode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LoadWhole)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
