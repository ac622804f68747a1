#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "state/keyed_hash.h"

namespace veltrane::state {

// A text member: a string that a save may hold as nil. A null text reads as "" but is not
// equal to "", and is written back as nil.
class Text {
public:
    Text() = default;
    Text(const char* value) : value_(value) {}
    Text(std::string value) : value_(std::move(value)) {}
    Text(std::string_view value) : value_(value) {}

    static Text Null() {
        Text t;
        t.null_ = true;
        return t;
    }

    bool IsNull() const noexcept { return null_; }
    void SetNull() {
        value_.clear();
        null_ = true;
    }
    // The string, "" when null.
    const std::string& str() const noexcept { return value_; }
    std::string_view view() const noexcept { return value_; }
    operator std::string_view() const noexcept { return value_; }
    // Makes the text non-null and hands out its string for changing.
    std::string& Ensure() noexcept {
        null_ = false;
        return value_;
    }
    bool empty() const noexcept { return value_.empty(); }
    // True when the text is neither null nor "".
    bool HasValue() const noexcept { return !value_.empty(); }
    bool Contains(std::string_view part) const noexcept {
        return !null_ && value_.find(part) != std::string::npos;
    }

    // The hot passes compare type and wealth names with literals ("Com", "Low") on every tile: the
    // lengths first, and then the bytes of a length known where the call is inlined, so the
    // compiler compares them in place instead of calling memcmp for every mismatch.
    friend bool operator==(const Text& a, const Text& b) noexcept { return a.null_ == b.null_ && Same(a.value_, b.value_); }
    friend bool operator==(const Text& a, std::string_view b) noexcept { return !a.null_ && Same(a.value_, b); }
    friend bool operator==(const Text& a, const char* b) noexcept { return !a.null_ && Same(a.value_, b); }
    friend bool operator==(const Text& a, const std::string& b) noexcept { return !a.null_ && Same(a.value_, b); }

private:
    static bool Same(const std::string& value, std::string_view other) noexcept {
        return value.size() == other.size() && (other.empty() || std::memcmp(value.data(), other.data(), other.size()) == 0);
    }

    std::string value_;
    bool null_ = false;
};

struct TextHash {
    std::size_t operator()(const Text& t) const noexcept {
        return t.IsNull() ? std::size_t{0x9e3779b97f4a7c15ull} : HashBytes(t.view());
    }
};

}  // namespace veltrane::state
