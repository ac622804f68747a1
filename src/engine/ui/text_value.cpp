/*
 * Builds a text out of parts and turns it into words only when asked. The makers each give a value
 * with one part, Then joins parts, and With hangs a named argument on the last one, so the order
 * of the calls decides which part a placeholder belongs to. Resolve walks the parts, and the
 * arguments inside them, through a resolver.
 */
#include "engine/ui/text_value.h"

#include <cmath>
#include <cstdio>

namespace veltrane::engine::ui {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement that holds the placeholder
    // itself cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

TextValue TextValue::Literal(std::string text) {
    TextValue value;
    value.parts_.push_back(Part{Kind::Literal, std::move(text), 0, 0, false, {}});
    return value;
}

TextValue TextValue::Key(std::string key) {
    TextValue value;
    value.parts_.push_back(Part{Kind::Key, std::move(key), 0, 0, false, {}});
    return value;
}

TextValue TextValue::Number(double number, int decimals, bool plusSymbol) {
    TextValue value;
    value.parts_.push_back(Part{Kind::Number, {}, number, decimals, plusSymbol, {}});
    return value;
}

TextValue& TextValue::With(std::string placeholder, TextValue value) {
    if (parts_.empty()) parts_.push_back(Part{});
    parts_.back().arguments.emplace_back("{" + placeholder + "}", std::move(value));
    return *this;
}

TextValue& TextValue::Then(TextValue next) {
    for (Part& part : next.parts_) parts_.push_back(std::move(part));
    return *this;
}

std::string TextValue::Resolve(const TextResolver& resolver) const {
    std::string out;
    for (const Part& part : parts_) {
        std::string text;
        switch (part.kind) {
            case Kind::Literal: text = part.text; break;
            case Kind::Key: text = resolver.Translate(part.text); break;
            case Kind::Number: text = resolver.FormatNumber(part.number, part.decimals, part.plus); break;
        }
        // Arguments apply in the order they were added, so a later placeholder is also filled
        // inside text that an earlier one brought in.
        for (const auto& [placeholder, value] : part.arguments) ReplaceAll(text, placeholder, value.Resolve(resolver));
        out += text;
    }
    return out;
}

bool TextValue::IsFixed() const {
    for (const Part& part : parts_) {
        if (part.kind != Kind::Literal) return false;
        for (const auto& argument : part.arguments) {
            if (!argument.second.IsFixed()) return false;
        }
    }
    return true;
}

std::string_view TextValue::SoleKey() const {
    if (parts_.size() != 1 || parts_[0].kind != Kind::Key || !parts_[0].arguments.empty()) return {};
    // The view points into this value's own part and ends with it.
    return parts_[0].text;
}

std::string PlainTextResolver::FormatNumber(double value, int decimals, bool plusSymbol) const {
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    // Zero counts as positive: with plusSymbol, 0 gives "+0", and 12.34 at one decimal gives
    // "+12.3".
    std::snprintf(buffer, sizeof buffer, "%s%.*f", plusSymbol && value >= 0 ? "+" : "", decimals < 0 ? 0 : decimals, value);
    return buffer;
}

}  // namespace veltrane::engine::ui
