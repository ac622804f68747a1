#pragma once

#include "construction/construction_verbs.h"
#include "engine/engine.h"
#include "scripted_city.h"
#include "view/city_view.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrane::bench {

// The city of bench/system_map7_city.txt in the headless game scene with its map view, playing at
// speed 5 on a 1920x1080 screen: what the frame benchmarks draw.
inline std::unique_ptr<scripted::ScriptedCity> Map7CityAtFullHd() {
    std::string error;
    auto city = scripted::ScriptedCity::OnSystemMap("System_Map7", error, view::BuildCityView);
    if (!city) throw std::runtime_error(error);
    game::CommandVerbs verbs;
    construction::RegisterConstructionVerbs(verbs);
    const std::vector<std::string> problems =
        city->RunCommandFile(std::string(VELTRANE_SOURCE_DIR) + "/bench/system_map7_city.txt", verbs);
    if (!problems.empty()) throw std::runtime_error(problems.front());
    city->City().GameSpeed = 5;
    city->City().GamePause = false;
    city->run.Engine().SetScreenSize({1920, 1080});
    return city;
}

}  // namespace veltrane::bench
