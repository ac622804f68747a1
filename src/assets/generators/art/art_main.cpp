// Draws every sprite the game asks for into texture atlases with an index, run by the build.
//   veltrane_art_generator --out ASSETS_DIR [--preview DIR]
// Writes ASSETS_DIR/Sprites/*.png, AtlasIndex.txt and SpriteNames.txt (every name, marked drawn
// or fallback). A name without a drawing gets the marked fallback and one line on stderr.
// With --preview it then reads the atlases back and composes sample scenes into DIR.

#include "atlas_builder.h"
#include "painters.h"
#include "preview.h"
#include "assets/asset_names.h"
#include "game/file_io.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace art = veltrane::assets::art;
namespace assets = veltrane::assets;

namespace {

constexpr int kMaxPageSide = 2048;

// Sprites drawn on the map share one set of pages; interface pictures another.
std::string SheetOf(std::string_view name) {
    if (name.starts_with("Building/") || name.starts_with("Map/") || name.starts_with("Material/")) return "Map";
    return "Interface";
}

bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (std::string error = veltrane::game::WriteFileAtomically(path.string(), bytes); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

bool Write(const std::filesystem::path& path, const std::string& text) {
    return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> preview;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--preview" && i + 1 < argc) preview = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s --out ASSETS_DIR [--preview DIR]\n", argv[0]);
            return 2;
        }
    }
    if (!out) {
        std::fprintf(stderr, "%s: --out ASSETS_DIR is required\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = *out / assets::kSpriteFolder;
    std::filesystem::create_directories(folder);

    std::vector<art::SpriteEntry> entries;
    std::string names;
    int fallbacks = 0;
    for (const std::string& name : assets::GameSpriteNames()) {
        std::optional<art::Drawing> drawing = art::PaintSprite(name);
        const bool fallback = !drawing;
        if (fallback) {
            std::fprintf(stderr, "no drawing for sprite %s: using the marked fallback\n", name.c_str());
            drawing = art::PaintFallback(name);
            ++fallbacks;
        }
        names += name + (fallback ? "\tfallback\n" : "\tdrawn\n");
        entries.push_back({name, SheetOf(name), std::move(*drawing), fallback});
    }

    art::BuiltAtlas atlas;
    try {
        atlas = art::BuildAtlas(entries, kMaxPageSide);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    bool ok = true;
    for (std::size_t i = 0; i < atlas.pngs.size(); ++i) {
        ok = Write(folder / atlas.index.Pages()[i].file, atlas.pngs[i]) && ok;
    }
    ok = Write(folder / "SpriteNames.txt", names) && ok;
    // The index last: a reader that finds it finds the pages it names.
    ok = Write(*out / assets::kAtlasIndexFile, assets::FormatAtlasIndex(atlas.index)) && ok;
    if (!ok) return 1;
    std::printf("%zu sprites (%d fallback) on %zu pages\n", entries.size(), fallbacks, atlas.pngs.size());

    if (preview) {
        std::filesystem::create_directories(*preview);
        if (std::string error = art::WritePreviews(*out, *preview); !error.empty()) {
            std::fprintf(stderr, "preview: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
