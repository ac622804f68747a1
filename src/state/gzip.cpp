#include "state/gzip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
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

std::unique_ptr<libdeflate_compressor, CompressorDeleter> NewCompressor(int level) {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) throw std::bad_alloc();
    return compressor;
}

void CompressInto(libdeflate_compressor* compressor, std::span<const uint8_t> data, ByteBuffer& out) {
    const std::size_t bound = libdeflate_gzip_compress_bound(compressor, data.size());
    uint8_t* at = out.Extend(bound);
    const std::size_t n = libdeflate_gzip_compress(compressor, data.data(), data.size(), at, bound);
    if (n == 0) throw std::bad_alloc();
    out.Commit(n);
}

}  // namespace

bool LooksLikeGzip(std::span<const uint8_t> file) noexcept {
    return file.size() >= 2 && file[0] == 0x1f && file[1] == 0x8b;
}

struct GzipReader::Inflater {
    z_stream z{};
    Inflater() {
        if (inflateInit2(&z, 15 + 16) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&z); }
};

GzipReader::GzipReader(std::span<const uint8_t> file, std::size_t max_bytes)
    : inflater_(std::make_unique<Inflater>()), file_(file), max_bytes_(max_bytes) {
    constexpr std::size_t kSmallestMember = 18;  // header and trailer of an empty member
    if (file.size() < kSmallestMember || !LooksLikeGzip(file)) throw SourceError("not a gzip file");
}

GzipReader::~GzipReader() = default;

std::size_t GzipReader::Read(std::span<uint8_t> out) {
    if (ended_ || out.empty()) return 0;
    z_stream& z = inflater_->z;
    const std::size_t room = std::min<std::size_t>({out.size(), max_bytes_ - produced_ + 1, UINT_MAX});
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(room);
    while (z.avail_out > 0) {
        if (z.avail_in == 0 && fed_ < file_.size()) {
            const std::size_t more = std::min<std::size_t>(file_.size() - fed_, UINT_MAX);
            z.next_in = const_cast<Bytef*>(file_.data() + fed_);
            z.avail_in = static_cast<uInt>(more);
            fed_ += more;
        }
        const int status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            if (z.avail_in == 0 && fed_ == file_.size()) {
                ended_ = true;
                break;
            }
            // Another member must follow, and nothing else.
            if (z.avail_in < 2 || z.next_in[0] != 0x1f || z.next_in[1] != 0x8b) {
                throw SourceError("data follows the end of the gzip stream");
            }
            inflateReset(&z);
            continue;
        }
        if (status == Z_BUF_ERROR && z.avail_in == 0 && fed_ == file_.size()) {
            throw SourceError("the gzip stream is cut short");
        }
        if (status != Z_OK && status != Z_BUF_ERROR) throw SourceError("the gzip data is damaged");
    }
    const std::size_t got = room - z.avail_out;
    produced_ += got;
    if (produced_ > max_bytes_) throw SourceError(TooLarge(max_bytes_));
    return got;
}

struct GzipMembers::Compressor {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> c;
};

GzipMembers::GzipMembers(int level) : compressor_(std::make_unique<Compressor>(Compressor{NewCompressor(level)})) {}

GzipMembers::~GzipMembers() = default;

void GzipMembers::Add(std::span<const uint8_t> piece) { CompressInto(compressor_->c.get(), piece, out_); }

ByteBuffer GzipCompress(std::span<const uint8_t> data, int level) {
    auto compressor = NewCompressor(level);
    ByteBuffer out;
    CompressInto(compressor.get(), data, out);
    return out;
}

Gunzipped GzipDecompress(std::span<const uint8_t> file, std::size_t max_bytes) {
    constexpr std::size_t kSmallestMember = 18;
    if (file.size() < kSmallestMember || !LooksLikeGzip(file)) return {{}, "not a gzip file"};

    // One member whose trailer gives its size: decompress straight into a buffer of that size.
    const std::size_t claimed = std::size_t{file[file.size() - 4]} | std::size_t{file[file.size() - 3]} << 8 |
                                std::size_t{file[file.size() - 2]} << 16 | std::size_t{file[file.size() - 1]} << 24;
    // The size field is only a hint: a damaged file may claim anything.
    if (claimed <= max_bytes && claimed <= file.size() * kMaxDeflateRatio) {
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
    // Several members, or a wrong size field: piece by piece.
    Gunzipped result;
    try {
        GzipReader reader(file, max_bytes);
        for (;;) {
            ByteBuffer& out = result.data;
            if (out.size() == out.capacity()) {
                out.reserve(std::min(max_bytes + 1, std::max<std::size_t>(out.capacity() * 2, 1 << 20)));
            }
            const std::size_t got = reader.Read({out.data() + out.size(), out.capacity() - out.size()});
            if (got == 0) break;
            out.Commit(got);
        }
    } catch (const SourceError& e) {
        return {{}, e.what()};
    }
    return result;
}

}  // namespace veltrane::state
