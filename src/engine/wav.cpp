/*
 * Turns the bytes of a WAV file into a SoundClip of 16-bit samples, mono or stereo. DecodeWav
 * walks the chunks, passes the format chunk to ReadFormat, and converts the data chunk sample by
 * sample through SampleAt. ReadFormat admits only layouts that SampleAt can read, so the
 * conversion loop needs no checks of its own. Malformed or unsupported input gives nullopt, while
 * a data chunk cut short still gives the whole frames it holds.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace veltrane::engine {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Little-endian fields of a byte range that the parser has checked to be long enough.
std::uint32_t Read16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t Read32(const std::uint8_t* p) { return Read16(p) | Read16(p + 2) << 16; }

struct Format {
    std::uint32_t tag = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bits = 0;
};

std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16) return std::nullopt;
    Format f{Read16(&chunk[0]), Read16(&chunk[2]), Read32(&chunk[4]), Read16(&chunk[12]), Read16(&chunk[14])};
    // The extensible form names the real format in the first two bytes of its sub-format.
    if (f.tag == kExtensible) {
        if (chunk.size() < 26) return std::nullopt;
        f.tag = Read16(&chunk[24]);
    }
    // Each tag and width accepted here has its branch in SampleAt; an integer width added only
    // here would be read there as 32-bit.
    const bool integer = f.tag == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool real = f.tag == kFloat && (f.bits == 32 || f.bits == 64);
    if (!integer && !real) return std::nullopt;
    // Zero channels would pass the next check with a blockAlign of 0, by which DecodeWav divides;
    // the rate must fit the int it is cast to.
    if (f.channels == 0 || f.sampleRate == 0 || f.sampleRate > std::uint32_t(INT32_MAX)) return std::nullopt;
    // Frames must be packed without gaps, because DecodeWav finds a channel by sample width alone:
    // 2 channels of 24 bits need a blockAlign of 6.
    if (f.blockAlign != f.channels * (f.bits / 8)) return std::nullopt;
    return f;
}

// Clamps before the cast, which would be undefined for values out of range; 0.5 gives 16383, the
// fraction being dropped.
std::int16_t FromFloat(double sample) {
    if (!(sample > -1.0)) return -32768;  // also NaN
    if (sample >= 1.0) return 32767;
    return static_cast<std::int16_t>(sample * 32767.0);
}

std::int16_t SampleAt(const std::uint8_t* p, const Format& f) {
    if (f.tag == kFloat) {
        if (f.bits == 32) {
            float value;
            std::memcpy(&value, p, 4);
            return FromFloat(value);
        }
        double value;
        std::memcpy(&value, p, 8);
        return FromFloat(value);
    }
    switch (f.bits) {
        // Eight-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        case 8: return static_cast<std::int16_t>((int(p[0]) - 128) * 256);
        case 16: return static_cast<std::int16_t>(Read16(p));
        // The high 16 bits of wider samples.
        case 24: return static_cast<std::int16_t>(Read16(p + 1));
        default: return static_cast<std::int16_t>(Read16(p + 2));
    }
}

}  // namespace

std::optional<SoundClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || bytes.size() > std::size_t(INT32_MAX)) return std::nullopt;
    const auto tag = [&](std::size_t at) { return std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4); };
    if (tag(0) != "RIFF" || tag(8) != "WAVE") return std::nullopt;
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Stops at the first data chunk, or when fewer than the 8 bytes of a chunk header remain;
    // unknown chunks are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size() && !haveData;) {
        const std::string_view id = tag(at);
        const std::size_t declared = Read32(&bytes[at + 4]);
        const std::size_t start = at + 8;
        // A chunk may claim more than the file holds; only what is there counts.
        const std::size_t size = std::min(declared, bytes.size() - start);
        const auto chunk = bytes.subspan(start, size);
        if (id == "fmt ") {
            format = ReadFormat(chunk);
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (!format) return std::nullopt;
            data = chunk;
            haveData = true;
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: size 5 at
        // start 20 leads to 26.
        at = start + size + (size & 1);
    }
    if (!format || !haveData) return std::nullopt;

    SoundClip clip;
    clip.name = std::move(name);
    clip.sampleRate = int(format->sampleRate);
    // Of more than two channels the first two are kept; stepping by blockAlign below skips the
    // rest.
    clip.channels = format->channels >= 2 ? 2 : 1;
    // An incomplete last frame is dropped: 10 bytes with a blockAlign of 4 make 2 frames.
    const std::size_t frames = data.size() / format->blockAlign;
    const std::size_t width = format->bits / 8;
    clip.samples.resize(frames * std::size_t(clip.channels));
    std::size_t out = 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::uint8_t* p = data.data() + frame * format->blockAlign;
        for (int channel = 0; channel < clip.channels; ++channel) {
            clip.samples[out++] = SampleAt(p + std::size_t(channel) * width, *format);
        }
    }
    return clip;
}

}  // namespace veltrane::engine
