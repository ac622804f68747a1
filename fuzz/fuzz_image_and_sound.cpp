// Images and sounds are read from the assets folder and from the screenshots beside player maps;
// whatever the bytes, reading them must end in an image or a sound of the sizes it says, or in
// nothing. A PNG that reads back must also write and read again to the same pixels.
#include "engine/audio.h"
#include "engine/png.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrane::engine;
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto image = LoadPng(bytes)) {
        if (image->Empty() || image->pixels.size() != std::size_t(image->width) * std::size_t(image->height)) {
            std::abort();
        }
        auto again = EncodePng(*image);
        if (!again) std::abort();
        auto back = LoadPng(*again);
        if (!back || back->pixels != image->pixels) std::abort();
    }
    if (auto clip = DecodeWav(bytes, "fuzz")) {
        if (clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0) std::abort();
        if (clip->samples.size() % std::size_t(clip->channels) != 0) std::abort();
    }
    return 0;
}
