/*
 * Turns a pipe table kept as plain text into rows of cell strings and reads one such cell as a
 * float. FigureRows cuts and trims the cells; Figure then takes a single cell, whose thousands
 * commas are still in it.
 */
#include "tables/figure_rows.h"

#include <sstream>
#include <stdexcept>

namespace veltrane::tables::test_support {
namespace {

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::vector<std::string>> FigureRows(const char* text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 2 || line.front() != '|') {
            continue;
        }
        std::vector<std::string> cells;
        std::size_t start = 1;
        // A cell ends at a bar, so text after the last bar is dropped.
        for (std::size_t bar = line.find('|', start); bar != std::string::npos; bar = line.find('|', start)) {
            std::string cell = Trim(line.substr(start, bar - start));
            // A list such as "a", "b" keeps its outer quotes, since stripping them would leave a",
            // "b.
            if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"' &&
                cell.find("\", \"") == std::string::npos) {
                cell = cell.substr(1, cell.size() - 2);
            }
            cells.push_back(cell);
            start = bar + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

float Figure(const std::string& cell) {
    std::string digits;
    for (const char c : cell) {
        if (c != ',') {
            digits += c;
        }
    }
    std::size_t used = 0;
    const float value = std::stof(digits, &used);
    // stof stops at the first character it cannot use: "12x" gives 12 with 2 of 3 characters used,
    // which is refused here.
    if (used != digits.size()) {
        throw std::invalid_argument("not a figure: " + cell);
    }
    return value;
}

}  // namespace veltrane::tables::test_support
