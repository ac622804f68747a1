/*
 * Chooses the font faces for a language code, in order of preference, from two font files at fixed
 * Debian paths. The list holds one face or two, and nothing here checks that a file exists.
 */
#include "localisation/game_fonts.h"

namespace veltrane::localisation {
namespace {

// Debian's font packages fonts-noto-cjk and fonts-dejavu-core.
const std::string kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Face order inside NotoSansCJK-Regular.ttc.
constexpr int kJapaneseFace = 0;
constexpr int kSimplifiedChineseFace = 2;
constexpr int kTraditionalChineseFace = 3;

}  // namespace

std::vector<FontFace> GameFontFaces(std::string_view language) {
    if (language == "TC") {
        return {{kNotoSansCjk, kTraditionalChineseFace}};
    }
    if (language == "JP") {
        return {{kNotoSansCjk, kJapaneseFace}};
    }
    if (language == "EN" || language == "DE") {
        return {{kDejaVuSans, 0}, {kNotoSansCjk, kSimplifiedChineseFace}};
    }
    if (language == "General") {
        return {{kNotoSansCjk, kSimplifiedChineseFace}, {kDejaVuSans, 0}};
    }
    // Simplified Chinese and a code not matched above both end here, so the list is never empty.
    return {{kNotoSansCjk, kSimplifiedChineseFace}};
}

}  // namespace veltrane::localisation
