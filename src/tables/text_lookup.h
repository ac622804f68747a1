#pragma once

#include <string>
#include <string_view>

namespace veltrane::tables {

// The road from a text key to what the player reads; the localisation implements it, and
// the tables compose their texts through it.
class TextLookup {
public:
    virtual ~TextLookup() = default;
    virtual std::string Translate(std::string_view key) const = 0;
};

}  // namespace veltrane::tables
