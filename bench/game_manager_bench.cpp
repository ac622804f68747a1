// The game manager's file work and the repair of an opened city: a save through the whole
// hand-over (city file, index entry, settings file, screenshot), the settings file with a full
// save index, and the repair of the largest map.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/game_manager.h"
#include "state/settings_file.h"
#include "tables/data_repair_class.h"
#include "windows/windows_parts.h"

namespace {

using namespace veltrane;

class Frame final : public game::ScreenCapture {
public:
    std::optional<engine::Image> Capture() override {
        engine::Image frame(1280, 720);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) frame.At(x, y) = engine::PackRGBA(uint8_t(x), uint8_t(y), 90);
        }
        return frame;
    }
};

class Silent final : public game::GameNotices {
public:
    void Alert(std::string_view, std::string_view) override {}
    void OneTimeNotice(std::string) override {}
    void AutoSaveEventEnded() override {}
    void ShowNoQuitNotice(bool) override {}
};

class Services final : public tables::CityRepairServices {
public:
    float TrafficCost(const state::GameData&, const state::TileData& tile) const override {
        return tile.BlockType == "none" ? 1.0f : 2.0f;
    }
    std::string WealthLevelMax(const state::GameData&, const state::TileData&) const override { return "Low"; }
    const state::MapData* FindMapTemplate(std::string_view) const override { return nullptr; }
    void Trace(std::string_view) const override {}
};

std::filesystem::path BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

// A size-4 city saved to a slot, from the request to the screenshot.
void BM_SaveThroughTheHandOver(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    Frame frame;
    Silent notices;
    game::GameContext context{veltrane::windows::WindowsParts()};
    context.Attach<game::ScreenCapture>(frame);
    context.Attach<game::GameNotices>(notices);
    game::GameManagerSetup setup;
    setup.dataFolder = folder;
    game::GameManager& manager = game::StartGameManager(context, setup);
    manager.OnSceneCreated("Author");
    state::MapData map;
    map.TileDataListInit(4);
    manager.StartNewCity(map, 0);
    for (auto _ : state) {
        manager.SetSelectFileName("Save1");
        manager.saveGame();
        if (manager.TakeUpSaveRequest()) manager.WriteTakenSave();
        manager.PrepareScreenshot();
        manager.TakeScreenshot();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveThroughTheHandOver)->Unit(benchmark::kMillisecond);

// The settings file with a hundred index entries, written and read back.
void BM_SettingsFileRoundTrip(benchmark::State& state) {
    state::SystemData settings;
    settings.DataPatching("EN");
    state::GameData city;
    for (int n = 1; n <= 100; ++n) {
        settings.AddSaveDataDic("Save" + std::to_string(n) + "_msgpack.gz", city, false, state::DateTime::Now());
    }
    for (auto _ : state) {
        state::ByteBuffer file = state::EncodeSettings(settings);
        benchmark::DoNotOptimize(state::DecodeSettings(file.view()));
    }
}
BENCHMARK(BM_SettingsFileRoundTrip)->Unit(benchmark::kMicrosecond);

// The repair of a size-4 city (2,375 tiles) that comes out of an older save.
void BM_RepairOfTheLargestMap(benchmark::State& state) {
    Services services;
    state::GameData city;
    city.mapData->TileDataListInit(4);
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& tile : *city.mapData->TileDataList) {
            tile->NeighborBlockType.SetNull();
            tile->SatisfactionDic.SetNull();
            tile->HaveFacilities = std::vector<state::Text>{"Buoy"};
        }
        state.ResumeTiming();
        tables::DataRepairClass::RepariMethod(city, services);
    }
}
BENCHMARK(BM_RepairOfTheLargestMap)->Unit(benchmark::kMillisecond);

}  // namespace
