#include "localisation/language_data.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using veltrane::localisation::LanguageData;

// One window refresh translates every label it shows; a hit must stay far below a microsecond.
void BM_LookupHit(benchmark::State& state, const char* language, const char* key) {
    const std::string code = language;
    LanguageData::BindLanguage(&code);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LanguageData::trans(key));
    }
    LanguageData::BindLanguage(nullptr);
}
BENCHMARK_CAPTURE(BM_LookupHit, ShortChinese, "SC", "资金不足");
BENCHMARK_CAPTURE(BM_LookupHit, ShortEnglish, "EN", "资金不足");
BENCHMARK_CAPTURE(BM_LookupHit, Identifier, "DE", "Eletric");
BENCHMARK_CAPTURE(BM_LookupHit, WithLineBreaks, "JP", "保存完毕*n本存档已游玩{Time}");

void BM_LookupMiss(benchmark::State& state) {
    const std::string code = "EN";
    LanguageData::BindLanguage(&code);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LanguageData::trans("市政厅"));
    }
    LanguageData::BindLanguage(nullptr);
}
BENCHMARK(BM_LookupMiss);

}  // namespace
