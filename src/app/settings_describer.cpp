#include "file_describer.h"
#include "save_index_json.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "state/save_slots.h"
#include "state/settings_file.h"

namespace veltrane::app {
namespace {

nlohmann::json TextJson(const state::Text& text) {
    return text.IsNull() ? nlohmann::json() : nlohmann::json(text.str());
}

// The save index in its order: each entry's file and its fields in theirs.
nlohmann::json IndexJson(const state::Map<std::string, state::SaveIndexEntry>& index) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [file, entry] : *index) {
        entries.push_back({{"file", file}, {"fields", SaveIndexEntryJson(entry)}});
    }
    return entries;
}

// Every switch, slider and mode: the members that hold one plain value.
nlohmann::json OptionsJson(const state::SystemData& settings) {
    nlohmann::json options = nlohmann::json::object();
    state::VisitMembers(settings, [&](std::string_view name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
            options[std::string(name)] = value;
        } else if constexpr (std::is_same_v<T, state::Text>) {
            if (name != "Language") options[std::string(name)] = TextJson(value);
        }
    });
    return options;
}

// A settings file is named as one, or is a MessagePack map whose first key is the record's
// first member.
bool LooksLikeSettings(const DescribeRequest& request) {
    if (request.named) return true;
    state::ByteBuffer empty = state::EncodeSettings(state::SystemData());
    // A map header of the member count and the first key, "GameLogList".
    constexpr std::size_t kPrefix = 3 + 1 + 11;
    return request.bytes.size() >= kPrefix && std::equal(empty.data(), empty.data() + kPrefix, request.bytes.begin());
}

}  // namespace

FileDescription DescribeSettings(const DescribeRequest& request) {
    if (!LooksLikeSettings(request)) return FileDescription::NotMine();
    state::Decoded<state::SystemData> read = state::DecodeSettings(request.bytes);
    if (!read) return FileDescription::Damaged(read.error);
    const state::SystemData& settings = *read.record;

    nlohmann::json json;
    json["kind"] = "settings";
    json["language"] = TextJson(settings.Language);
    json["options"] = OptionsJson(settings);
    json["saveIndex"] = IndexJson(settings.SaveDataDics);
    json["autoSaveIndex"] = IndexJson(settings.AutoSaveDataDics);
    int complete = 0;
    for (const auto& achievement : *settings.AchieveDataList) complete += achievement && achievement->IsComplete;
    json["achievements"] = {{"count", settings.AchieveDataList->size()}, {"complete", complete}};
    json["mapHighScores"] = nlohmann::json::object();
    for (const auto& [map, score] : *settings.MapHighScoreDic) json["mapHighScores"][map] = score;
    json["randomStyles"] = nlohmann::json::object();
    for (const auto& [type, random] : *settings.RandomStyleDic) json["randomStyles"][type] = random;
    json["logLines"] = settings.GameLogList->size();
    return FileDescription::Described(std::move(json));
}

}  // namespace veltrane::app
