#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::tables::generators {

// A spreadsheet whose content cannot make a table; what() names the file, the cell and
// what was expected there.
class SheetContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A whole cell as a number of exactly that kind; nullopt for anything else (blanks,
// trailing text, fractions for an int32, values out of range, inf and nan).
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<float> ParseFloat32(std::string_view text);

// The cell's items split at commas, each trimmed of blanks.
std::vector<std::string> SplitList(std::string_view text);

// A C++ float literal that reads back as exactly `value` ("0.05f", "50000.0f", "1e+06f").
std::string FloatLiteral(float value);

}  // namespace veltrane::tables::generators
