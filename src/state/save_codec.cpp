#include "state/save_codec.h"

#include "state/city_shape.h"
#include "state/gzip.h"
#include "state/player_name.h"

#include <optional>

namespace veltrane::state {
namespace {

// A save may come from anywhere: its names are cut and mended to what the player could give.
void MendNames(GameData& city) {
    MendName(city.CityName);
    MendName(city.DisplayName);
    if (city.RangeNameDict.IsNull()) return;
    for (auto& [kind, names] : *city.RangeNameDict) {
        if (names.IsNull()) continue;
        for (Text& name : *names) MendName(name);
    }
}

// A city that decodes but cannot be opened is refused as a damaged file is.
Decoded<GameData> Checked(Decoded<GameData> decoded) {
    if (!decoded) return decoded;
    if (std::string problem = CityShapeProblem(*decoded.record); !problem.empty()) {
        return {nullptr, "not a city the game can open: " + problem};
    }
    MendNames(*decoded.record);
    return decoded;
}

}  // namespace

ByteBuffer EncodeCity(const GameData& city) { return EncodeRecord(city); }

Decoded<GameData> DecodeCity(std::span<const uint8_t> content) { return DecodeRecord<GameData>(content); }

ByteBuffer EncodeSave(const GameData& city) {
    GzipMembers members(kSaveCompressionLevel);
    struct Sink final : ContentSink {
        GzipMembers& members;
        explicit Sink(GzipMembers& m) : members(m) {}
        void Take(std::span<const uint8_t> content) override { members.Add(content); }
        void TakeBuffer(ByteBuffer& content) override { members.Add(content); }
    } sink(members);
    RecordWriter w(sink, kSaveMemberBytes);
    WriteRecordMap(w, city);
    w.Finish();
    return members.Release();
}

Decoded<GameData> DecodeSave(std::span<const uint8_t> file) {
    std::optional<GzipReader> content;
    try {
        content.emplace(file, kMaxSaveContentBytes);
    } catch (const SourceError& e) {
        return {nullptr, e.what()};
    }
    RecordReader r(*content, kMaxDecodedBytes);
    return Checked(DecodeRecord<GameData>(r));
}

}  // namespace veltrane::state
