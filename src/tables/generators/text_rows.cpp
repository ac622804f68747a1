/*
 * Reads tab-separated text into rows and merges such rows into the last sheet of a workbook,
 * matching them by the key in the first field. ParseTextRows checks field count, empty keys and
 * repeated keys, and reports a bad line as a runtime_error carrying the label and line number.
 * WithTextRows relies on those checks: it takes row[0] without looking at the row's size.
 */
#include "tables/generators/text_rows.h"

#include <map>
#include <stdexcept>

namespace veltrane::tables::generators {
namespace {

// Works on a field that is already split off, so an escaped tab ends up inside the text and does
// not start a new field.
std::string Unescaped(std::string_view field, const std::string& where) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        // Moves onto the character after the backslash. In a field such as "ab\" there is none,
        // and the switch would read past the end.
        if (++i == field.size()) throw std::runtime_error(where + ": a backslash ends the field");
        switch (field[i]) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case '\\': text += '\\'; break;
            default: throw std::runtime_error(where + ": unknown escape \\" + std::string(1, field[i]));
        }
    }
    return text;
}

}  // namespace

std::vector<std::vector<std::string>> ParseTextRows(std::string_view tsv, const std::string& label) {
    std::vector<std::vector<std::string>> rows;
    std::map<std::string, std::size_t> linesByKey;
    std::size_t lineNumber = 0;
    while (!tsv.empty()) {
        // Counted before blank lines are skipped, so error messages give the line's position in
        // the input.
        ++lineNumber;
        const std::size_t end = tsv.find('\n');
        std::string_view line = tsv.substr(0, end);
        // The npos test ends the loop: npos + 1 wraps to 0, which would leave the same last line
        // to be read again.
        tsv = end == std::string_view::npos ? std::string_view{} : tsv.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::string where = label + ":" + std::to_string(lineNumber);
        std::vector<std::string> row;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            // For the last field tab is npos, and substr cuts the oversized length down to the
            // rest of the line. A line ending in a tab gives an empty last field.
            row.push_back(Unescaped(line.substr(start, tab - start), where));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (row.size() != kTextColumns.size()) {
            throw std::runtime_error(where + ": expected " + std::to_string(kTextColumns.size()) +
                                     " tab-separated fields (Key SC TC EN DE JP), found " +
                                     std::to_string(row.size()));
        }
        if (row[0].empty()) throw std::runtime_error(where + ": the key is empty");
        const auto [place, added] = linesByKey.emplace(row[0], lineNumber);
        if (!added) {
            throw std::runtime_error(where + ": the key was already given on line " + std::to_string(place->second));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Sheet> WithTextRows(std::vector<Sheet> sheets, const std::vector<std::vector<std::string>>& rows,
                                const std::string& label) {
    if (sheets.empty()) sheets.push_back(Sheet{"Texts", {kTextColumns}});
    Sheet& sheet = sheets.back();
    if (sheet.rows.empty() || sheet.rows.front() != kTextColumns) {
        throw std::runtime_error(label + ": sheet " + sheet.name + " does not start with the row Key SC TC EN DE JP");
    }
    std::map<std::string, std::size_t> rowOfKey;
    // Starts at 1 to leave out the header. emplace keeps the earlier entry, so if the sheet
    // repeats a key, its first row is the one replaced.
    for (std::size_t row = 1; row < sheet.rows.size(); ++row) rowOfKey.emplace(sheet.Cell(row, 0), row);
    for (const std::vector<std::string>& row : rows) {
        const auto found = rowOfKey.find(row[0]);
        if (found != rowOfKey.end()) {
            sheet.rows[found->second] = row;
        } else {
            // The size before push_back is the index the new row will get: with a header and three
            // rows it is 4.
            rowOfKey.emplace(row[0], sheet.rows.size());
            sheet.rows.push_back(row);
        }
    }
    return sheets;
}

}  // namespace veltrane::tables::generators
