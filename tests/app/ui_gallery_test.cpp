/*
 * Plays a scripted tour of the widget gallery in the real program, once per language, and checks
 * what it leaves behind. The run is headless with a fixed time step, and it writes a JSON dump of
 * the scene tree and a set of screenshots into a scratch folder. The test then walks the dump to
 * compare the shown characters with the language's fonts and to see that the script's typing and
 * clicks had their effect.
 */
#include "run_process.h"

#include "engine/sdl/font_coverage.h"
#include "localisation/game_fonts.h"
#include "support/scratch_folder.h"
#include "engine/ui/text_shaper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace veltrane {
namespace {

namespace run = veltrane::testing;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Visits a node before the nodes below it. The levels of the dump keep their descendants under
// different keys, so all three are tried at each node and absent ones are skipped.
void Walk(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit) {
    visit(node);
    for (const char* list : {"scenes", "objects", "children"}) {
        if (node.contains(list)) {
            for (const auto& child : node[list]) Walk(child, visit);
        }
    }
}

// The pointer refers into the tree, which has to stay alive and unchanged while it is used. Null
// means no node has the path; if several do, the last one visited wins.
const nlohmann::json* NodeAt(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* found = nullptr;
    Walk(tree, [&](const nlohmann::json& node) {
        if (node.contains("path") && node["path"] == path) found = &node;
    });
    return found;
}

// Runs the gallery's script in a language; the dump of the scene tree at its end.
nlohmann::json PlayGallery(const run::ScratchFolder& folder, const std::string& language) {
    std::string script = ReadText(std::filesystem::path(VELTRANE_TEST_SOURCE_DIR) / "tests/app/scripts/ui_gallery.txt");
    // The search restarts at the front after each replacement and ends when no mark is left, so
    // the folder's path must not contain the mark itself. 11 is the length of GALLERY_DIR.
    for (std::size_t at = script.find("GALLERY_DIR"); at != std::string::npos; at = script.find("GALLERY_DIR")) {
        script.replace(at, 11, folder.Path().string());
    }
    // The temporary stream is closed at the end of this statement, so the script is completely on
    // disk before the program starts.
    std::ofstream(folder / "script.txt") << script;
    const run::ProcessResult result = run::RunProcess(
        {VELTRANE_EXECUTABLE, "--headless", "--fixed-step", "0.0166667", "--first-scene", "UiGallery", "--lang", language,
         "--data-dir", (folder / "data").string(), "--script", (folder / "script.txt").string(), "--dump-tree",
         (folder / "tree.json").string()},
        folder.Path());
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // recorded here and parsing is still tried.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::json::parse(ReadText(folder / "tree.json"));
}

TEST(UiGallery, EveryLanguageDrawsEveryShownTextAndTheScriptReachesTheWidgets) {
    for (const std::string language : {"SC", "TC", "EN", "DE", "JP"}) {
        SCOPED_TRACE(language);
        run::ScratchFolder folder;
        const nlohmann::json tree = PlayGallery(folder, language);
        std::set<char32_t> needed;
        int texts = 0;
        Walk(tree, [&](const nlohmann::json& node) {
            EXPECT_FALSE(node.contains("missingGlyphs")) << node.value("path", "") << ": " << node.value("text", "");
            if (!node.contains("text")) return;
            ++texts;
            for (char32_t c : engine::ui::DecodeUtf8(node["text"].get<std::string>())) {
                // Control characters such as line breaks have no picture and are left out.
                if (c >= 0x20) needed.insert(c);
            }
        });
        // Guards against an empty pass: with few or no texts in the dump, the glyph checks would
        // succeed without having looked at much.
        EXPECT_GT(texts, 80);
        // What the texts need against what the language's faces have.
        std::vector<char32_t> left(needed.begin(), needed.end());
        for (const localisation::FontFace& face : localisation::GameFontFaces(language)) {
            const auto missing = engine::MissingGlyphs(face.path, face.faceIndex, left);
            ASSERT_TRUE(missing.has_value()) << face.path;
            left = *missing;
        }
        EXPECT_TRUE(left.empty()) << left.size() << " characters without a glyph";

        const nlohmann::json* typed = NodeAt(tree, "UICanvas/Gallery/Widgets/InputField/Text Area/Text");
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ((*typed)["text"], "Veltrane 123");
        const nlohmann::json* window = NodeAt(tree, "UICanvas/WindowFatherNode/GalleryWindow");
        ASSERT_NE(window, nullptr);
        // A closed window stays in the tree as an inactive node, so the test expects to find it
        // and then looks at its flag.
        EXPECT_FALSE((*window)["active"].get<bool>()) << "Escape closed the sample window";
        const nlohmann::json* alert = NodeAt(tree, "UICanvas/WindowFatherNode/AlertWindow");
        ASSERT_NE(alert, nullptr);
        EXPECT_FALSE((*alert)["active"].get<bool>()) << "both alerts answered";
        // The script names these files under GALLERY_DIR, so they end up in this language's
        // scratch folder and cannot be left over from another run.
        for (const char* shot : {"tooltip.png", "window.png", "alert1.png", "alert2.png", "gallery.png"}) {
            EXPECT_TRUE(std::filesystem::exists(folder / shot)) << shot;
        }
    }
}

}  // namespace
}  // namespace veltrane
