// Feeds arbitrary bytes to the save reader: as a gzip save file when they start like one,
// else as the save's MessagePack content, which reaches the decoder past gzip's checksum.
// Whatever reads must write back in a form that reads to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "state/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane::state;
    const std::span<const uint8_t> bytes(data, size);
    const bool gzip = size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    Decoded<GameData> city = gzip ? DecodeSave(bytes) : DecodeCity(bytes);
    if (!city) {
        if (city.error.empty()) std::abort();
        return 0;
    }
    ByteBuffer once = EncodeCity(*city.record);
    Decoded<GameData> again = DecodeCity(once.view());
    if (!again) std::abort();
    ByteBuffer twice = EncodeCity(*again.record);
    if (twice.size() != once.size() || std::memcmp(twice.data(), once.data(), once.size()) != 0) std::abort();
    return 0;
}
