#pragma once

#include "engine/log.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace veltrane::engine {

// The preferences' file in the data folder.
inline constexpr std::string_view kPreferencesFileName = "Preferences.json";
// Far more than any preferences the game writes.
inline constexpr std::uint64_t kMaxPreferencesBytes = std::uint64_t{16} << 20;

// A small persistent key-value store (the privacy consent and other flags kept outside the
// settings file), held in one JSON file in the data folder. Changes stay in memory until Save,
// which replaces the file atomically. A damaged file is kept aside as "<file>.bad" and the store
// starts empty, with one log line.
//
// File form: {"PrivacyAgreed": {"int": 1}, "Volume": {"float": 0.5}, "Name": {"string": "x"}}
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // A file that cannot be read is told to `log` (the console without one).
    explicit Preferences(std::filesystem::path file, const EngineLog* log = nullptr);

    const std::filesystem::path& File() const { return file_; }

    bool HasKey(std::string_view key) const;
    // The stored value, or `fallback` when the key is missing or holds another kind of value.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool Unsaved() const { return unsaved_; }
    // Writes the file; what went wrong, or nothing.
    std::optional<std::string> Save();

private:
    void Set(std::string_view key, Value value);
    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool unsaved_ = false;
    // Why the file that is there could not be read; it is then never written over.
    std::optional<std::string> heldBack_;
    const EngineLog* log_;
};

}  // namespace veltrane::engine
