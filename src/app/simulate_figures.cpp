#include "simulate_figures.h"

#include "simulation/date_tool.h"

namespace veltrane::app {
namespace {

int32_t DatePart(const state::GameData& city, std::size_t part) {
    return simulation::DateTool::returnYMDInt(city.Date)[part];
}

float PollutionAverage(const state::GameData& city) {
    const int32_t built = city.mapData->HaveBuildTileCount;
    return built > 0 ? city.TotalPollution / static_cast<float>(built) : 0.0f;
}

}  // namespace

// A figure is one line here.
const std::vector<MonthFigure>& MonthFigures() {
    static const std::vector<MonthFigure> figures = {
        {"date", [](const state::GameData& c) { return nlohmann::ordered_json(c.Date); }},
        {"year", [](const state::GameData& c) { return nlohmann::ordered_json(DatePart(c, 0)); }},
        {"month", [](const state::GameData& c) { return nlohmann::ordered_json(DatePart(c, 1)); }},
        {"day", [](const state::GameData& c) { return nlohmann::ordered_json(DatePart(c, 2)); }},
        {"money", [](const state::GameData& c) { return nlohmann::ordered_json(c.Money); }},
        {"balance", [](const state::GameData& c) { return nlohmann::ordered_json(c.Balance); }},
        {"population", [](const state::GameData& c) { return nlohmann::ordered_json(c.mapData->Population); }},
        {"landPriceAverage", [](const state::GameData& c) { return nlohmann::ordered_json(c.AverageLandPrice); }},
        {"pollutionAverage", [](const state::GameData& c) { return nlohmann::ordered_json(PollutionAverage(c)); }},
    };
    return figures;
}

nlohmann::ordered_json MonthLine(const state::GameData& city) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    for (const MonthFigure& figure : MonthFigures()) line[std::string(figure.name)] = figure.read(city);
    return line;
}

}  // namespace veltrane::app
