#pragma once

#include "localisation/text_lookup.h"
#include "tables/text_lookup.h"

#include <string>
#include <string_view>

namespace veltrane::localisation {

// A lookup under one language: what composed texts translate their pieces with. The tables
// compose their texts through it too.
class TextContext : public tables::TextLookup {
public:
    TextContext(localisation::TextLookup& lookup, std::string_view language) : lookup_(&lookup), language_(language) {}

    std::string T(std::string_view key) const { return lookup_->Translate(key, language_); }
    std::string_view Blank() const { return localisation::TextLookup::Blank(language_); }
    std::string_view Language() const { return language_; }

    std::string Translate(std::string_view key) const override { return T(key); }

private:
    localisation::TextLookup* lookup_;
    std::string_view language_;
};

// A float as the game writes figures into texts: its shortest form ("5", "150", "-2", "0.5").
std::string FigureText(float value);

}  // namespace veltrane::localisation
