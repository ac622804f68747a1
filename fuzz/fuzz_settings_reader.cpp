// Feeds arbitrary bytes to the settings file reader. Whatever reads must write back in a form that
// reads to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "state/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane::state;
    Decoded<SystemData> settings = DecodeSettings(std::span<const uint8_t>(data, size));
    if (!settings) {
        if (settings.error.empty()) std::abort();
        return 0;
    }
    ByteBuffer once = EncodeSettings(*settings.record);
    Decoded<SystemData> again = DecodeSettings(once.view());
    if (!again) std::abort();
    ByteBuffer twice = EncodeSettings(*again.record);
    if (twice.size() != once.size() || std::memcmp(twice.data(), once.data(), once.size()) != 0) std::abort();
    return 0;
}
