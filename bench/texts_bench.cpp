/*
 * Times the text work of the interface: translating single keys, rebuilding the effect tooltips
 * and composing building descriptions. Each benchmark makes its own game context and sets the
 * language in its settings before fetching or building texts, so no language carries over from one
 * benchmark to the next.
 */
#include "game/game_manager.h"
#include "localisation/building_description.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "tables/big_build_static_data.h"
#include "windows/windows_parts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using veltrane::localisation::LanguageData;
using veltrane::localisation::LanguageOf;
using veltrane::game::GameContext;
using veltrane::game::SettingsOf;

// One window refresh translates every label it shows; a hit must stay far below a microsecond.
void BM_LookupHit(benchmark::State& state, const char* language, const char* key) {
    GameContext context{veltrane::windows::WindowsParts()};
    SettingsOf(context).Language = language;
    LanguageData& texts = LanguageOf(context);
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts.trans(key));
    }
}
// Each line registers its own run, named after the second argument, with the language and key that
// follow. Keys are either Chinese texts or identifiers, and are passed exactly as written, with
// marks such as *n and {Time} left in.
BENCHMARK_CAPTURE(BM_LookupHit, ShortChinese, "SC", "资金不足");
BENCHMARK_CAPTURE(BM_LookupHit, ShortEnglish, "EN", "资金不足");
BENCHMARK_CAPTURE(BM_LookupHit, Identifier, "DE", "Eletric");
BENCHMARK_CAPTURE(BM_LookupHit, WithLineBreaks, "JP", "保存完毕*n本存档已游玩{Time}");

void BM_LookupMiss(benchmark::State& state) {
    GameContext context{veltrane::windows::WindowsParts()};
    SettingsOf(context).Language = "EN";
    // Same language as the ShortEnglish hit, so the costs of a hit and a miss can be set side by
    // side.
    LanguageData& texts = LanguageOf(context);
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts.trans("市政厅"));
    }
}
BENCHMARK(BM_LookupMiss);

// The game-scene build and every language switch rebuild both effect tables at once.
void BM_RebuildEffectTooltips(benchmark::State& state) {
    GameContext context{veltrane::windows::WindowsParts()};
    SettingsOf(context).Language = "EN";
    for (auto _ : state) {
        // The results stay in the context, which is reused, so every pass after the first rebuilds
        // tables that already exist.
        veltrane::localisation::RebuildEffectTooltips(context);
    }
}
BENCHMARK(BM_RebuildEffectTooltips);

// The build menu composes one description per selection; this composes all 67 of the catalogue.
void BM_DescribeTheCatalogue(benchmark::State& state) {
    GameContext context{veltrane::windows::WindowsParts()};
    SettingsOf(context).Language = "DE";
    // The texts and the registry are fetched once before the loop, leaving only the composing to
    // be timed.
    const auto texts = LanguageOf(context).Current();
    const auto& registry = context.Get<veltrane::tables::BlockRegistry>();
    for (auto _ : state) {
        // One iteration covers the whole catalogue, so divide the reported time by 67 for a single
        // description: 670 microseconds would mean 10 each.
        veltrane::tables::BigBuildStaticData::ForEachRecord([&](const veltrane::tables::TableRecord& record) {
            benchmark::DoNotOptimize(
                veltrane::localisation::GetBuildingInfo(record, record.Text("Type"), texts, registry));
        });
    }
}
BENCHMARK(BM_DescribeTheCatalogue);

}  // namespace
