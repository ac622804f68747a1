/*
 * Keeps typed values (int, float or string) in a sorted map and carries them to and from a JSON
 * file. Construction reads the file at once; the getters then answer from memory alone, and
 * changes only mark the store unsaved until Save writes the whole map. An unreadable file sets
 * heldBack_, which blocks each later Save, while a missing or damaged one leaves an empty store
 * that can still be saved.
 */
#include "engine/preferences.h"

#include "engine/files.h"
#include "engine/log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace veltrane::engine {

namespace {

using Json = nlohmann::json;

// An entry must be an object with exactly one member, whose name is the kind and must fit the
// value: {"int": 1} gives the int 1, while {"int": 1.5} gives nothing.
std::optional<Preferences::Value> ValueFromJson(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    auto only = entry.begin();
    const std::string& kind = only.key();
    const Json& value = only.value();
    if (kind == "int" && value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    if (kind == "float" && value.is_number()) {
        double number = value.get<double>();
        // Checked before the cast, since a double beyond a float's range has no defined
        // conversion: 1e39 is refused. Whole numbers pass, so {"float": 1} gives 1.0.
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(number);
    }
    if (kind == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, const EngineLog* log) : file_(std::move(file)), log_(log) { Load(); }

void Preferences::Load() {
    FileContents file = ReadRegularFile(file_, kMaxPreferencesBytes);
    if (file.fault == FileFault::Missing) return;
    if (file.fault == FileFault::NotRegular || file.fault == FileFault::Unreadable) {
        // Nothing says it is damaged: it stays, and unwritten, until it can be read.
        heldBack_ = file.error;
        LineTo(log_, "unreadable preferences file: " + file.error + "; starting with no preferences, which are not saved");
        return;
    }
    // Parsing without exceptions turns malformed text into a discarded value, and a fault left
    // over here gives the same; neither is an object, so both end in the damaged branch.
    Json document = file ? Json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false) : Json(Json::value_t::discarded);
    // Gathered apart from values_, so that one bad entry turns down the whole file and never
    // leaves half of it loaded.
    std::map<std::string, Value, std::less<>> values;
    bool good = document.is_object();
    if (good) {
        for (const auto& [key, entry] : document.items()) {
            auto value = ValueFromJson(entry);
            if (!value) {
                good = false;
                break;
            }
            values.emplace(key, std::move(*value));
        }
    }
    if (good) {
        values_ = std::move(values);
        return;
    }
    // Kept for a look by hand; the next save writes a good file in its place.
    std::filesystem::path aside = file_;
    // This extends the name itself: Preferences.json becomes Preferences.json.bad, and an earlier
    // file of that name is replaced.
    aside += ".bad";
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    LineTo(log_, "damaged preferences file " + file_.string() + (error ? " (could not be moved aside)" : " kept as " + aside.string()) +
            "; starting with no preferences");
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

// Kinds are not converted: a key stored as the int 1 gives the fallback here, not 1.0.
float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void Preferences::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // The new value may be of another kind; the getter of the old kind then gives its
        // fallback.
        it->second = std::move(value);
    }
    unsaved_ = true;
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    unsaved_ = true;
}

void Preferences::DeleteAll() {
    values_.clear();
    unsaved_ = true;
}

std::optional<std::string> Preferences::Save() {
    if (heldBack_) return "the preferences file cannot be read (" + *heldBack_ + "), so it is not written";
    Json document = Json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                const char* kind = std::is_same_v<T, int> ? "int" : std::is_same_v<T, float> ? "float" : "string";
                // The inner pair becomes a one-member object such as {"int": 1}; the kind names
                // must stay those ValueFromJson reads.
                document[key] = Json{{kind, v}};
            },
            entry.second);
    }
    // Invalid UTF-8 in a string is replaced rather than refused, so a save always succeeds.
    auto error = WriteFileAtomically(file_, document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    // A failed write leaves the changes marked unsaved, so the caller can try again.
    if (!error) unsaved_ = false;
    return error;
}

}  // namespace veltrane::engine
