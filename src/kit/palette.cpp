/*
 * Reads colours from hexadecimal strings and cuts numbers to a given count of decimals, keeping no
 * state and answering unusable input with a fixed value (white or 0) instead of an exception.
 */
#include "kit/palette.h"

#include "engine/log.h"

#include <cmath>
#include <string>

namespace veltrane::kit {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // A negative result marks a character that is no digit, which StringToColor tests before it
    // does any sum.
    return -1;
}

}  // namespace

engine::Color ColorData::StringToColor(std::string_view colorString, float A, const engine::EngineLog* log) {
    while (!colorString.empty() && colorString.front() == '#') colorString.remove_prefix(1);
    std::string text(colorString);
    // The shorthand doubles its digits: "3BC" becomes "33BBCC".
    if (text.size() == 3) text = {text[0], text[0], text[1], text[1], text[2], text[2]};
    if (text.size() != 6) {
        engine::LineTo(log, "无效的颜色字符串格式，正确格式应为#RRGGBB或RRGGBB");
        // The fallback is opaque white; the alpha passed in A is not applied to it.
        return {1, 1, 1, 1};
    }
    float parts[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[std::size_t(i) * 2]), lo = HexDigit(text[std::size_t(i) * 2 + 1]);
        if (hi < 0 || lo < 0) {
            engine::LineTo(log, "颜色转换失败: " + text.substr(std::size_t(i) * 2, 2) + " is not hexadecimal");
            return {1, 1, 1, 1};
        }
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        parts[i] = float(hi * 16 + lo) / 255;
    }
    return {parts[0], parts[1], parts[2], A};
}

float MathTool::FloatPointNums_ByFloor(float Num, int PointNum) {
    if (std::isnan(Num)) return 0;
    const float p = std::pow(10.0f, float(PointNum));
    return std::floor(p * Num) / p;
}

float MathTool::FloatPointNums_ByRound(float Num, int PointNum) {
    if (std::isnan(Num)) return 0;
    // Scaled in double to keep float error out of the halves: 2.25 to one decimal goes through
    // 22.5 and 23 to 2.3.
    const double p = std::pow(10.0, PointNum);
    return static_cast<float>(std::round(double(Num) * p) / p);
}

}  // namespace veltrane::kit
