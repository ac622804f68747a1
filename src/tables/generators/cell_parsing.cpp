/*
 * Converts cell text to numbers and lists, and floats to C++ literals. It builds on charconv, so
 * the locale has no influence on the result.
 */
#include "tables/generators/cell_parsing.h"

#include <charconv>
#include <cmath>

namespace veltrane::tables::generators {

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that does not fit: "12abc" yields
    // 12 with end at the "a", and only the end check rejects it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat32(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "inf" and "nan" as valid floats, hence the extra isfinite test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string_view item = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
        while (!item.empty() && item.back() == ' ') {
            item.remove_suffix(1);
        }
        // Empty items are kept, so "a,,b" gives three items and an empty text gives one empty
        // item.
        items.emplace_back(item);
        if (comma == std::string_view::npos) {
            return items;
        }
        start = comma + 1;
    }
}

std::string FloatLiteral(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string literal(buffer, result.ptr);
    // to_chars writes 3 as "3", and "3f" is not a valid literal, so it becomes "3.0f"; "1e+06"
    // needs no point.
    if (literal.find_first_of(".e") == std::string::npos) {
        literal += ".0";
    }
    return literal + "f";
}

}  // namespace veltrane::tables::generators
