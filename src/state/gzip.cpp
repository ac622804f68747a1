#include "state/gzip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <new>
#include <thread>
#include <utility>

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

std::string TooLarge(std::size_t maxBytes) {
    return "the save decompresses to more than " + std::to_string(maxBytes >> 20) + " MiB";
}

std::unique_ptr<libdeflate_compressor, CompressorDeleter> NewCompressor(int level) {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) throw std::bad_alloc();
    return compressor;
}

// Members compressed or inflated at once, each on a worker thread of its own.
std::size_t Workers() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4); }

// A worker for one member; where no thread can be had, the work runs on the caller when it
// asks for the result.
template <class Work>
auto OnWorker(Work work) {
    return std::async(std::launch::async | std::launch::deferred, std::move(work));
}

// Our members carry one extra field, "VL", holding the member's whole length, so that a reader
// finds where the next one begins without inflating this one.
constexpr uint8_t kFlagExtra = 0x04;
constexpr std::size_t kHeaderBytes = 10 + 2 + 4 + 4;  // fixed part, XLEN, field id and size, length
constexpr std::size_t kTrailerBytes = 8;              // CRC-32, size
// A member that holds more is read piece by piece, never whole.
constexpr std::size_t kMostReadAheadBytes = std::size_t{64} << 20;

void PutLe32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t GetLe32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

void CompressInto(libdeflate_compressor* compressor, std::span<const uint8_t> data, ByteBuffer& out) {
    const std::size_t bound = libdeflate_deflate_compress_bound(compressor, data.size());
    uint8_t* at = out.Extend(kHeaderBytes + bound + kTrailerBytes);
    const std::size_t n = libdeflate_deflate_compress(compressor, data.data(), data.size(), at + kHeaderBytes, bound);
    if (n == 0) throw std::bad_alloc();
    const std::size_t total = kHeaderBytes + n + kTrailerBytes;
    // ID, deflate, FEXTRA, no time, no flags, unknown system; XLEN 8; field "VL" of 4 bytes.
    constexpr uint8_t kHeader[16] = {0x1f, 0x8b, 8, kFlagExtra, 0, 0, 0, 0, 0, 255, 8, 0, 'V', 'L', 4, 0};
    std::memcpy(at, kHeader, sizeof kHeader);
    PutLe32(at + sizeof kHeader, total <= UINT32_MAX ? static_cast<uint32_t>(total) : 0);
    PutLe32(at + kHeaderBytes + n, libdeflate_crc32(0, data.data(), data.size()));
    PutLe32(at + kHeaderBytes + n + 4, static_cast<uint32_t>(data.size()));
    out.Commit(total);
}

ByteBuffer CompressMember(int level, std::span<const uint8_t> data) {
    ByteBuffer out;
    CompressInto(NewCompressor(level).get(), data, out);
    return out;
}

// The members of a stream whose every member names its length, each whole; none for any other
// stream, which is then read in one piece after another, and none for one of more members than
// a save of the largest content has (a file of tiny members gets no thread for each).
std::vector<std::span<const uint8_t>> NamedMembers(std::span<const uint8_t> file) {
    constexpr std::size_t kMostMembers = 1024;
    std::vector<std::span<const uint8_t>> members;
    for (std::size_t at = 0; at < file.size();) {
        if (members.size() == kMostMembers) return {};
        const std::span<const uint8_t> rest = file.subspan(at);
        if (rest.size() < kHeaderBytes + kTrailerBytes) return {};
        const uint8_t* h = rest.data();
        const bool named = h[0] == 0x1f && h[1] == 0x8b && h[2] == 8 && h[3] == kFlagExtra && h[10] == 8 && h[11] == 0 &&
                           h[12] == 'V' && h[13] == 'L' && h[14] == 4 && h[15] == 0;
        if (!named) return {};
        const uint32_t length = GetLe32(h + 16);
        if (length < kHeaderBytes + kTrailerBytes || length > rest.size()) return {};
        if (GetLe32(h + length - 4) > kMostReadAheadBytes) return {};
        members.push_back(rest.first(length));
        at += length;
    }
    return members;
}

// One member inflated whole into the size its trailer gives, which the inflater checks with its
// checksum.
ByteBuffer InflateMember(std::span<const uint8_t> member, std::size_t size, ByteBuffer out) {
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) throw std::bad_alloc();
    out.clear();
    out.reserve(std::max<std::size_t>(size, 1));
    std::size_t used = 0;
    const libdeflate_result status =
        libdeflate_gzip_decompress_ex(decompressor.get(), member.data(), member.size(), out.data(), size, &used, nullptr);
    if (status != LIBDEFLATE_SUCCESS || used != member.size()) throw SourceError("the gzip data is damaged");
    out.Commit(size);
    return out;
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

// The members inflated ahead of the reader, oldest first, and the one being read.
struct GzipReader::Members {
    std::vector<std::span<const uint8_t>> list;
    std::size_t next = 0;
    std::size_t claimed = 0;
    std::deque<std::future<ByteBuffer>> ahead;
    ByteBuffer current;
    std::size_t at = 0;
    ByteBuffer spare;  // the room of the member read last, for the next one

    void StartMore(std::size_t maxBytes) {
        // The reader decodes while the workers inflate: one member fewer ahead than there are workers.
        const std::size_t most = std::max<std::size_t>(Workers() - 1, 1);
        while (ahead.size() < most && next < list.size()) {
            const std::span<const uint8_t> member = list[next++];
            const std::size_t size = GetLe32(member.data() + member.size() - 4);
            if (size > member.size() * kMaxDeflateRatio) throw SourceError("the gzip data is damaged");
            claimed += size;
            if (claimed > maxBytes) throw SourceError(TooLarge(maxBytes));
            ahead.push_back(OnWorker([member, size, room = std::move(spare)]() mutable {
                return InflateMember(member, size, std::move(room));
            }));
            spare = ByteBuffer();
        }
    }
};

GzipReader::GzipReader(std::span<const uint8_t> file, std::size_t maxBytes) : file_(file), max_bytes_(maxBytes) {
    constexpr std::size_t kSmallestMember = 18;  // header and trailer of an empty member
    if (file.size() < kSmallestMember || !LooksLikeGzip(file)) throw SourceError("not a gzip file");
    std::vector<std::span<const uint8_t>> named = NamedMembers(file);
    if (named.empty()) {
        inflater_ = std::make_unique<Inflater>();
    } else {
        members_ = std::make_unique<Members>();
        members_->list = std::move(named);
    }
}

GzipReader::~GzipReader() = default;

std::size_t GzipReader::Read(std::span<uint8_t> out) {
    if (ended_ || out.empty()) return 0;
    return members_ ? ReadMembers(out) : ReadStream(out);
}

std::size_t GzipReader::ReadMembers(std::span<uint8_t> out) {
    Members& m = *members_;
    std::size_t given = 0;
    while (given < out.size()) {
        if (m.at == m.current.size()) {
            m.StartMore(max_bytes_);
            if (m.ahead.empty()) {
                ended_ = true;
                break;
            }
            m.spare = std::exchange(m.current, m.ahead.front().get());
            m.ahead.pop_front();
            m.at = 0;
            m.StartMore(max_bytes_);
            continue;
        }
        const std::size_t n = std::min(out.size() - given, m.current.size() - m.at);
        std::memcpy(out.data() + given, m.current.data() + m.at, n);
        given += n;
        m.at += n;
    }
    produced_ += given;
    return given;
}

std::size_t GzipReader::ReadStream(std::span<uint8_t> out) {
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

struct GzipMembers::Job {
    ByteBuffer piece;  // declared first: the worker reading it is joined before it goes
    std::future<ByteBuffer> member;
};

GzipMembers::GzipMembers(int level) : level_(level) { NewCompressor(level); }

GzipMembers::~GzipMembers() = default;

void GzipMembers::Add(std::span<const uint8_t> piece) {
    if (running_.size() >= Workers()) CollectOldest();
    ByteBuffer copy;
    if (!spare_.empty()) {
        copy = std::move(spare_.back());
        spare_.pop_back();
    }
    copy.Append(piece.data(), piece.size());
    Start(std::move(copy));
}

void GzipMembers::Add(ByteBuffer& piece) {
    if (running_.size() >= Workers()) CollectOldest();
    ByteBuffer taken = std::move(piece);
    piece = ByteBuffer();
    if (!spare_.empty()) {
        piece = std::move(spare_.back());
        spare_.pop_back();
    }
    Start(std::move(taken));
}

void GzipMembers::Start(ByteBuffer piece) {
    auto job = std::make_unique<Job>();
    job->piece = std::move(piece);
    job->member = OnWorker([data = job->piece.view(), level = level_] { return CompressMember(level, data); });
    running_.push_back(std::move(job));
}

void GzipMembers::CollectOldest() {
    Job& oldest = *running_.front();
    const ByteBuffer member = oldest.member.get();
    out_.Append(member.data(), member.size());
    oldest.piece.clear();
    spare_.push_back(std::move(oldest.piece));
    running_.erase(running_.begin());
}

ByteBuffer GzipMembers::Release() {
    while (!running_.empty()) CollectOldest();
    spare_.clear();
    return std::move(out_);
}

ByteBuffer GzipCompress(std::span<const uint8_t> data, int level) {
    return CompressMember(level, data);
}

Gunzipped GzipDecompress(std::span<const uint8_t> file, std::size_t maxBytes) {
    constexpr std::size_t kSmallestMember = 18;
    if (file.size() < kSmallestMember || !LooksLikeGzip(file)) return {{}, "not a gzip file"};

    // One member whose trailer gives its size: decompress straight into a buffer of that size.
    const std::size_t claimed = std::size_t{file[file.size() - 4]} | std::size_t{file[file.size() - 3]} << 8 |
                                std::size_t{file[file.size() - 2]} << 16 | std::size_t{file[file.size() - 1]} << 24;
    // The size field is only a hint: a damaged file may claim anything.
    if (claimed <= maxBytes && claimed <= file.size() * kMaxDeflateRatio) {
        std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
        if (!decompressor) return {{}, "out of memory while decompressing"};
        Gunzipped result;
        result.data.reserve(std::max<std::size_t>(claimed, 1));
        std::size_t usedIn = 0;
        std::size_t produced = 0;
        const libdeflate_result status =
            libdeflate_gzip_decompress_ex(decompressor.get(), file.data(), file.size(), result.data.data(),
                                          result.data.capacity(), &usedIn, &produced);
        if (status == LIBDEFLATE_SUCCESS && usedIn == file.size() && produced == claimed) {
            result.data.Commit(produced);
            return result;
        }
        if (status == LIBDEFLATE_BAD_DATA) return {{}, "the gzip data is damaged"};
    }
    // Several members, or a wrong size field: piece by piece.
    Gunzipped result;
    try {
        GzipReader reader(file, maxBytes);
        for (;;) {
            ByteBuffer& out = result.data;
            if (out.size() == out.capacity()) {
                out.reserve(std::min(maxBytes + 1, std::max<std::size_t>(out.capacity() * 2, 1 << 20)));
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
