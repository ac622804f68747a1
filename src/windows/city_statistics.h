#pragma once

#include "engine/ui/text_value.h"
#include "state/game_data.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What the four read-only windows of the city's numbers show: the month's balance sheet, the
// demand of the ten zone kinds, the statistics list and the GDP by sector. Each is composed from
// the running city alone; the windows draw these as they are.
namespace veltrane::windows {

// One line of the balance sheet: its icon ("" for none), its text key and its figure.
struct BalanceLine {
    std::string_view icon;
    std::string_view key;
    float value = 0;
};

struct BalanceSheet {
    // Seven items, then "总收入".
    std::vector<BalanceLine> income;
    // Eleven items, then "总支出".
    std::vector<BalanceLine> expenses;
    float balance = 0;
};
BalanceSheet ComposeBalanceSheet(const state::GameData& city);

// The demand window's bars are this high at 1000 or more.
inline constexpr float kDemandWindowBarHeight = 380;
inline constexpr float kDemandWindowBarWidth = 120;

// The caption of a zone kind in the demand window: its wealth, a line break, its zone ("Man":
// the zone alone).
engine::ui::TextValue DemandCaption(std::string_view kind);

// One line of the statistics list: a header, or a label and its value.
struct GlobalDataLine {
    bool header = false;
    // The text keys whose translations make the label, in order.
    std::vector<std::string_view> keys;
    // The figures as the list writes them (plain numbers, "a/b", "a/b/c"); the pollution in the
    // short form of the language.
    engine::ui::TextValue value;
};
std::vector<GlobalDataLine> GlobalDataLines(const state::GameData& city);
// The label of a line in `language`: its keys' texts, a word's blank between them where the
// language spaces its words ("Low-Wealth Population"; "低财富人口").
engine::ui::TextValue GlobalDataLabel(const GlobalDataLine& line, std::string_view language);

// The GDP window: the three sectors' shares of the total (0 without a GDP) and each sector's block
// types, largest first.
struct GdpSector {
    float gdp = 0;
    float share = 0;
    // Block type and its GDP.
    std::vector<std::pair<std::string, float>> entries;
};
struct GdpView {
    float total = 0;
    float perCapita = 0;
    float perLand = 0;
    std::array<GdpSector, 3> sectors;
};
GdpView ComposeGdpView(const state::GameData& city);
// The picture of a block type in a GDP line: every industrial kind shows the industry's.
std::string GdpPictureName(std::string_view blockType);

}  // namespace veltrane::windows
