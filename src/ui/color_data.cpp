/*
 * Converts hexadecimal colours to engine::Color channels from 0 to 1 and cuts numbers to a given
 * count of decimals. Colours arriving as text go through StringToColor, which reads digits with
 * HexDigit and falls back to opaque white on bad input. The palette constants are built by Hex
 * from literals. Nothing here keeps mutable state, so calls may come in any order.
 */
#include "ui/color_data.h"

#include "engine/log.h"

#include <cmath>
#include <string>

namespace veltrane::ui {

namespace {

// The -1 marks a character that is no hexadecimal digit, so a caller must test for a negative
// value before combining digits. Both 'b' and 'B' give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes 0xRRGGBB and masks away higher bits. 0x3BC61F splits into 59, 198 and 31, which gives
// about 0.23, 0.78 and 0.12.
constexpr engine::Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255, float(rgb & 0xFF) / 255, 1};
}

}  // namespace

engine::Color ColorData::StringToColor(std::string_view colorString, float A) {
    while (!colorString.empty() && colorString.front() == '#') colorString.remove_prefix(1);
    std::string text(colorString);
    // The short form doubles each digit, so "F80" becomes "FF8800".
    if (text.size() == 3) text = {text[0], text[0], text[1], text[1], text[2], text[2]};
    if (text.size() != 6) {
        engine::LogLine("无效的颜色字符串格式，正确格式应为#RRGGBB或RRGGBB");
        // The fallback is fully opaque: A is not used when parsing fails.
        return {1, 1, 1, 1};
    }
    float parts[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[std::size_t(i) * 2]), lo = HexDigit(text[std::size_t(i) * 2 + 1]);
        if (hi < 0 || lo < 0) {
            engine::LogLine("颜色转换失败: " + text.substr(std::size_t(i) * 2, 2) + " is not hexadecimal");
            return {1, 1, 1, 1};
        }
        // The digits "80" give 8 * 16 + 0 = 128, or about 0.502.
        parts[i] = float(hi * 16 + lo) / 255;
    }
    return {parts[0], parts[1], parts[2], A};
}

const engine::Color ColorData::LowRes = Hex(0x3BC61F), ColorData::MidRes = Hex(0x3DB027),
                    ColorData::HighRes = Hex(0x21960C), ColorData::LowCom = Hex(0x9AD5EC),
                    ColorData::MidCom = Hex(0x5FBADD), ColorData::HighCom = Hex(0x3A90D1),
                    ColorData::Man = Hex(0xBB8E4A), ColorData::MidMan = Hex(0xA6772F),
                    ColorData::HighMan = Hex(0x7A5D30), ColorData::Work = Hex(0xBB8E4A),
                    ColorData::LowOffice = Hex(0xDAB3FF), ColorData::MidOffice = Hex(0xB78FDD),
                    ColorData::HighOffice = Hex(0x936DB7), ColorData::Orange = Hex(0xE59110),
                    ColorData::LightGreen = Hex(0x9AFF00), ColorData::MidGreen = Hex(0x00FF10),
                    ColorData::DarkGreen = Hex(0x3BBA46), ColorData::GrayGreen = Hex(0x8FBF86),
                    ColorData::SkyBlue = Hex(0x00B3FF), ColorData::Cyan = Hex(0x00FFFF),
                    ColorData::Gold = Hex(0xE4FF12), ColorData::CopyNodeColor = Hex(0xE1E1E1),
                    ColorData::GuihuaInfoBgGray = Hex(0x5A5A5A), ColorData::GuihuaInfoBgRed = Hex(0xDC6767),
                    ColorData::TextDarkGray = Hex(0x3C3C3C), ColorData::TextLightGray = Hex(0x9B9B9B),
                    ColorData::ProgressRed = Hex(0xDD4E13), ColorData::ProgressGreen = Hex(0x67CB54),
                    ColorData::ProgressYellow = Hex(0xDDDC13), ColorData::IndustryIconGray = Hex(0xBABABA),
                    ColorData::WinColor = Hex(0x328A6A), ColorData::LossColor = Hex(0x8E2000),
                    ColorData::BoheGreen = Hex(0x66D592), ColorData::BoheRed = Hex(0xF37D7D),
                    ColorData::TextBlue = Hex(0x35B0DD), ColorData::TextGreen = Hex(0x6BDA7C),
                    ColorData::TextRed = Hex(0xDA7B6B), ColorData::TextBrown = Hex(0xB8860B),
                    ColorData::SelectBgBlue = Hex(0x58A4FB), ColorData::TextYellow = Hex(0xFEFFBA),
                    ColorData::EasyDifficulty = Hex(0x36AB69), ColorData::NormalDifficulty = Hex(0x31B4FF),
                    ColorData::HardDifficulty = Hex(0xA863E4), ColorData::UnselectColor = Hex(0x57B2E8),
                    ColorData::SelectColor = Hex(0x4079C3);

float MathTool::FloatPointNums_ByFloor(float Num, int PointNum) {
    if (std::isnan(Num)) return 0;
    // For 3.789 and two decimals p is 100, and 378.9 floors to 378, giving 3.78.
    const float p = std::pow(10.0f, float(PointNum));
    return std::floor(p * Num) / p;
}

float MathTool::FloatPointNums_ByRound(float Num, int PointNum) {
    if (std::isnan(Num)) return 0;
    // Double precision keeps the product from being rounded up to a half: the float 2.675 is
    // really 2.67499995, which gives 2.67 here, while a float product would become 267.5 and end
    // as 2.68.
    const double p = std::pow(10.0, PointNum);
    return static_cast<float>(std::round(double(Num) * p) / p);
}

}  // namespace veltrane::ui
