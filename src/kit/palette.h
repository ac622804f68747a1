#pragma once

#include "engine/log.h"
#include "engine/math.h"

#include <string_view>

namespace veltrane::kit {

namespace detail {
constexpr engine::Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255, float(rgb & 0xFF) / 255, 1};
}
}  // namespace detail

// The game's palette: zone colours for the flat map and districts, the text colours that match
// the rich-text tags ("<Color=#6BDA7C>" good, "<Color=#DA7B6B>" bad, "<Color=#35B0DD>" information),
// progress and difficulty colours.
struct ColorData {
    // (R, G, B) from 0 to 255, alpha from 0 to 1.
    static constexpr engine::Color GeneraNewColor(float R, float G, float B, float A) {
        return {R / 255, G / 255, B / 255, A};
    }
    // "#RRGGBB", "RRGGBB" or "#RGB" with the alpha given; white for anything else, told to `log`
    // (the console without one).
    static engine::Color StringToColor(std::string_view colorString, float A = 1, const engine::EngineLog* log = nullptr);

    static constexpr engine::Color LowRes = detail::Hex(0x3BC61F), MidRes = detail::Hex(0x3DB027),
                                   HighRes = detail::Hex(0x21960C), LowCom = detail::Hex(0x9AD5EC),
                                   MidCom = detail::Hex(0x5FBADD), HighCom = detail::Hex(0x3A90D1),
                                   Man = detail::Hex(0xBB8E4A), MidMan = detail::Hex(0xA6772F),
                                   HighMan = detail::Hex(0x7A5D30), Work = detail::Hex(0xBB8E4A),
                                   LowOffice = detail::Hex(0xDAB3FF), MidOffice = detail::Hex(0xB78FDD),
                                   HighOffice = detail::Hex(0x936DB7), Orange = detail::Hex(0xE59110),
                                   LightGreen = detail::Hex(0x9AFF00), MidGreen = detail::Hex(0x00FF10),
                                   DarkGreen = detail::Hex(0x3BBA46), GrayGreen = detail::Hex(0x8FBF86),
                                   SkyBlue = detail::Hex(0x00B3FF), Cyan = detail::Hex(0x00FFFF),
                                   Gold = detail::Hex(0xE4FF12), CopyNodeColor = detail::Hex(0xE1E1E1),
                                   GuihuaInfoBgGray = detail::Hex(0x5A5A5A), GuihuaInfoBgRed = detail::Hex(0xDC6767),
                                   TextDarkGray = detail::Hex(0x3C3C3C), TextLightGray = detail::Hex(0x9B9B9B),
                                   ProgressRed = detail::Hex(0xDD4E13), ProgressGreen = detail::Hex(0x67CB54),
                                   ProgressYellow = detail::Hex(0xDDDC13), IndustryIconGray = detail::Hex(0xBABABA),
                                   WinColor = detail::Hex(0x328A6A), LossColor = detail::Hex(0x8E2000),
                                   BoheGreen = detail::Hex(0x66D592), BoheRed = detail::Hex(0xF37D7D),
                                   TextBlue = detail::Hex(0x35B0DD), TextGreen = detail::Hex(0x6BDA7C),
                                   TextRed = detail::Hex(0xDA7B6B), TextBrown = detail::Hex(0xB8860B),
                                   SelectBgBlue = detail::Hex(0x58A4FB), TextYellow = detail::Hex(0xFEFFBA),
                                   EasyDifficulty = detail::Hex(0x36AB69), NormalDifficulty = detail::Hex(0x31B4FF),
                                   HardDifficulty = detail::Hex(0xA863E4);
    // The HUD's idle and active button colours.
    static constexpr engine::Color UnselectColor = detail::Hex(0x57B2E8), SelectColor = detail::Hex(0x4079C3);
};

// Two decimal cut-offs of the number display.
struct MathTool {
    // Floor to `PointNum` decimals (-1.25 to one decimal is -1.3); a NaN gives 0.
    static float FloatPointNums_ByFloor(float Num, int PointNum);
    // Rounded to `PointNum` decimals, halves away from zero; a NaN gives 0.
    static float FloatPointNums_ByRound(float Num, int PointNum);
};

}  // namespace veltrane::kit
