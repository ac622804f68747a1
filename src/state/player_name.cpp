/*
 * Checks and mends names by walking them one code point at a time. The decoder relies on valid
 * UTF-8, so NameProblem tests for it first and MendedName converts the text first. MendName joins
 * the two, replacing a text only when the check finds a problem.
 */
#include "state/player_name.h"

#include "state/utf8.h"

#include <cstdint>
#include <cstdio>

namespace veltrane::state {
namespace {

// The code point of the valid UTF-8 sequence at `at` and its length.
struct CodePoint {
    uint32_t value;
    std::size_t length;
};

// Needs valid UTF-8 with `at` on a lead byte, or it could read past the end. For E2 82 AC the
// length is 3 and the mask 0x0f, so the value goes 0x2, 0x82, 0x20AC.
CodePoint CodePointAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    uint32_t value = length == 1 ? lead : lead & (0x3fu >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) value = value << 6 | (static_cast<uint8_t>(text[at + k]) & 0x3fu);
    return {value, length};
}

// C0, DEL and C1: nothing a name shows, and a line break or NUL would cut the lines that hold it.
bool IsControl(uint32_t code) { return code < 0x20 || (code >= 0x7f && code < 0xa0); }

}  // namespace

std::optional<std::string> NameProblem(std::string_view name) {
    if (!IsValidUtf8(name)) return "the name is not UTF-8 text";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const CodePoint code = CodePointAt(name, i);
        if (IsControl(code.value)) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code.value));
            return std::string("the name holds the control character ") + shown;
        }
        i += code.length;
        ++characters;
    }
    // Counts code points, not bytes: 24 two-byte letters pass.
    if (characters > kNameCharacterLimit) {
        return "the name has " + std::to_string(characters) + " characters, more than " +
               std::to_string(kNameCharacterLimit);
    }
    return std::nullopt;
}

std::string MendedName(std::string_view raw) {
    const std::string valid = ValidUtf8(raw);
    std::string name;
    std::size_t characters = 0;
    // Only kept characters count towards the limit, so dropped ones take no room. A name of
    // nothing but control characters comes out empty.
    for (std::size_t i = 0; i < valid.size() && characters < kNameCharacterLimit;) {
        const CodePoint code = CodePointAt(valid, i);
        if (!IsControl(code.value)) {
            name.append(valid, i, code.length);
            ++characters;
        }
        i += code.length;
    }
    return name;
}

void MendName(Text& name) {
    if (!name.IsNull() && NameProblem(name.view())) name = Text(MendedName(name.view()));
}

}  // namespace veltrane::state
