#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "state/byte_buffer.h"
#include "state/msgpack_reader.h"

namespace veltrane::state {

// gzip (RFC 1952) in memory.
ByteBuffer GzipCompress(std::span<const uint8_t> data, int level);

struct Gunzipped {
    ByteBuffer data;
    std::string error;  // empty on success
};
// Decompresses a gzip stream of one or more members. Fails, naming why, on anything that is
// not whole, valid gzip, and when the content would exceed max_bytes.
Gunzipped GzipDecompress(std::span<const uint8_t> file, std::size_t max_bytes);

// Whether the bytes begin like a gzip stream.
bool LooksLikeGzip(std::span<const uint8_t> file) noexcept;

// The content of a gzip stream of one or more members, decompressed piece by piece as it is
// read, so that it is never held whole. Throws SourceError on anything that is not whole, valid
// gzip, and when the content would exceed max_bytes; the checksum of a member is checked when
// its end is read.
class GzipReader final : public ByteSource {
public:
    GzipReader(std::span<const uint8_t> file, std::size_t max_bytes);
    ~GzipReader() override;
    GzipReader(const GzipReader&) = delete;
    GzipReader& operator=(const GzipReader&) = delete;

    std::size_t Read(std::span<uint8_t> out) override;
    std::size_t MostLeft() const noexcept override { return max_bytes_ - produced_; }

private:
    struct Inflater;
    std::unique_ptr<Inflater> inflater_;
    std::span<const uint8_t> file_;
    std::size_t fed_ = 0;
    std::size_t max_bytes_;
    std::size_t produced_ = 0;
    bool ended_ = false;
};

// Compresses content handed over in pieces: each piece becomes a gzip member of its own, so
// that content up to one piece is exactly GzipCompress's stream and a larger one is never held
// whole.
class GzipMembers {
public:
    explicit GzipMembers(int level);
    ~GzipMembers();
    void Add(std::span<const uint8_t> piece);
    ByteBuffer Release() noexcept { return std::move(out_); }

private:
    struct Compressor;
    std::unique_ptr<Compressor> compressor_;
    ByteBuffer out_;
};

}  // namespace veltrane::state
