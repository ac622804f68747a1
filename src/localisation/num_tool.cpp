#include "localisation/num_tool.h"

#include "localisation/language_data.h"

#include <cmath>

namespace veltrane::localisation {
namespace {

float CutToDecimals(float value, std::int32_t decimals) {
    const float scale = std::pow(10.0f, static_cast<float>(decimals));
    return std::floor(scale * value) / scale;
}

}  // namespace

std::string NumTool::ShortNum(float money, std::int32_t pointNum, bool plusSymbol, const TextContext& texts) {
    // A figure that is not a number (a broken division upstream) shows as 0 rather than "nan".
    if (std::isnan(money)) {
        money = 0;
    }
    std::string text = money < 0 ? "-" : plusSymbol ? "+" : "";
    const float size = std::floor(std::fabs(money));
    const std::string_view language = texts.Language();
    const bool eastAsian = language == "SC" || language == "TC" || language == "JP";

    float divisor = 1;
    std::string_view unit;
    if (eastAsian) {
        if (size >= 100000000.0f) {
            divisor = 100000000.0f;
            unit = "亿";
        } else if (size >= 100000.0f) {
            divisor = 10000.0f;
            unit = "万";
        }
    } else if (size >= 1000000000.0f) {
        divisor = 1000000000.0f;
        unit = "B";
    } else if (size >= 1000000.0f) {
        divisor = 1000000.0f;
        unit = "M";
    } else if (size >= 10000.0f) {
        divisor = 1000.0f;
        unit = "K";
    }
    if (unit.empty()) {
        return text + FigureText(size);
    }
    return text + FigureText(CutToDecimals(size / divisor, pointNum == 0 ? 1 : pointNum)) + texts.T(unit);
}

std::string NumTool::ShortNum(float money, std::int32_t pointNum, bool plusSymbol, state::GameContext& context) {
    return ShortNum(money, pointNum, plusSymbol, LanguageOf(context).Current());
}

}  // namespace veltrane::localisation
