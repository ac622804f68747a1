/*
 * Connects the interface's texts to the game's translations, number format and fonts.
 * GameTextResolver looks the language up again on each call, so it follows a change of settings,
 * while ApplyLanguage has to be called after such a change to swap the fonts and refresh the texts
 * already shown.
 */
#include "startup/game_texts.h"

#include "engine/engine.h"
#include "engine/ui/ui_system.h"
#include "localisation/game_fonts.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "state/game_context.h"

namespace veltrane::startup {

std::string GameTextResolver::Translate(std::string_view key) const {
    return localisation::LanguageOf(context_).trans(key);
}

std::string GameTextResolver::FormatNumber(double value, int decimals, bool plusSymbol) const {
    return localisation::NumTool::ShortNum(static_cast<float>(value), decimals, plusSymbol, context_);
}

std::size_t ApplyLanguage(engine::Engine& engine, state::GameContext& context) {
    const std::string language(localisation::LanguageOf(context).Language());
    const auto faces = [](const std::vector<localisation::FontFace>& game) {
        std::vector<engine::ui::FontFace> out;
        for (const localisation::FontFace& face : game) out.push_back({face.path, face.faceIndex});
        return out;
    };
    const std::vector<localisation::FontFace> regular = localisation::GameFontFaces(language);
    std::vector<localisation::FontFace> bold = regular;
    for (localisation::FontFace& face : bold) {
        // The bold list starts as a copy of the regular one and only known file names are swapped:
        // a path ending in "-Regular.ttc" then ends in "-Bold.ttc". A face that matches neither
        // pattern keeps its regular file.
        for (const auto& [plain, heavy] : {std::pair{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
                                           std::pair{"-Regular.ttc", "-Bold.ttc"}}) {
            const std::size_t at = face.path.find(plain);
            if (at != std::string::npos) face.path.replace(at, std::string_view(plain).size(), heavy);
        }
    }
    engine.Ui().SetFonts({faces(regular), faces(bold)});
    // The fonts are set first, so the refreshed texts already have faces for the new language.
    return engine.Ui().Retranslate();
}

}  // namespace veltrane::startup
