/*
 * Turns a name into one blank-free word and back, byte by byte. Both directions treat the lone "%"
 * first, as the empty name.
 */
#include "game/name_word.h"

namespace veltrane::game {
namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string NameWord(std::string_view name) {
    // An escaped byte has two digits after its "%", so no other name encodes to a bare "%".
    if (name.empty()) return "%";
    std::string word;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative, pass the 0x20 test and give
        // a bad digit index.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '%' || c == '#') {
            word += '%';
            word += kHex[byte >> 4];
            word += kHex[byte & 15];
        } else {
            word += c;
        }
    }
    return word;
}

std::optional<std::string> NameFromWord(std::string_view word) {
    if (word == "%") return std::string();
    std::string name;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            name += word[i];
            continue;
        }
        // In "a%4" the sign is at 1, so the second digit would be at 3, the word's size.
        if (i + 2 >= word.size()) return std::nullopt;
        const int high = HexDigit(word[i + 1]);
        const int low = HexDigit(word[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return name;
}

}  // namespace veltrane::game
