/*
 * Reads and writes the text form of the atlas index, and hashes atlas files so that they can be
 * checked against it. ParseAtlasIndex refuses oversized or NUL-holding bytes, then a single-use
 * Parser goes through the lines once: header, pages, sprites, end line. The first fault stops it
 * and yields an error naming the line instead of an index. Pages come first because a sprite's
 * rectangle is checked against the page it names. FormatAtlasIndex writes the records in the same
 * order, with floats rounded to four decimals.
 */
#include "assets/atlas_index.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace veltrane::assets {
namespace {

constexpr std::string_view kHeader = "VeltraneAtlasIndex\t1";
constexpr std::size_t kMaxIndexBytes = 8u << 20;
constexpr int kMaxPageSide = 16384;
constexpr std::size_t kMaxNameLength = 200;
constexpr float kMaxPixelsPerUnit = 4096;

// Keeps empty fields, so n tabs give n + 1 fields: a line of two tabs gives three empty ones, and
// an empty line gives one. Run may thus read fields[0] unchecked. The views point into the line's
// text and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Accepts a number only if it fills the whole field: "12a" fails, though 12 is already in out by
// then. A minus is refused here because from_chars would take it for the signed fields. Overflow
// comes back as an error in ec.
template <typename Number>
bool ParseWhole(std::string_view text, Number& out, int base = 10) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", which isfinite turns away. A minus passes and is left
    // to the range checks in ReadSprite.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Atlas files sit beside the index: a plain file name, no folders.
bool IsPageFileName(std::string_view name) {
    if (name.size() < 5 || name.size() > kMaxNameLength || !name.ends_with(".png") || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Sprite names are resource paths: printable ASCII without blanks, parts joined by '/'.
bool IsSpriteName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        // Bytes from 128 up fail either way: where char is signed they are negative and below the
        // blank, elsewhere they are above '~'.
        if (c <= ' ' || c > '~') return false;
    }
    return name.find("//") == std::string_view::npos;
}

std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", double(value));
    return text;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    AtlasIndexParse Run() {
        std::string_view line;
        if (!NextLine(line) || line != kHeader) return Fail("not an atlas index of this version");
        std::vector<AtlasPage> pages;
        std::vector<AtlasSprite> sprites;
        std::map<std::string, std::size_t, std::less<>> seen;
        while (NextLine(line)) {
            const std::vector<std::string_view> fields = SplitTabs(line);
            if (fields[0] == "page") {
                if (!sprites.empty()) return Fail("an atlas page after the sprites");
                AtlasPage page;
                if (!ReadPage(fields, page)) return Fail("a damaged atlas page");
                pages.push_back(std::move(page));
            } else if (fields[0] == "sprite") {
                AtlasSprite sprite;
                if (!ReadSprite(fields, pages, sprite)) return Fail("a damaged sprite");
                // The name is copied into the map before the next line moves the sprite away. The
                // check is needed because the AtlasIndex constructor would silently keep the first
                // of two equal names.
                if (!seen.emplace(sprite.name, sprites.size()).second) return Fail("sprite " + sprite.name + " twice");
                sprites.push_back(std::move(sprite));
            } else if (fields[0] == "end") {
                std::size_t pageCount = 0;
                std::size_t spriteCount = 0;
                // A record lost from the middle shows here: "end 2 40" is refused when 39 sprites
                // were read.
                if (fields.size() != 3 || !ParseWhole(fields[1], pageCount) || !ParseWhole(fields[2], spriteCount) ||
                    pageCount != pages.size() || spriteCount != sprites.size()) {
                    return Fail("the end line does not match the records");
                }
                if (pos_ != text_.size()) return Fail("text after the end line");
                return {AtlasIndex(std::move(pages), std::move(sprites)), ""};
            } else {
                return Fail("an unknown record");
            }
        }
        // Also reached when the last line lacks its line feed, since NextLine then reports no
        // line.
        return Fail("no end line: the index is cut short");
    }

private:
    AtlasIndexParse Fail(std::string why) const {
        return {std::nullopt, "atlas index line " + std::to_string(lineNumber_) + ": " + why};
    }

    // Every line, the last included, ends with a line feed.
    bool NextLine(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) return false;
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        ++lineNumber_;
        return true;
    }

    static bool ReadPage(const std::vector<std::string_view>& f, AtlasPage& page) {
        if (f.size() != 6 || !IsPageFileName(f[1])) return false;
        page.file = std::string(f[1]);
        if (!ParseWhole(f[2], page.width) || !ParseWhole(f[3], page.height) || !ParseWhole(f[4], page.byteCount)) {
            return false;
        }
        // Exactly as many digits as FormatAtlasIndex writes, leading zeros included.
        if (f[5].size() != 16 || !ParseWhole(f[5], page.hash, 16)) return false;
        return page.width >= 1 && page.width <= kMaxPageSide && page.height >= 1 && page.height <= kMaxPageSide;
    }

    static bool ReadSprite(const std::vector<std::string_view>& f, const std::vector<AtlasPage>& pages,
                           AtlasSprite& s) {
        if (f.size() != 11 || !IsSpriteName(f[1])) return false;
        s.name = std::string(f[1]);
        if (!ParseWhole(f[2], s.page) || !ParseWhole(f[3], s.x) || !ParseWhole(f[4], s.y) ||
            !ParseWhole(f[5], s.width) || !ParseWhole(f[6], s.height)) {
            return false;
        }
        if (!ParseFloat(f[7], s.pivotX) || !ParseFloat(f[8], s.pivotY) || !ParseFloat(f[9], s.pixelsPerUnit)) {
            return false;
        }
        if (f[10] == "fallback") s.fallback = true;
        else if (f[10] != "drawn") return false;
        // Must come before the indexing below. The cast loses nothing, since ParseWhole lets no
        // minus through. Without pages a sprite fails here.
        if (std::size_t(s.page) >= pages.size()) return false;
        // On a page 100 wide, a sprite 30 wide may start at x 70 at most; one 120 wide makes the
        // bound -20, which no x meets.
        const AtlasPage& page = pages[std::size_t(s.page)];
        // Subtractions, not sums: the numbers are below the page size and cannot overflow.
        if (s.width < 1 || s.height < 1 || s.x > page.width - s.width || s.y > page.height - s.height) return false;
        const bool pivotInside = s.pivotX >= 0 && s.pivotX <= 1 && s.pivotY >= 0 && s.pivotY <= 1;
        return pivotInside && s.pixelsPerUnit > 0 && s.pixelsPerUnit <= kMaxPixelsPerUnit;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

}  // namespace

AtlasIndex::AtlasIndex(std::vector<AtlasPage> pages, std::vector<AtlasSprite> sprites)
    : pages_(std::move(pages)), sprites_(std::move(sprites)) {
    // Stores positions, not pointers, so a copied or moved index still finds its own sprites. Of
    // equal names the first is kept.
    for (std::size_t i = 0; i < sprites_.size(); ++i) byName_.emplace(sprites_[i].name, i);
}

const AtlasSprite* AtlasIndex::Find(std::string_view name) const {
    const auto found = byName_.find(name);
    // The pointer leads into sprites_ and must not be used after this index is destroyed or
    // assigned to.
    return found == byName_.end() ? nullptr : &sprites_[found->second];
}

AtlasIndexParse ParseAtlasIndex(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxIndexBytes) return {std::nullopt, "atlas index: larger than any index the game writes"};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.find('\0') != std::string_view::npos) return {std::nullopt, "atlas index: not text"};
    return Parser(text).Run();
}

std::string FormatAtlasIndex(const AtlasIndex& index) {
    std::string out(kHeader);
    out += '\n';
    for (const AtlasPage& page : index.Pages()) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(page.hash));
        out += "page\t" + page.file + "\t" + std::to_string(page.width) + "\t" + std::to_string(page.height) + "\t" +
               std::to_string(page.byteCount) + "\t" + hash + "\n";
    }
    for (const AtlasSprite& s : index.Sprites()) {
        out += "sprite\t" + s.name + "\t" + std::to_string(s.page) + "\t" + std::to_string(s.x) + "\t" +
               std::to_string(s.y) + "\t" + std::to_string(s.width) + "\t" + std::to_string(s.height) + "\t" +
               FormatNumber(s.pivotX) + "\t" + FormatNumber(s.pivotY) + "\t" + FormatNumber(s.pixelsPerUnit) + "\t" +
               (s.fallback ? "fallback" : "drawn") + "\n";
    }
    out += "end\t" + std::to_string(index.Pages().size()) + "\t" + std::to_string(index.Sprites().size()) + "\n";
    return out;
}

// Bytes are mixed in one by one with wrapping 64-bit arithmetic, so their order matters; empty
// input returns the starting value. A change here would make indexes already written disagree with
// their files.
std::uint64_t AtlasFileHash(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool PageMatches(const AtlasPage& page, std::span<const std::uint8_t> bytes) {
    // The cheap size comparison comes first and spares hashing a file of the wrong length.
    return bytes.size() == page.byteCount && AtlasFileHash(bytes) == page.hash;
}

}  // namespace veltrane::assets
