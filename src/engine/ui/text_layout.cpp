/*
 * Breaks text into lines of runs with pixel positions, then paints such a layout into an image.
 * Layout turns characters into pieces with a face and colour, marks where lines may start, fills
 * lines up to the wrap width, and only then joins pieces into runs and aligns them, since
 * alignment needs the width of the widest line. FaceFor, Width and MetricsOf answer its questions
 * from maps that outlive the call, so repeated texts ask the shaper less. Render repeats none of
 * this and relies on being given the pixel size the layout was made with.
 */
#include "engine/ui/text_layout.h"

#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace veltrane::engine::ui {

namespace {

// Widths learnt are forgotten once this many: numbers that change every second would else pile up.
constexpr std::size_t kMostWidths = 20000;

// A line may start before or after such a character without a space; IsClosing and IsOpening then
// take some of these places back.
bool IsEastAsian(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Never at the start of a line.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、！？：；）」』】〉》〕］｝”’・ー～…‥々ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Never at the end of a line.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〈《〔［｛“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

// One character with its style and face.
struct TextLayouter::Piece {
    char32_t code = 0;
    // The UTF-8 bytes are kept beside the code: the code decides breaks and faces, the bytes are
    // joined again into the strings that are measured and drawn.
    std::string bytes;
    Color color;
    const FontFace* face = nullptr;
    bool breakBefore = false;  // a line may start here
};

// The shaper is held by reference and must outlive the layouter. The maps and the finished runs
// hold pointers to faces inside fonts_, so that set must not change afterwards.
TextLayouter::TextLayouter(TextShaper& shaper, FontSet fonts) : shaper_(shaper), fonts_(std::move(fonts)) {}

// Bold text looks through the bold faces first, then the regular ones, so a character with no bold
// form is still shown. The answer is kept per character and weight, along with whether no face had
// it.
const FontFace* TextLayouter::FaceFor(char32_t codepoint, bool bold, bool& missing) {
    auto it = faceOf_.find({codepoint, bold});
    if (it == faceOf_.end()) {
        const FontFace* chosen = nullptr;
        if (bold) {
            for (const FontFace& face : fonts_.bold) {
                if (shaper_.HasGlyph(face, codepoint)) {
                    chosen = &face;
                    break;
                }
            }
        }
        if (!chosen) {
            for (const FontFace& face : fonts_.regular) {
                if (shaper_.HasGlyph(face, codepoint)) {
                    chosen = &face;
                    break;
                }
            }
        }
        const bool none = chosen == nullptr;
        if (none) {
            // A character no face has still gets a face, so that it takes up room and can be
            // drawn; the pointer stays null only when there is no face to give.
            if (bold && !fonts_.bold.empty()) chosen = &fonts_.bold.front();
            else if (!fonts_.regular.empty()) chosen = &fonts_.regular.front();
        }
        it = faceOf_.emplace(std::pair{codepoint, bold}, std::pair{chosen, none}).first;
    }
    missing = it->second.second;
    return it->second.first;
}

int TextLayouter::Width(const FontFace* face, int pixelSize, std::string_view text) {
    if (!face || text.empty()) return 0;
    auto key = std::make_tuple(face, pixelSize, std::string(text));
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    // Emptying the whole map is harmless to callers, as widths are handed out by value; they are
    // simply measured again.
    if (widths_.size() >= kMostWidths) widths_.clear();
    const int width = shaper_.Advance(*face, pixelSize, text);
    widths_.emplace(std::move(key), width);
    return width;
}

// The returned reference stays valid while more metrics are added, because a std::map does not
// move its entries. Emptying this map as widths_ is emptied would break callers that hold one.
const FaceMetrics& TextLayouter::MetricsOf(const FontFace* face, int pixelSize) {
    auto it = metrics_.find({face, pixelSize});
    if (it != metrics_.end()) return it->second;
    FaceMetrics m;
    if (face) m = shaper_.Metrics(*face, pixelSize);
    // Without a usable line skip, lines are set apart by the glyphs' height or the pixel size,
    // whichever is larger, so they do not fall on top of each other.
    if (m.lineSkip <= 0) m.lineSkip = std::max(m.ascent + m.descent, pixelSize);
    if (m.ascent <= 0) m.ascent = pixelSize;
    return metrics_.emplace(std::pair{face, pixelSize}, m).first->second;
}

TextLayout TextLayouter::Layout(std::string_view text, const TextStyle& style) {
    TextLayout layout;
    const int size = std::max(style.pixelSize, 1);
    std::vector<StyledSpan> spans;
    if (style.richText) {
        spans = ParseRichText(text);
    } else {
        spans.push_back({std::string(text), false, std::nullopt});
    }

    // Paragraphs of pieces, split at line feeds.
    std::vector<std::vector<Piece>> paragraphs(1);
    for (const StyledSpan& span : spans) {
        const bool bold = style.bold || span.bold;
        const Color color = span.color.value_or(style.color);
        for (std::size_t at = 0; at < span.text.size();) {
            // A character cut off at the end of a span claims more bytes than are left; the limit
            // keeps the view inside the string.
            const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(span.text[at])), span.text.size() - at);
            const std::string_view bytes(span.text.data() + at, length);
            at += length;
            char32_t code = DecodeUtf8(bytes).front();
            // Dropped so that "\r\n" counts as one line end.
            if (code == U'\r') continue;
            if (code == U'\n') {
                // Two line feeds in a row leave an empty paragraph, which later becomes an empty
                // line: "a\n\nb" gives three lines.
                paragraphs.emplace_back();
                continue;
            }
            if (code == U'\t') code = U' ';
            bool missing = false;
            Piece piece;
            piece.code = code;
            piece.bytes = code == U' ' ? std::string(" ") : std::string(bytes);
            piece.color = color;
            piece.face = FaceFor(code, bold, missing);
            if (missing && !IsSpace(code)) ++layout.missingGlyphs;
            paragraphs.back().push_back(std::move(piece));
        }
    }

    const FontFace* primary = fonts_.regular.empty() ? nullptr : &fonts_.regular.front();
    for (auto& pieces : paragraphs) {
        // Starts at 1 because the first piece has nothing before it and begins a line anyway.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const char32_t before = pieces[i - 1].code;
            const char32_t here = pieces[i].code;
            bool allowed = false;
            if (IsSpace(before) && !IsSpace(here)) allowed = true;
            else if (!IsSpace(here) && (IsEastAsian(before) || IsEastAsian(here))) allowed = true;
            // Comes last so that punctuation overrules the East Asian rule: between 日 and 「 a line
            // may start, between 「 and 本 it may not.
            if (IsClosing(here) || IsOpening(before)) allowed = false;
            pieces[i].breakBefore = allowed;
        }
    }

    // Lines: each a list of piece ranges; widths by the pieces' runs.
    struct PlacedLine {
        std::vector<const Piece*> pieces;
    };
    std::vector<PlacedLine> lines;
    // Neighbours in one face are measured as one string, because a shaper's advance for a run can
    // differ from the sum of its characters. Colour does not split the run here.
    auto widthOf = [&](const std::vector<const Piece*>& pieces, std::size_t from, std::size_t to) {
        int width = 0;
        std::string run;
        const FontFace* face = nullptr;
        for (std::size_t i = from; i < to; ++i) {
            if (pieces[i]->face != face) {
                width += Width(face, size, run);
                run.clear();
                face = pieces[i]->face;
            }
            run += pieces[i]->bytes;
        }
        return width + Width(face, size, run);
    };

    for (const auto& paragraph : paragraphs) {
        // Added before looking at the paragraph's pieces, so an empty one keeps its line.
        lines.emplace_back();
        if (style.wrapWidth <= 0) {
            for (const Piece& p : paragraph) lines.back().pieces.push_back(&p);
            continue;
        }
        // Segments: the pieces between break opportunities; trailing spaces hang over the edge.
        // A line's width is the sum of its segments' widths.
        int lineWidth = 0;  // with the hanging spaces of its last segment
        std::size_t start = 0;
        while (start < paragraph.size()) {
            std::size_t end = start + 1;
            while (end < paragraph.size() && !paragraph[end].breakBefore) ++end;
            std::vector<const Piece*> segment;
            for (std::size_t i = start; i < end; ++i) segment.push_back(&paragraph[i]);
            std::size_t content = segment.size();
            while (content > 0 && IsSpace(segment[content - 1]->code)) --content;
            const int contentWidth = widthOf(segment, 0, content);
            const int spaceWidth = widthOf(segment, content, segment.size());
            // Only the segment's content has to fit, not the spaces after it. At a wrap width of
            // 100, a line holding 60 and a space of 10 takes another 30 but not 35, although the
            // spaces after the 30 then pass the edge.
            if (!lines.back().pieces.empty() && lineWidth + contentWidth > style.wrapWidth) {
                lines.emplace_back();
                lineWidth = 0;
            }
            // A segment too wide for any line has already been given a fresh one by the check
            // above, so cutting starts at the line's left edge.
            if (lines.back().pieces.empty() && contentWidth > style.wrapWidth) {
                // A word wider than the line is cut between its characters.
                layout.cutWords = true;
                for (std::size_t k = 0; k < segment.size(); ++k) {
                    const Piece* p = segment[k];
                    const int w = widthOf(segment, k, k + 1);
                    auto& current = lines.back().pieces;
                    // A line takes at least one character, even one wider than the line, so no
                    // empty lines arise. With characters 20 wide and a wrap width of 50, each line
                    // gets two, since a third would make 60.
                    if (!current.empty() && !IsSpace(p->code) && lineWidth + w > style.wrapWidth) {
                        lines.emplace_back();
                        lineWidth = 0;
                    }
                    lines.back().pieces.push_back(p);
                    lineWidth += w;
                }
            } else {
                auto& target = lines.back().pieces;
                target.insert(target.end(), segment.begin(), segment.end());
                lineWidth += contentWidth + spaceWidth;
            }
            start = end;
        }
    }

    // Every line of a block takes the tallest measures of the faces the block uses, so lines
    // stand evenly whichever faces each of them needs.
    FaceMetrics block = MetricsOf(primary, size);
    for (const PlacedLine& placed : lines) {
        for (const Piece* p : placed.pieces) {
            const FaceMetrics& m = MetricsOf(p->face, size);
            block.ascent = std::max(block.ascent, m.ascent);
            block.descent = std::max(block.descent, m.descent);
            block.lineSkip = std::max(block.lineSkip, m.lineSkip);
        }
    }
    // A skip of 20 with a spacing of 1.5 gives 30; the lower limit of 1 keeps lines moving down
    // even with a spacing of 0 or less.
    const int lineHeight = std::max(static_cast<int>(std::lround(float(block.lineSkip) * style.lineSpacing)), 1);
    int y = 0;
    for (PlacedLine& placed : lines) {
        auto& pieces = placed.pieces;
        // Spaces at the end are left out of the runs and the width, so a right-aligned line ends
        // at its last visible character.
        std::size_t content = pieces.size();
        while (content > 0 && IsSpace(pieces[content - 1]->code)) --content;
        TextLine line;
        int x = 0;
        for (std::size_t i = 0; i < content;) {
            TextRun run;
            run.face = pieces[i]->face;
            run.color = pieces[i]->color;
            run.x = x;
            std::size_t j = i;
            while (j < content && pieces[j]->face == run.face && pieces[j]->color == run.color) run.text += pieces[j++]->bytes;
            // The next run starts where this one's measured width ends; a change of colour alone
            // also starts a new run.
            x += Width(run.face, size, run.text);
            line.runs.push_back(std::move(run));
            i = j;
        }
        line.width = x;
        line.ascent = block.ascent;
        line.height = lineHeight;
        line.y = y;
        y += line.height;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    // The last line needs its glyphs' room, not a whole line's spacing below them.
    if (!layout.lines.empty()) y += block.ascent + block.descent - lineHeight > 0 ? block.ascent + block.descent - lineHeight : 0;
    // Glyphs taller than the line height add the difference once: two lines of 18 with glyphs 20
    // high give 38. Where the line height is the larger, the sum of the lines stands.
    layout.height = y;
    // The alignment inside the block, now that its width is known.
    for (TextLine& line : layout.lines) {
        // In a block 100 wide, a line of 60 moves right by 20 when centred and by 40 when
        // right-aligned.
        const int shift = static_cast<int>(std::lround(float(layout.width - line.width) * style.alignX));
        for (TextRun& run : line.runs) run.x += shift;
    }
    return layout;
}

engine::Image TextLayouter::Render(const TextLayout& layout, int pixelSize, int pad) {
    // The pad leaves room for strokes that reach beyond their measured box; baselines and run
    // positions below are moved by the same amount.
    engine::Image image(layout.width + 2 * pad, layout.height + 2 * pad, 0);
    for (const TextLine& line : layout.lines) {
        const int baseline = pad + line.y + line.ascent;
        for (const TextRun& run : line.runs) {
            // A run has no face when the font set is empty; it is passed over, as there is nothing
            // to draw it with.
            if (run.face) shaper_.Draw(*run.face, pixelSize, run.text, run.color, image, pad + run.x, baseline);
        }
    }
    return image;
}

}  // namespace veltrane::engine::ui
