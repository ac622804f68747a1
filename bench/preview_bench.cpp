#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/rasteriser.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "headless_months.h"
#include "scripted_city.h"
#include "view/city_view.h"
#include "windows/game_windows.h"
#include "windows/grid_window_class.h"
#include "windows/placement_preview.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

using namespace veltrane;

// A frame of the game scene on a new city of System_Map7 with the build page open and as many
// tiles as the argument marked by the placement preview (0: the same frame without marks): the frame's update and the map view with its lifted copies
// and their marks drawn by the software rasteriser at 1920x1080 (the copies are drawn every frame,
// above the still map). Reports the mean and the heaviest frame's work.
void BM_FrameWithPreviewCopies(benchmark::State& state) {
    std::string error;
    auto city = scripted::ScriptedCity::OnSystemMap("System_Map7", error, view::BuildCityView);
    if (!city) throw std::runtime_error(error);
    engine::Engine& engine = city->run.Engine();
    engine.SetScreenSize({1920, 1080});
    engine::Object& canvas = engine.CreateObject("UICanvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    const windows::GameWindows opened = windows::BuildGameWindows(engine, city->run.Context(), canvas);
    const auto& tiles = *city->City().mapData->TileDataList;
    // The middle of the map, where the camera starts.
    const int32_t centre = tiles[tiles.size() / 2]->ID;
    opened.gridWindow->ShowFor(centre);
    city->run.Frame();
    std::vector<int32_t> marked;
    // The tiles nearest the camera's centre, so that every mark is drawn.
    const engine::Vec2 at = engine.MainCamera() ? engine.MainCamera()->ScreenToWorldPoint({960, 540}) : engine::Vec2{};
    std::vector<std::pair<float, int32_t>> byDistance;
    for (const auto& tile : tiles) {
        byDistance.emplace_back(std::hypot(tile->PosX - at.x, tile->PosY - at.y), tile->ID);
    }
    std::sort(byDistance.begin(), byDistance.end());
    const std::size_t count = std::min(byDistance.size(), static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < count; ++i) marked.push_back(byDistance[i].second);
    engine::Object* holder = engine.Find("ShowPreviewTileTool");
    auto* tool = holder ? holder->GetComponent<windows::ShowPreviewTileTool>() : nullptr;
    if (!tool) throw std::runtime_error("no preview tool");
    tool->ShowMarks(marked, centre);
    for (int i = 0; i < 5; ++i) {
        city->run.Frame();
        benchmark::DoNotOptimize(engine::Rasterise(engine.BuildDrawList()));
    }
    bench::TimeFrames(state, [&] {
        city->run.Frame();
        benchmark::DoNotOptimize(engine::Rasterise(engine.BuildDrawList()));
    });
    state.counters["copies"] = static_cast<double>(tool->ShowGridHashset().size());
}
BENCHMARK(BM_FrameWithPreviewCopies)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
