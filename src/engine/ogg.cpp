/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved 16-bit samples. Read, Seek and
 * Tell act as libvorbisfile's file over one shared MemoryStream, and DecodeOgg pulls blocks
 * through them until the stream ends. A failure on the way drops the whole clip, so a caller gets
 * a complete sound or nothing.
 */
#include "engine/ogg.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace veltrane::engine {

namespace {

// libvorbisfile reads through these from memory.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t left = stream.bytes.size() - stream.position;
    // Whole items only, as fread does: with 10 bytes left and a size of 4, two items are copied
    // and 2 bytes stay unread.
    const std::size_t items = std::min(count, left / size);
    // An empty file has no bytes to copy from (its data pointer may be null).
    if (items == 0) return 0;
    std::memcpy(out, stream.bytes.data() + stream.position, items * size);
    stream.position += items * size;
    return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream.position);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(stream.bytes.size());
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, since libvorbisfile seeks there to learn the length. A
    // refused seek leaves the position as it was, so it never passes the size and the subtraction
    // in Read cannot wrap.
    if (target < 0 || target > static_cast<ogg_int64_t>(stream.bytes.size())) return -1;
    stream.position = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

// Closes the decoder on every return path, but only once opening has succeeded.
struct OpenFile {
    OggVorbis_File file{};
    bool open = false;
    ~OpenFile() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

std::optional<SoundClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string name) {
    MemoryStream stream{bytes};
    // No close callback: the bytes belong to the caller.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    OpenFile vorbis;
    if (ov_open_callbacks(&stream, &vorbis.file, nullptr, 0, callbacks) != 0) return std::nullopt;
    vorbis.open = true;
    const vorbis_info* info = ov_info(&vorbis.file, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) return std::nullopt;
    const int channels = info->channels;
    const long rate = info->rate;
    const int kept = std::min(channels, 2);
    // Counted in kept samples: 1200 seconds of stereo at 44100 Hz allow 105,840,000.
    const auto longest = static_cast<std::size_t>(kLongestSoundSeconds * double(rate)) * std::size_t(kept);

    SoundClip clip;
    clip.name = std::move(name);
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = kept;
    std::vector<std::int16_t> block(4096 * std::size_t(channels));
    for (;;) {
        int section = 0;
        const long read = ov_read(&vorbis.file, reinterpret_cast<char*>(block.data()),
                                  static_cast<int>(block.size() * sizeof(std::int16_t)), 0, 2, 1, &section);
        if (read == 0) break;
        // A negative result is an error or a gap in the data.
        if (read < 0) return std::nullopt;
        const vorbis_info* now = ov_info(&vorbis.file, section);
        if (!now || now->channels != channels || now->rate != rate) return std::nullopt;
        // ov_read returns bytes of all channels: 48 bytes of six-channel sound are 4 frames, of
        // which 8 samples are kept.
        const std::size_t frames = static_cast<std::size_t>(read) / (sizeof(std::int16_t) * std::size_t(channels));
        if (clip.samples.size() + frames * std::size_t(kept) > longest) return std::nullopt;
        for (std::size_t f = 0; f < frames; ++f) {
            for (int c = 0; c < kept; ++c) clip.samples.push_back(block[f * std::size_t(channels) + std::size_t(c)]);
        }
    }
    if (clip.samples.empty()) return std::nullopt;
    return clip;
}

}  // namespace veltrane::engine
