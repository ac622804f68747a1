#include "state/gzip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>

namespace veltrane::state {
namespace {

// Deflate cannot expand data by more than this factor, which bounds what a stream of a
// given size may claim to hold.
constexpr std::size_t kMaxDeflateRatio = 1032;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

std::string TooLarge(std::size_t max_bytes) {
    return "the save decompresses to more than " + std::to_string(max_bytes >> 20) + " MiB";
}

// The slow road for streams of several members or with a wrong size field.
Gunzipped InflateStreaming(std::span<const uint8_t> file, std::size_t max_bytes) {
    Gunzipped result;
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return {{}, "the decompressor could not start"};
    z.next_in = const_cast<Bytef*>(file.data());
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(file.size(), UINT32_MAX));
    std::size_t fed = z.avail_in;
    ByteBuffer& out = result.data;
    int status = Z_OK;
    for (;;) {
        if (out.size() == out.capacity()) {
            if (out.size() >= max_bytes) {
                result.error = TooLarge(max_bytes);
                break;
            }
            out.reserve(std::min(max_bytes + 1, std::max<std::size_t>(out.capacity() * 2, 1 << 20)));
        }
        z.next_out = out.data() + out.size();
        z.avail_out = static_cast<uInt>(std::min<std::size_t>(out.capacity() - out.size(), UINT32_MAX));
        const uInt before = z.avail_out;
        status = inflate(&z, Z_NO_FLUSH);
        out.Commit(before - z.avail_out);
        if (z.avail_in == 0 && fed < file.size()) {
            std::size_t more = std::min<std::size_t>(file.size() - fed, UINT32_MAX);
            z.next_in = const_cast<Bytef*>(file.data() + fed);
            z.avail_in = static_cast<uInt>(more);
            fed += more;
        }
        if (out.size() > max_bytes) {
            result.error = TooLarge(max_bytes);
            break;
        }
        if (status == Z_STREAM_END) {
            if (z.avail_in == 0 && fed == file.size()) break;
            // Another member must follow, and nothing else.
            if (z.avail_in < 2 || z.next_in[0] != 0x1f || z.next_in[1] != 0x8b) {
                result.error = "data follows the end of the gzip stream";
                break;
            }
            inflateReset(&z);
            continue;
        }
        if (status == Z_BUF_ERROR && z.avail_in == 0) {
            result.error = "the gzip stream is cut short";
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            result.error = "the gzip data is damaged";
            break;
        }
    }
    inflateEnd(&z);
    if (!result.error.empty()) result.data = ByteBuffer();
    return result;
}

}  // namespace

ByteBuffer GzipCompress(std::span<const uint8_t> data, int level) {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) throw std::bad_alloc();
    ByteBuffer out;
    out.reserve(libdeflate_gzip_compress_bound(compressor.get(), data.size()));
    const std::size_t n =
        libdeflate_gzip_compress(compressor.get(), data.data(), data.size(), out.data(), out.capacity());
    if (n == 0) throw std::bad_alloc();
    out.Commit(n);
    return out;
}

Gunzipped GzipDecompress(std::span<const uint8_t> file, std::size_t max_bytes) {
    constexpr std::size_t kSmallestMember = 18;  // header and trailer of an empty member
    if (file.size() < kSmallestMember || file[0] != 0x1f || file[1] != 0x8b) return {{}, "not a gzip file"};

    // One member whose trailer gives its size: decompress straight into a buffer of that size.
    const std::size_t claimed = std::size_t{file[file.size() - 4]} | std::size_t{file[file.size() - 3]} << 8 |
                                std::size_t{file[file.size() - 2]} << 16 | std::size_t{file[file.size() - 1]} << 24;
    if (claimed > max_bytes) return {{}, TooLarge(max_bytes)};
    if (claimed <= file.size() * kMaxDeflateRatio) {
        std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
        if (!decompressor) return {{}, "out of memory while decompressing"};
        Gunzipped result;
        result.data.reserve(std::max<std::size_t>(claimed, 1));
        std::size_t used_in = 0;
        std::size_t produced = 0;
        const libdeflate_result status =
            libdeflate_gzip_decompress_ex(decompressor.get(), file.data(), file.size(), result.data.data(),
                                          result.data.capacity(), &used_in, &produced);
        if (status == LIBDEFLATE_SUCCESS && used_in == file.size() && produced == claimed) {
            result.data.Commit(produced);
            return result;
        }
        if (status == LIBDEFLATE_BAD_DATA) return {{}, "the gzip data is damaged"};
    }
    return InflateStreaming(file, max_bytes);
}

}  // namespace veltrane::state
