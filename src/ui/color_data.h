#pragma once

#include "engine/math.h"

#include <string_view>

namespace veltrane::ui {

// The game's palette: zone colours for the flat map and districts, the text colours that match
// the rich-text tags ("<Color=#6BDA7C>" good, "<Color=#DA7B6B>" bad, "<Color=#35B0DD>" information),
// progress and difficulty colours.
struct ColorData {
    // (R, G, B) from 0 to 255, alpha from 0 to 1.
    static constexpr engine::Color GeneraNewColor(float R, float G, float B, float A) {
        return {R / 255, G / 255, B / 255, A};
    }
    // "#RRGGBB", "RRGGBB" or "#RGB" with the alpha given; white (logged) for anything else.
    static engine::Color StringToColor(std::string_view colorString, float A = 1);

    static const engine::Color LowRes, MidRes, HighRes, LowCom, MidCom, HighCom, Man, MidMan, HighMan, Work,
        LowOffice, MidOffice, HighOffice, Orange, LightGreen, MidGreen, DarkGreen, GrayGreen, SkyBlue, Cyan, Gold,
        CopyNodeColor, GuihuaInfoBgGray, GuihuaInfoBgRed, TextDarkGray, TextLightGray, ProgressRed, ProgressGreen,
        ProgressYellow, IndustryIconGray, WinColor, LossColor, BoheGreen, BoheRed, TextBlue, TextGreen, TextRed,
        TextBrown, SelectBgBlue, TextYellow, EasyDifficulty, NormalDifficulty, HardDifficulty;
    // The HUD's idle and active button colours.
    static const engine::Color UnselectColor, SelectColor;
};

// Two decimal cut-offs of the number display.
struct MathTool {
    // Floor to `PointNum` decimals (-1.25 to one decimal is -1.3); a NaN gives 0.
    static float FloatPointNums_ByFloor(float Num, int PointNum);
    // Rounded to `PointNum` decimals, halves away from zero; a NaN gives 0.
    static float FloatPointNums_ByRound(float Num, int PointNum);
};

}  // namespace veltrane::ui
