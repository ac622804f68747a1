/*
 * Encodes the settings record and reads it back, refusing an oversized file before decoding and
 * mending names in both save indexes afterwards. An index value is written by its active
 * alternative's codec with no tag added, so the reader picks the alternative from the first
 * MessagePack byte.
 */
#include "state/settings_file.h"

#include "state/player_name.h"

namespace veltrane::state {
namespace {

// The index's titles and city names are shown in the save list as the player gave them: a file
// from anywhere has them cut and mended first.
void MendIndexNames(Map<std::string, SaveIndexEntry>& index) {
    if (index.IsNull()) return;
    for (auto& [file, entry] : *index) {
        if (entry.IsNull()) continue;
        for (const char* key : {"DisplayName", "CityName"}) {
            // The value's kind comes from the file, and std::get would throw on a number, so only
            // texts are mended.
            if (SaveIndexValue* value = entry->find(key); value && std::holds_alternative<Text>(*value)) {
                MendName(std::get<Text>(*value));
            }
        }
    }
}

}  // namespace

void ValueCodec<SaveIndexValue>::Write(RecordWriter& w, const SaveIndexValue& v) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            ValueCodec<T>::Write(w, value);
        },
        v);
}

void ValueCodec<SaveIndexValue>::Read(RecordReader& r, SaveIndexValue& v) {
    // Peeking leaves the byte unread, because the chosen codec reads the value from its marker on.
    const uint8_t b = r.PeekByte();
    auto read = [&]<class T>(T value) {
        ValueCodec<T>::Read(r, value);
        v = std::move(value);
    };
    // Nil, short texts and the three longer text forms: 0xa5, a text of five bytes, masks to 0xa0.
    if (b == 0xc0 || (b & 0xe0) == 0xa0 || (b >= 0xd9 && b <= 0xdb)) {
        read(Text());
    } else if (b == 0xc2 || b == 0xc3) {
        read(false);
    } else if (b == 0xca || b == 0xcb) {
        read(0.0f);
    } else if (b <= 0x7f || b >= 0xe0 || (b >= 0xcc && b <= 0xd3)) {
        read(int32_t{0});
    } else if (b == 0xd6 || b == 0xd7 || (b >= 0xc7 && b <= 0xc9)) {
        // Only the extension's length form is tested here, not its type byte.
        read(DateTime());
    } else {
        r.FailKind("a text, number, bool or timestamp", b);
    }
}

ByteBuffer EncodeSettings(const SystemData& settings) { return EncodeRecord(settings); }

Decoded<SystemData> DecodeSettings(std::span<const uint8_t> file) {
    if (file.size() > kMaxSettingsFileBytes) return {nullptr, "the settings file is larger than 64 MiB"};
    Decoded<SystemData> decoded = DecodeRecord<SystemData>(file);
    if (decoded) {
        MendIndexNames(decoded.record->SaveDataDics);
        MendIndexNames(decoded.record->AutoSaveDataDics);
    }
    return decoded;
}

}  // namespace veltrane::state
