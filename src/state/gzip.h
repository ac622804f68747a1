#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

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
// not whole, valid gzip, and when the content would exceed maxBytes.
Gunzipped GzipDecompress(std::span<const uint8_t> file, std::size_t maxBytes);

// Whether the bytes begin like a gzip stream.
bool LooksLikeGzip(std::span<const uint8_t> file) noexcept;

// The content of a gzip stream of one or more members, decompressed piece by piece as it is
// read, so that it is never held whole. Throws SourceError on anything that is not whole, valid
// gzip, and when the content would exceed maxBytes; the checksum of a member is checked when
// its end is read. A stream whose every member names its own length (as ours do) and holds at
// most 64 MiB is inflated a few members ahead on worker threads, each member whole; any other
// stream in one piece after another. The workers are joined before the reader is gone.
class GzipReader final : public ByteSource {
public:
    GzipReader(std::span<const uint8_t> file, std::size_t maxBytes);
    ~GzipReader() override;
    GzipReader(const GzipReader&) = delete;
    GzipReader& operator=(const GzipReader&) = delete;

    std::size_t Read(std::span<uint8_t> out) override;
    std::size_t MostLeft() const noexcept override { return max_bytes_ - produced_; }

private:
    std::size_t ReadStream(std::span<uint8_t> out);
    std::size_t ReadMembers(std::span<uint8_t> out);

    struct Inflater;
    struct Members;
    std::unique_ptr<Inflater> inflater_;
    std::unique_ptr<Members> members_;
    std::span<const uint8_t> file_;
    std::size_t fed_ = 0;
    std::size_t max_bytes_;
    std::size_t produced_ = 0;
    bool ended_ = false;
};

// Compresses content handed over in pieces: each piece becomes a gzip member of its own, so
// that content up to one piece is exactly GzipCompress's stream and a larger one is never held
// whole. Members are compressed a few at a time on worker threads, each by itself, so the bytes
// are the same on every run; the workers are joined by Release and by the destructor.
class GzipMembers {
public:
    explicit GzipMembers(int level);
    ~GzipMembers();
    GzipMembers(const GzipMembers&) = delete;
    GzipMembers& operator=(const GzipMembers&) = delete;

    void Add(std::span<const uint8_t> piece);
    // Takes the piece's bytes without copying them; `piece` is left empty, with the room of a
    // piece compressed before when there is one.
    void Add(ByteBuffer& piece);
    ByteBuffer Release();

private:
    struct Job;
    void Start(ByteBuffer piece);
    void CollectOldest();

    int level_;
    std::vector<std::unique_ptr<Job>> running_;  // oldest first
    std::vector<ByteBuffer> spare_;
    ByteBuffer out_;
};

}  // namespace veltrane::state
