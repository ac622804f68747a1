#include "localisation/building_description.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "tables/big_build_static_data.h"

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

// The game-scene build and every language switch rebuild both effect tables at once.
void BM_RebuildEffectTooltips(benchmark::State& state) {
    const std::string code = "EN";
    LanguageData::BindLanguage(&code);
    for (auto _ : state) {
        veltrane::localisation::RebuildEffectTooltips();
    }
    LanguageData::BindLanguage(nullptr);
}
BENCHMARK(BM_RebuildEffectTooltips);

// The build menu composes one description per selection; this composes all 67 of the catalogue.
void BM_DescribeTheCatalogue(benchmark::State& state) {
    const auto texts = veltrane::localisation::TextContext(LanguageData::Lookup(), "DE");
    for (auto _ : state) {
        veltrane::tables::BigBuildStaticData::ForEachRecord([&](const veltrane::tables::TableRecord& record) {
            benchmark::DoNotOptimize(veltrane::localisation::GetBuildingInfo(record, record.Text("Type"), texts));
        });
    }
}
BENCHMARK(BM_DescribeTheCatalogue);

}  // namespace
