/*
 * Supplies the engine's interface with words and faces from the game's localisation.
 * InstallGameTexts sets both up, and SwitchLanguage changes them later. The resolver asks the
 * context for its language at each call, so a switch replaces the fonts but keeps the resolver.
 */
#include "ui/game_texts.h"

#include "engine/engine.h"
#include "engine/ui/ui_system.h"
#include "game/game_manager.h"
#include "localisation/effect_texts.h"
#include "localisation/game_fonts.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "state/system_data.h"

#include <filesystem>

namespace veltrane::ui {

namespace {

engine::ui::FontFace Face(const localisation::FontFace& face) { return {face.path, face.faceIndex}; }

// The bold file beside a regular one, when the family has one.
engine::ui::FontFace BoldOf(const localisation::FontFace& face) {
    // "X-Regular.otf" becomes "X-Bold.otf" (the 9 characters include the dot), and "X.ttf" becomes
    // "X-Bold.ttf".
    std::string path = face.path;
    if (auto at = path.find("-Regular."); at != std::string::npos) {
        path.replace(at, 9, "-Bold.");
    } else if (auto dot = path.rfind(".ttf"); dot != std::string::npos) {
        path.insert(dot, "-Bold");
    }
    // With an error code the check doesn't throw: a path that can't be examined counts as missing,
    // and the regular face serves as bold.
    std::error_code error;
    return std::filesystem::exists(path, error) ? engine::ui::FontFace{path, face.faceIndex} : Face(face);
}

}  // namespace

std::string GameTextResolver::Translate(std::string_view key) const { return localisation::LanguageOf(context_).trans(key); }

std::string GameTextResolver::FormatNumber(double value, int decimals, bool plusSymbol) const {
    return localisation::NumTool::ShortNum(static_cast<float>(value), decimals, plusSymbol, context_);
}

engine::ui::FontSet InterfaceFonts(std::string_view language) {
    engine::ui::FontSet fonts;
    for (const localisation::FontFace& face : localisation::GameFontFaces(language)) {
        // One bold face for each regular one, so both lists keep the same order and length.
        fonts.regular.push_back(Face(face));
        fonts.bold.push_back(BoldOf(face));
    }
    return fonts;
}

void InstallGameTexts(engine::Engine& engine, game::GameContext& context) {
    // The engine gets a pointer to an object held by the context, which must outlive its use.
    engine.Ui().SetResolver(&context.Get<GameTextResolver>());
    engine.Ui().SetFonts(InterfaceFonts(game::SettingsOf(context).Language.view()));
}

std::size_t SwitchLanguage(engine::Engine& engine, game::GameContext& context, std::string_view language) {
    // The language is set first because Retranslate reads it through the resolver; set later, the
    // nodes would be drawn in the old one.
    game::SettingsOf(context).Language = std::string(language);
    engine.Ui().SetFonts(InterfaceFonts(language));
    const std::size_t changed = engine.Ui().Retranslate();
    localisation::RebuildEffectTooltips(context);
    return changed;
}

}  // namespace veltrane::ui
