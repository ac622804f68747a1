#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::engine::ui {

class TextResolver;

// What a text node shows, kept as what it is made of rather than as finished words: text keys
// (looked up in the current language), plain words, and numbers (formatted for the current
// language), each key with the values of its placeholders. A language switch resolves it again,
// so a shown text is never looked up backwards.
class TextValue {
public:
    TextValue() = default;

    // Shown as written: names the player typed, figures already formatted.
    static TextValue Literal(std::string text);
    // The translation of `key`.
    static TextValue Key(std::string key);
    // `value` in the short form of the current language, cut to `decimals` (see NumTool).
    static TextValue Number(double value, int decimals = 0, bool plusSymbol = false);

    // After the last part is resolved, every "{name}" in it is replaced by `value`.
    TextValue& With(std::string placeholder, TextValue value);
    TextValue& With(std::string placeholder, std::string literal);
    // Appends `next` after this.
    TextValue& Then(TextValue next);
    TextValue& Then(std::string literal);

    bool Empty() const { return parts_.empty(); }
    // The finished text under `resolver`.
    std::string Resolve(const TextResolver& resolver) const;
    // True when the text cannot change with the language (only literal parts).
    bool IsFixed() const;

    // The key of a value made by Key alone, else "".
    std::string_view SoleKey() const;

    friend bool operator==(const TextValue&, const TextValue&);

private:
    enum class Kind : std::uint8_t { Literal, Key, Number };
    // Defined below: a part holds text values of its own, so it needs the finished class.
    struct Part;
    std::vector<Part> parts_;
};

struct TextValue::Part {
    Kind kind = Kind::Literal;
    std::string text;
    double number = 0;
    int decimals = 0;
    bool plus = false;
    std::vector<std::pair<std::string, TextValue>> arguments;
    friend bool operator==(const Part&, const Part&) = default;
};

inline bool operator==(const TextValue& a, const TextValue& b) { return a.parts_ == b.parts_; }

inline TextValue& TextValue::With(std::string placeholder, std::string literal) {
    return With(std::move(placeholder), Literal(std::move(literal)));
}

inline TextValue& TextValue::Then(std::string literal) { return Then(Literal(std::move(literal))); }

// How text values become words: the game's text lookup and number formatter.
class TextResolver {
public:
    virtual ~TextResolver() = default;
    virtual std::string Translate(std::string_view key) const = 0;
    virtual std::string FormatNumber(double value, int decimals, bool plusSymbol) const = 0;
};

// Keys as their own text and numbers in plain digits, until the game gives its own resolver.
class PlainTextResolver final : public TextResolver {
public:
    std::string Translate(std::string_view key) const override { return std::string(key); }
    std::string FormatNumber(double value, int decimals, bool plusSymbol) const override;
};

}  // namespace veltrane::engine::ui
