#pragma once

#include "engine/ui/text_shaper.h"
#include "engine/ui/text_value.h"
#include "game/game_context.h"

#include <string>
#include <string_view>

namespace veltrane::engine {
class Engine;
}

namespace veltrane::ui {

// How the interface's text values become words: keys through the context's text lookup (in the
// language of its settings at the moment of drawing), numbers through NumTool.ShortNum.
class GameTextResolver final : public engine::ui::TextResolver {
public:
    explicit GameTextResolver(game::GameContext& context) : context_(context) {}
    std::string Translate(std::string_view key) const override;
    std::string FormatNumber(double value, int decimals, bool plusSymbol) const override;

private:
    game::GameContext& context_;
};

// The faces the interface draws a language with (bold from the bold files of the same families).
engine::ui::FontSet InterfaceFonts(std::string_view language);

// Makes the engine's interface speak the context's language: its resolver and its faces.
void InstallGameTexts(engine::Engine& engine, game::GameContext& context);

// A language switch: the settings take the language, the faces follow, every text node is drawn
// again from its key and arguments, and the effect tooltips are composed anew. The number of
// nodes whose words changed.
std::size_t SwitchLanguage(engine::Engine& engine, game::GameContext& context, std::string_view language);

}  // namespace veltrane::ui
