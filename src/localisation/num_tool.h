#pragma once

#include "game/game_context.h"
#include "localisation/text_context.h"

#include <cstdint>
#include <string>

namespace veltrane::localisation {

// The one way a number is shown to the player.
class NumTool {
public:
    NumTool() = delete;

    // The short form of `money` in the language of `texts`: its sign ("-", or "+" when
    // `plusSymbol` asks for it), then the whole part of its size, or, from 100,000 in Chinese
    // and Japanese and from 10,000 elsewhere, that size in units of 万/亿 or K/M/B, cut (never
    // rounded) to `pointNum` decimals (1 when 0).
    static std::string ShortNum(float money, std::int32_t pointNum, bool plusSymbol, const TextContext& texts);
    // The same in the language of the context's settings.
    static std::string ShortNum(float money, std::int32_t pointNum, bool plusSymbol, game::GameContext& context);
};

}  // namespace veltrane::localisation
