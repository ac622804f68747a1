/*
 * Turns interleaved stereo floats into an Ogg Vorbis stream held in memory, and decodes such a
 * stream again to measure it. Encoding feeds samples to libvorbis, which yields packets; libogg
 * gathers the packets into pages, and the pages are appended to one byte vector. Decoding runs
 * vorbisfile over a byte span through read, seek and tell callbacks, so neither direction touches
 * the disk. The two directions share no state.
 */
#include "ogg.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace veltrane::assets::sound {
namespace {

// The page points into memory owned by the ogg stream and is only good until the next call on that
// stream, so its bytes are copied out at once.
void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

// Follows fread: returns whole items read, and 0 at the end of the data. SeekMemory keeps pos
// within the span, so the subtraction cannot wrap. A size of 0 returns 0 rather than dividing by
// it.
size_t ReadMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, f->bytes.size() - f->pos);
    std::memcpy(ptr, f->bytes.data() + f->pos, n);
    f->pos += n;
    return size ? n / size : 0;
}

// Follows fseek: 0 on success, -1 with the position unchanged when the target lies outside the
// data. Seeking exactly to the end is allowed, because vorbisfile does so to learn the length.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->pos) : ogg_int64_t(f->bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(f->bytes.size())) return -1;
    f->pos = std::size_t(to);
    return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryFile*>(source)->pos); }

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const Pcm& pcm, float quality, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, quality) != 0) throw std::runtime_error("vorbis encoder refused its settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::vector<std::uint8_t> out;
    ogg_packet header, comments, codebooks;
    // A Vorbis decoder needs these three packets first and in this order: identification,
    // comments, codebooks.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing closes the header pages even when they are not full, since the format wants audio
    // to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);

    const std::size_t frames = pcm.samples.size() / 2;
    constexpr std::size_t kChunk = 4096;
    bool ended = false;
    // Each pass submits up to 4096 frames, and one extra pass with n of 0 closes the stream: 10000
    // frames go in as 4096, 4096, 1808 and then 0.
    for (std::size_t at = 0; !ended;) {
        const std::size_t n = std::min(kChunk, frames - at);
        if (n == 0) {
            // Zero samples mark the end of input. The encoder then releases what it still holds
            // and flags its last packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = pcm.samples[(at + i) * 2];
                buffer[1][i] = pcm.samples[(at + i) * 2 + 1];
            }
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        }
        // Analysis blocks overlap and vary in size, so one chunk may give no block or several; all
        // that are ready are drained before more input goes in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // The encoder is fully drained by now, so the loop ends even if no page with the end mark
        // came out above.
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);
    // The block and the analysis state refer to the info, so the info is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::optional<OggCheck> CheckOgg(std::span<const std::uint8_t> bytes) {
    MemoryFile file{bytes};
    OggVorbis_File vf;
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
    OggCheck check;
    const vorbis_info* info = ov_info(&vf, -1);
    check.channels = info->channels;
    check.rate = info->rate;
    double sum = 0;
    long count = 0;
    long frames = 0;
    // First frame of the current quiet run; a loud frame moves it to the frame after itself.
    long quietSince = 0;
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A negative result is a gap or damage in the stream. It rejects the whole file instead of
        // being skipped.
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i) {
            double loudest = 0;
            for (int c = 0; c < check.channels; ++c) {
                const double v = std::fabs(pcm[c][i]);
                loudest = std::max(loudest, v);
                if (v >= 0.999) ++check.clipped;
                sum += v * v;
            }
            check.peak = std::max(check.peak, loudest);
            const long frame = frames + i;
            if (check.onset < 0 && loudest > 0.02) check.onset = double(frame) / double(check.rate);
            if (loudest >= 0.002) quietSince = frame + 1;
            // Measured at every frame, so a silence running to the end counts too. At 44100 Hz, a
            // loud frame 99 sets quietSince to 100, and quiet up to frame 44199 gives 44100
            // frames, or 1 second.
            check.longestSilence = std::max(check.longestSilence, double(frame + 1 - quietSince) / double(check.rate));
        }
        frames += n;
        count += n * check.channels;
        check.seconds += double(n) / double(check.rate);
    }
    check.rms = count ? std::sqrt(sum / double(count)) : 0;
    ov_clear(&vf);
    return check;
}

}  // namespace veltrane::assets::sound
