/*
 * Flattens sheets into one text, skipping empty cells, so that a changed cell shows up as one
 * changed line. It escapes line feed, tab, carriage return and backslash, the same four that
 * ParseTextRows decodes.
 */
#include "tables/generators/textconv.h"

namespace veltrane::tables::generators {

std::string WorkbookAsText(const std::vector<Sheet>& sheets) {
    std::string text;
    for (const Sheet& sheet : sheets) {
        for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
            for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
                const std::string& cell = sheet.rows[row][column];
                if (cell.empty()) {
                    continue;
                }
                // The loop indexes are zero-based; row 1, column 1 of the sheet Texts gives the
                // prefix "Texts!B2".
                text += sheet.name + "!" + CellReference(row, column) + "\t";
                for (const char c : cell) {
                    if (c == '\n') {
                        text += "\\n";
                    } else if (c == '\t') {
                        text += "\\t";
                    } else if (c == '\r') {
                        text += "\\r";
                    } else if (c == '\\') {
                        text += "\\\\";
                    } else {
                        text += c;
                    }
                }
                text += '\n';
            }
        }
    }
    return text;
}

}  // namespace veltrane::tables::generators
