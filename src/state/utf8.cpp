/*
 * Checks text for valid UTF-8 and repairs it where needed. Checking and repair both skip the
 * leading ASCII run first, since it needs no decoding, then let SequenceLength judge one position
 * after another. Text without a bad byte is copied whole; other text is rebuilt piece by piece.
 */
#include "state/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace veltrane::state {
namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";

// The length of the valid sequence at `at`, or 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t at) noexcept {
    const auto b = static_cast<uint8_t>(text[at]);
    if (b < 0x80) return 1;
    std::size_t length;
    uint32_t low;  // the smallest code point the length may carry
    // C0 and C1 are left out because they could only start overlong forms; F5 and above would pass
    // U+10FFFF.
    if (b >= 0xc2 && b <= 0xdf) {
        length = 2, low = 0x80;
    } else if (b >= 0xe0 && b <= 0xef) {
        length = 3, low = 0x800;
    } else if (b >= 0xf0 && b <= 0xf4) {
        length = 4, low = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is bad; past this check the loop needs no bounds
    // test.
    if (at + length > text.size()) return 0;
    // Keeps the lead byte's payload bits: mask 0x1f, 0x0f or 0x07 for length 2, 3 or 4. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    uint32_t code = b & (0x3fu >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xc0) != 0x80) return 0;
        code = code << 6 | (next & 0x3fu);
    }
    if (code < low || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

// The length of the leading run of ASCII bytes, eight at a time.
std::size_t AsciiPrefix(std::string_view text) noexcept {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // A set top bit in one of the eight bytes ends the word loop, whatever the byte order; the
        // byte loop below finds the exact place.
        if (word & 0x8080808080808080ull) break;
    }
    while (i < text.size() && static_cast<uint8_t>(text[i]) < 0x80) ++i;
    return i;
}

}  // namespace

bool IsValidUtf8(std::string_view text) noexcept {
    for (std::size_t i = AsciiPrefix(text); i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void AssignValidUtf8(std::string& out, std::string_view raw) {
    const std::size_t ascii = AsciiPrefix(raw);
    if (ascii == raw.size() || IsValidUtf8(raw.substr(ascii))) {
        out.assign(raw);
        return;
    }
    out.assign(raw.substr(0, ascii));
    for (std::size_t i = ascii; i < raw.size();) {
        const std::size_t length = SequenceLength(raw, i);
        if (length == 0) {
            out += kReplacement;
            // Moves on by one byte only, so the rest of a broken sequence is judged afresh: 61 E2
            // 82 62 becomes "a", two U+FFFD and "b".
            ++i;
        } else {
            out.append(raw.substr(i, length));
            i += length;
        }
    }
}

std::string ValidUtf8(std::string_view raw) {
    std::string out;
    AssignValidUtf8(out, raw);
    return out;
}

}  // namespace veltrane::state
