/*
 * Prepares a tile's satisfaction figures as lines of icon, text, fill and colour name.
 * SatisfactionKinds merges the manager's five lists into one order, and SatisfactionLinesOf makes
 * a line for each kind from the present and needed values the construction services return.
 * Colours travel as the names "Red", "Yellow" and "Green", which SatisfactionColourOf turns into
 * real colours.
 */
#include "windows/satisfaction_window_model.h"

#include "simulation/satisfaction_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace veltrane::windows {
namespace {

using simulation::SatisfactionManager;

constexpr std::pair<std::string_view, std::string_view> kIcons[] = {
    {"Safe", "Safe"},     {"Xiaofang", "Xiaofang"},     {"NuclearSafe", "Nuclear"}, {"Traffic", "BusStation"},
    {"Jiankang", "Jiankang"}, {"Job", "Work"},          {"Com", "Com"},             {"Primary", "Primary"},
    {"Middle", "Middle"}, {"University", "University"}, {"Cultural", "Star"},       {"Park", "Park"},
    {"ComGood", "Goods"}, {"Employment", "Work"},
};

std::string IconOf(std::string_view kind) {
    for (const auto& [name, icon] : kIcons) {
        if (name == kind) return std::string(icon);
    }
    // Kinds missing from the table still get a picture.
    return "Star";
}

}  // namespace

// An unknown name gives no value, so the caller can tell it from a real colour.
std::optional<engine::Color> SatisfactionColourOf(std::string_view name) {
    const auto colour = [](simulation::SatisfactionColor c) { return engine::Color{c.r, c.g, c.b, c.a}; };
    if (name == "Red") return colour(SatisfactionManager::RedColor);
    if (name == "Yellow") return colour(SatisfactionManager::YellowColor);
    if (name == "Green") return colour(SatisfactionManager::GreenColor);
    return std::nullopt;
}

std::vector<std::string_view> SatisfactionKinds() {
    std::vector<std::string_view> kinds;
    const auto add = [&kinds](const auto& list) {
        for (const std::string_view kind : list) {
            // A kind found in several lists is kept once, where it first appears, so the order of
            // the add calls below fixes the order of the lines.
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
    };
    add(SatisfactionManager::GeneralSatisfactionTypeList);
    add(SatisfactionManager::ResSatisfactionTypeList);
    add(SatisfactionManager::ComSatisfactionTypeList);
    add(SatisfactionManager::ManSatisfactionTypeList);
    add(SatisfactionManager::OfficeSatisfactionTypeList);
    return kinds;
}

std::vector<SatisfactionLine> SatisfactionLinesOf(const construction::Worksite& site, const state::TileData& tile) {
    const construction::ConstructionServices& services = site.Services();
    std::vector<SatisfactionLine> lines;
    for (const std::string_view kind : SatisfactionKinds()) {
        SatisfactionLine& line = lines.emplace_back();
        line.kind = std::string(kind);
        line.icon = IconOf(kind);
        // Either service function may be unset, in which case its value counts as 0.
        const float now = services.ReturnNowValue ? services.ReturnNowValue(tile, kind) : 0.0f;
        const float need = services.ReturnNeedValue ? services.ReturnNeedValue(tile, kind) : 0.0f;
        // Kinds the tile doesn't need still get a line, marked as not shown, so the number and
        // order of lines are the same for every tile.
        line.shown = need >= 1;
        // True for a need below 1, such as 0.8, which truncates to 0. The figures then end in "--"
        // and the divisions by need are skipped.
        if (static_cast<int64_t>(std::trunc(need)) <= 0) {
            line.figures = site.ShortNum(now, 0) + "/--";
        } else {
            // 30 of 40 fills 0.75, and 150 of 100 stops at 1, just as the percentage stops at 100.
            line.fill = std::min(now / need, 1.0f);
            // The share is taken of the figures themselves: 59 of 100 reads 59 %, not the 58 a
            // fraction times 100 truncates to.
            line.figures = site.ShortNum(now, 0) + "/" + site.ShortNum(need, 0) + " (" +
                           std::to_string(static_cast<int64_t>(std::min(now * 100 / need, 100.0f))) + "%)";
        }
        // Kept unrounded for the thresholds: 59.9 is printed as 59 but compared as 59.9. A need
        // below 1 counts as 0 percent.
        const float percent = static_cast<int64_t>(std::trunc(need)) <= 0 ? 0.0f : std::min(now * 100 / need, 100.0f);
        line.colour = percent < SatisfactionManager::RedValue      ? "Red"
                      : percent < SatisfactionManager::YellowValue ? "Yellow"
                                                                    : "Green";
    }
    return lines;
}

}  // namespace veltrane::windows
