#include "localisation/num_tool.h"

#include "localisation/language_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veltrane::localisation {
namespace {

// Figures beyond this are shown as this: no city reaches it, and it keeps the arithmetic exact.
constexpr std::uint64_t kLargest = 1'000'000'000'000'000'000ull;
// More decimals than a float carries would only show noise.
constexpr std::int32_t kMostDecimals = 6;

// `size` / `divisor`, cut (never rounded) to `decimals`, in its shortest form: exact integer
// arithmetic, so 10110 / 1000 to two decimals is 10.11 and not the 10.1 a float cut gives.
std::string CutQuotient(std::uint64_t size, std::uint64_t divisor, std::int32_t decimals) {
    std::uint64_t scale = 1;
    for (std::int32_t i = 0; i < decimals; ++i) scale *= 10;
    const std::uint64_t whole = size / divisor;
    std::uint64_t fraction = (size % divisor) * scale / divisor;
    std::string text = std::to_string(whole);
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction);
    digits.insert(0, std::to_string(scale).size() - 1 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

}  // namespace

std::string NumTool::ShortNum(float money, std::int32_t pointNum, bool plusSymbol, const TextContext& texts) {
    // A figure that is not a number (a broken division upstream) shows as 0 rather than "nan".
    if (std::isnan(money)) {
        money = 0;
    }
    std::string text = money < 0 ? "-" : plusSymbol ? "+" : "";
    const float magnitude = std::floor(std::fabs(money));
    const std::uint64_t size = magnitude >= float(kLargest) ? kLargest : static_cast<std::uint64_t>(magnitude);
    const std::string_view language = texts.Language();
    const bool eastAsian = language == "SC" || language == "TC" || language == "JP";

    std::uint64_t divisor = 1;
    std::string_view unit;
    if (eastAsian) {
        if (size >= 100000000) {
            divisor = 100000000;
            unit = "亿";
        } else if (size >= 100000) {
            divisor = 10000;
            unit = "万";
        }
    } else if (size >= 1000000000) {
        divisor = 1000000000;
        unit = "B";
    } else if (size >= 1000000) {
        divisor = 1000000;
        unit = "M";
    } else if (size >= 10000) {
        divisor = 1000;
        unit = "K";
    }
    if (unit.empty()) {
        return text + std::to_string(size);
    }
    const std::int32_t decimals = pointNum <= 0 ? 1 : std::min(pointNum, kMostDecimals);
    return text + CutQuotient(size, divisor, decimals) + texts.T(unit);
}

std::string NumTool::ShortNum(float money, std::int32_t pointNum, bool plusSymbol, game::GameContext& context) {
    return ShortNum(money, pointNum, plusSymbol, LanguageOf(context).Current());
}

}  // namespace veltrane::localisation
