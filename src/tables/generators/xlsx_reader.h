#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::tables::generators {

// One worksheet as text: rows[0] is the sheet's row 1, rows[r][c] the cell in column c + 1.
// A cell the sheet does not hold reads as "", and a row keeps its gaps, so the column a
// cell's reference names is always its index here.
struct Sheet {
    std::string name;
    std::vector<std::vector<std::string>> rows;

    // The text of the cell in zero-based row and column, "" where the sheet holds nothing.
    const std::string& Cell(std::size_t row, std::size_t column) const;
};

// The spreadsheet name of a zero-based cell position: row 6, column 2 -> "C7".
std::string CellReference(std::size_t row, std::size_t column);

// A missing, unreadable or damaged workbook; what() names the file and what was wrong.
class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every sheet of an Office Open XML workbook (.xlsx), in workbook order. Cells come as
// text: shared and inline strings (rich-text runs joined), numbers as stored, booleans
// as "TRUE" or "FALSE", formula results as cached.
std::vector<Sheet> ReadWorkbook(const std::filesystem::path& path);

// The same from the bytes of a workbook; `label` names it in error messages.
std::vector<Sheet> ReadWorkbookFromMemory(std::string_view bytes, const std::string& label);

}  // namespace veltrane::tables::generators
