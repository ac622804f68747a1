/*
 * Renders table values as text and backs the typed readers of TableRecord. The readers go through
 * Get, which finds the key and compares kinds before a value is unpacked, so a mismatch ends in a
 * TableReadError that names both kinds. ToString branches on the kind first for the same reason.
 */
#include "tables/table_value.h"

#include <charconv>

namespace veltrane::tables {
namespace {

// Uses no locale, so the decimal sign is always a point. The shorter of plain and exponent
// notation wins: 0.1 gives "0.1" and 100000 gives "1e+05". to_chars writes no terminating zero,
// hence the length taken from result.ptr.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string_view KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Int32:
            return "int32";
        case ValueKind::Float32:
            return "float32";
        case ValueKind::Text:
            return "text";
        case ValueKind::TextList:
            return "list of text";
        case ValueKind::FloatList:
            return "list of float32";
    }
    // Reached only by a number cast to ValueKind that matches no enumerator.
    return "unknown";
}

std::string TableValue::ToString() const {
    switch (Kind()) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Int32:
            return std::to_string(Int32Value());
        case ValueKind::Float32:
            return FloatText(Float32Value());
        case ValueKind::Text:
            return std::string(TextValue());
        // Items are joined without quoting, so an item that contains a comma looks like two. An
        // empty list gives empty text, unlike null.
        case ValueKind::TextList: {
            std::string text;
            const auto items = TextListValue();
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) {
                    text += ',';
                }
                text += items[i];
            }
            return text;
        }
        case ValueKind::FloatList: {
            std::string text;
            const auto items = FloatListValue();
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) {
                    text += ',';
                }
                text += FloatText(items[i]);
            }
            return text;
        }
    }
    return {};
}

// Accepts a value of any kind, so a key that may be null can be tested here before TextList or
// FloatList, which throw on null.
bool TableRecord::IsNull(std::string_view key) const {
    const TableValue* value = Find(key);
    if (value == nullptr) {
        throw TableReadError("table record has no key \"" + std::string(key) + "\"");
    }
    return value->Kind() == ValueKind::Null;
}

const TableValue& TableRecord::Get(std::string_view key, ValueKind kind) const {
    const TableValue* value = Find(key);
    if (value == nullptr) {
        // Looks up "Name" with Find, not Text: Text would come back into Get and recurse without
        // end on a record that has no "Name".
        const TableValue* name = Find("Name");
        const std::string which = name != nullptr && name->Kind() == ValueKind::Text
                                      ? "record \"" + std::string(name->TextValue()) + "\""
                                      : std::string(Empty() ? "empty record" : "record");
        throw TableReadError(which + " has no key \"" + std::string(key) + "\"");
    }
    if (value->Kind() != kind) {
        throw TableReadError("key \"" + std::string(key) + "\" holds " + std::string(KindName(value->Kind())) +
                             ", read as " + std::string(KindName(kind)));
    }
    return *value;
}

}  // namespace veltrane::tables
