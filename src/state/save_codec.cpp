#include "state/save_codec.h"

#include "state/gzip.h"

namespace veltrane::state {

std::size_t DecodeMemoryBudget(std::size_t document_bytes) {
    // Decoded records take about as much memory as their bytes; only damaged or hostile
    // documents (empty records by the thousand) come near this.
    constexpr std::size_t kFloor = std::size_t{64} << 20;
    return kFloor + document_bytes * 4;
}

ByteBuffer EncodeCity(const GameData& city) { return EncodeRecord(city); }

Decoded<GameData> DecodeCity(std::span<const uint8_t> content) { return DecodeRecord<GameData>(content); }

ByteBuffer EncodeSave(const GameData& city) {
    ByteBuffer content = EncodeCity(city);
    return GzipCompress(content.view(), kSaveCompressionLevel);
}

Decoded<GameData> DecodeSave(std::span<const uint8_t> file) {
    Gunzipped content = GzipDecompress(file, kMaxSaveContentBytes);
    if (!content.error.empty()) return {nullptr, content.error};
    return DecodeCity(content.data.view());
}

}  // namespace veltrane::state
