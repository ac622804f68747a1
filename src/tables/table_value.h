#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace veltrane::tables {

// The kinds a value of a table record can have. There is no conversion between them:
// a reader asks for exactly the kind the table gives its key.
enum class ValueKind : std::uint8_t { Null, Int32, Float32, Text, TextList, FloatList };

std::string_view KindName(ValueKind kind);

// One value of a table record. Table records are compiled-in constants, so a value
// refers to text and lists that live as long as the program.
class TableValue {
public:
    constexpr TableValue() = default;

    static constexpr TableValue Null() { return {}; }
    static constexpr TableValue Int32(std::int32_t value) { return TableValue(Value(std::in_place_index<1>, value)); }
    static constexpr TableValue Float32(float value) { return TableValue(Value(std::in_place_index<2>, value)); }
    static constexpr TableValue Text(std::string_view value) { return TableValue(Value(std::in_place_index<3>, value)); }
    static constexpr TableValue TextList(std::span<const std::string_view> value) {
        return TableValue(Value(std::in_place_index<4>, value));
    }
    static constexpr TableValue FloatList(std::span<const float> value) {
        return TableValue(Value(std::in_place_index<5>, value));
    }

    constexpr ValueKind Kind() const { return static_cast<ValueKind>(value_.index()); }

    // These assume the kind was checked (TableRecord's readers do).
    constexpr std::int32_t Int32Value() const { return *std::get_if<1>(&value_); }
    constexpr float Float32Value() const { return *std::get_if<2>(&value_); }
    constexpr std::string_view TextValue() const { return *std::get_if<3>(&value_); }
    constexpr std::span<const std::string_view> TextListValue() const { return *std::get_if<4>(&value_); }
    constexpr std::span<const float> FloatListValue() const { return *std::get_if<5>(&value_); }

    // The value as one line of text: numbers as the shortest decimal that reads back
    // the same, lists joined with ",", null as "null".
    std::string ToString() const;

private:
    using Value = std::variant<std::monostate, std::int32_t, float, std::string_view, std::span<const std::string_view>,
                               std::span<const float>>;
    constexpr explicit TableValue(Value value) : value_(value) {}

    Value value_;
};

struct TableEntry {
    std::string_view key;
    TableValue value;
};

// A reader asked a record for a key it lacks, or for a kind its value does not have.
class TableReadError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A record of a built-in table: its keys in their order, each with a typed value.
class TableRecord {
public:
    constexpr TableRecord() = default;
    constexpr explicit TableRecord(std::span<const TableEntry> entries) : entries_(entries) {}

    constexpr std::span<const TableEntry> Entries() const { return entries_; }
    constexpr std::size_t Size() const { return entries_.size(); }
    constexpr bool Empty() const { return entries_.empty(); }

    // The value under `key`, or nullptr.
    constexpr const TableValue* Find(std::string_view key) const {
        for (const TableEntry& entry : entries_) {
            if (entry.key == key) {
                return &entry.value;
            }
        }
        return nullptr;
    }
    constexpr bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // Readers of one exact kind; a missing key or another kind throws TableReadError.
    std::int32_t Int32(std::string_view key) const { return Get(key, ValueKind::Int32).Int32Value(); }
    float Float32(std::string_view key) const { return Get(key, ValueKind::Float32).Float32Value(); }
    std::string_view Text(std::string_view key) const { return Get(key, ValueKind::Text).TextValue(); }
    std::span<const std::string_view> TextList(std::string_view key) const {
        return Get(key, ValueKind::TextList).TextListValue();
    }
    std::span<const float> FloatList(std::string_view key) const { return Get(key, ValueKind::FloatList).FloatListValue(); }
    // Whether the key holds no value; a missing key throws.
    bool IsNull(std::string_view key) const;

private:
    const TableValue& Get(std::string_view key, ValueKind kind) const;

    std::span<const TableEntry> entries_;
};

// One category of a record table: its name and its records in list order.
struct TableCategory {
    std::string_view name;
    std::span<const TableRecord> records;
};

}  // namespace veltrane::tables
