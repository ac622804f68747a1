#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/byte_buffer.h"
#include "state/date_time.h"

namespace veltrane::state {

// Why a save (or any record document) could not be read, with where it went wrong.
class DecodeError : public std::runtime_error {
public:
    DecodeError(std::string reason, std::size_t offset)
        : std::runtime_error(reason), reason_(std::move(reason)), offset_(offset) {}
    // Adds the enclosing member or element to the path, outermost first.
    void Enclose(std::string_view step) {
        if (!path_.empty() && path_.front() != '[') path_.insert(0, ".");
        path_.insert(0, step);
    }
    const std::string& reason() const noexcept { return reason_; }
    const std::string& path() const noexcept { return path_; }
    std::size_t offset() const noexcept { return offset_; }
    // "path: reason (at byte offset)".
    std::string Describe() const;

private:
    std::string reason_;
    std::string path_;
    std::size_t offset_;
};

// A source that fails (damaged compressed data, say) throws this; its text is the whole reason.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a reader's bytes come from when they are not all in memory at once: a decompressor.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills `out` with up to out.size() bytes and returns how many; 0 only at the end.
    virtual std::size_t Read(std::span<uint8_t> out) = 0;
    // No more than this many bytes are still to come.
    virtual std::size_t MostLeft() const noexcept = 0;
};

// Reads MessagePack from memory, or piece by piece from a source through a window, and checks
// every count against what can be left, so that a damaged or hostile document fails with a
// reason instead of over-reading or over-allocating. The memory that the decoded values take
// (and the window's) is charged against a budget.
class MsgpackReader {
public:
    // Nesting deeper than this below the value being skipped is refused.
    static constexpr int kMaxSkipDepth = 64;
    // What a source is read in; the window grows only to hold one value that a caller keeps.
    static constexpr std::size_t kWindowBytes = std::size_t{1} << 20;

    MsgpackReader(std::span<const uint8_t> data, std::size_t memoryBudget)
        : begin_(data.data()), p_(data.data()), end_(data.data() + data.size()), budget_(memoryBudget) {}
    MsgpackReader(ByteSource& source, std::size_t memoryBudget);
    MsgpackReader(const MsgpackReader&) = delete;
    MsgpackReader& operator=(const MsgpackReader&) = delete;

    // The position in the whole document.
    std::size_t offset() const noexcept { return base_ + static_cast<std::size_t>(p_ - begin_); }
    // No more than this many bytes are left.
    std::size_t remaining() const noexcept {
        return static_cast<std::size_t>(end_ - p_) + (source_ ? source_->MostLeft() : 0);
    }
    bool AtEnd() {
        if (p_ != end_) return false;
        return !source_ || !Ahead(1);
    }

    [[noreturn]] void Fail(std::string reason) const { throw DecodeError(std::move(reason), offset()); }
    // "expected <what>, found <the value starting with b>".
    [[noreturn]] [[gnu::cold]] void FailKind(const char* what, uint8_t b) const;
    [[noreturn]] [[gnu::cold]] void FailEnd() const;
    [[noreturn]] [[gnu::cold]] void FailCount(const char* container, const char* items, uint64_t n) const;
    [[noreturn]] [[gnu::cold]] void FailBudget() const;

    void Charge(std::size_t bytes) {
        if (bytes > budget_) [[unlikely]] FailBudget();
        budget_ -= bytes;
    }
    // Gives back what was charged for memory that has been freed again.
    void Refund(std::size_t bytes) noexcept { budget_ += bytes; }
    // Charges one heap block of `bytes`, as the allocator really takes it: its header, rounded
    // up to its alignment, never less than its smallest block. Nothing for no bytes.
    void ChargeHeap(std::size_t bytes) { Charge(HeapCost(bytes)); }
    static constexpr std::size_t HeapCost(std::size_t bytes) noexcept {
        if (bytes == 0) return 0;
        if (bytes > (std::numeric_limits<std::size_t>::max() >> 1)) return std::numeric_limits<std::size_t>::max();
        const std::size_t block = (bytes + sizeof(std::size_t) + 15) & ~std::size_t{15};
        // Large blocks are whole pages of their own.
        constexpr std::size_t kLarge = std::size_t{128} << 10;
        constexpr std::size_t kPage = 4096;
        if (block >= kLarge) return (block + kPage - 1) & ~(kPage - 1);
        return block < 32 ? 32 : block;
    }
    std::size_t budget() const noexcept { return budget_; }

    // Keeping bytes: from a mark on, the window keeps everything read, so that the bytes of one
    // value can be looked at whole, or read again. One mark at a time.
    void SetMark() noexcept { mark_ = p_; }
    void ClearMark() noexcept { mark_ = nullptr; }
    void RewindToMark() noexcept { p_ = mark_; }
    std::span<const uint8_t> SinceMark() const noexcept {
        return {mark_, static_cast<std::size_t>(p_ - mark_)};
    }
    // Whether n more bytes can be had; the next n bytes then start at Cursor(), not consumed.
    bool Ahead(std::size_t n) { return static_cast<std::size_t>(end_ - p_) >= n || Fill(n); }
    const uint8_t* Cursor() const noexcept { return p_; }
    void Advance(std::size_t n) noexcept { p_ += n; }

    // The first byte of the next value, which tells its kind; the value is not consumed.
    uint8_t PeekByte() {
        Need(1);
        return *p_;
    }

    // Consumes a nil if one comes next.
    bool TryNil() {
        Need(1);
        if (*p_ != 0xc0) return false;
        ++p_;
        return true;
    }

    bool ReadBool() {
        Need(1);
        uint8_t b = *p_;
        if (b == 0xc2 || b == 0xc3) {
            ++p_;
            return b == 0xc3;
        }
        FailKind("a bool", b);
    }

    int32_t ReadInt32() {
        Need(1);
        const uint8_t b = *p_;
        if (b <= 0x7f) {
            ++p_;
            return b;
        }
        if (b >= 0xe0) {
            ++p_;
            return static_cast<int8_t>(b);
        }
        if (b == 0xcd) {
            Need(3);
            const int32_t v = Big16(p_ + 1);
            p_ += 3;
            return v;
        }
        if (b == 0xcc) {
            Need(2);
            const int32_t v = p_[1];
            p_ += 2;
            return v;
        }
        return ReadInt32Slow(b);
    }

    float ReadFloat32() {
        Need(1);
        if (*p_ == 0xca) {
            Need(5);
            const uint32_t bits = Big32(p_ + 1);
            p_ += 5;
            return std::bit_cast<float>(bits);
        }
        return ReadFloat32Slow(*p_);
    }

    // A string of any form; fails on anything else, nil included.
    std::string_view ReadStr() {
        Need(1);
        uint8_t b = *p_;
        std::size_t n;
        if ((b & 0xe0) == 0xa0) {
            n = b & 0x1f;
            ++p_;
        } else if (b == 0xd9) {
            Need(2);
            n = p_[1];
            p_ += 2;
        } else if (b == 0xda) {
            Need(3);
            n = Big16(p_ + 1);
            p_ += 3;
        } else if (b == 0xdb) {
            Need(5);
            n = Big32(p_ + 1);
            p_ += 5;
        } else {
            FailKind("a string", b);
        }
        if (static_cast<std::size_t>(end_ - p_) < n) [[unlikely]] {
            if (n > remaining()) FailCount("string", "bytes", n);
            Need(n);
        }
        std::string_view s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return s;
    }

    // An array header whose count the remaining bytes can hold (each element takes a byte).
    uint32_t ReadArrayHeader() {
        Need(1);
        uint8_t b = *p_;
        uint32_t n;
        if ((b & 0xf0) == 0x90) {
            n = b & 0x0f;
            ++p_;
        } else if (b == 0xdc) {
            Need(3);
            n = Big16(p_ + 1);
            p_ += 3;
        } else if (b == 0xdd) {
            Need(5);
            n = Big32(p_ + 1);
            p_ += 5;
        } else {
            FailKind("an array", b);
        }
        if (n > remaining()) [[unlikely]] FailCount("array", "elements", n);
        return n;
    }

    // A map header whose count the remaining bytes can hold (each entry takes two bytes).
    uint32_t ReadMapHeader() {
        Need(1);
        uint8_t b = *p_;
        uint32_t n;
        if ((b & 0xf0) == 0x80) {
            n = b & 0x0f;
            ++p_;
        } else if (b == 0xde) {
            Need(3);
            n = Big16(p_ + 1);
            p_ += 3;
        } else if (b == 0xdf) {
            Need(5);
            n = Big32(p_ + 1);
            p_ += 5;
        } else {
            FailKind("a map", b);
        }
        if (uint64_t{n} * 2 > remaining()) [[unlikely]] FailCount("map", "entries", n);
        return n;
    }

    // A MessagePack timestamp (extension -1) of any of its three forms, as UTC.
    DateTime ReadTimestamp();

    // Skips one value whole, with everything nested in it.
    void Skip() { SkipValue(0); }

    // Describes the value starting with byte b, for messages.
    static std::string Describe(uint8_t b);

private:
    void Need(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) [[unlikely]] {
            if (!Fill(n)) FailEnd();
        }
    }
    // Reads from the source until n bytes from the cursor on are in the window; false when the
    // source ends first.
    [[gnu::noinline]] bool Fill(std::size_t n);
    int32_t ReadInt32Slow(uint8_t b);
    float ReadFloat32Slow(uint8_t b);

    // The integer forms that take more than one byte.
    bool TryReadWideInteger(uint8_t b, int64_t& v);

    // Rounds to the nearest float32 as the hardware would, but defined for every double:
    // beyond the float range the result is an infinity.
    static float NarrowToFloat(double d) {
        if (std::isfinite(d)) {
            constexpr double kOverflow = 0x1.ffffffp+127;  // the largest float plus half a step
            constexpr double kMax = std::numeric_limits<float>::max();
            if (d >= kOverflow) return std::numeric_limits<float>::infinity();
            if (d <= -kOverflow) return -std::numeric_limits<float>::infinity();
            if (d > kMax) return std::numeric_limits<float>::max();
            if (d < -kMax) return -std::numeric_limits<float>::max();
        }
        return static_cast<float>(d);
    }

    void SkipValue(int depth);
    // Skips bytes without holding them all at once, unless a mark keeps them.
    void SkipBytes(std::size_t n) {
        while (static_cast<std::size_t>(end_ - p_) < n) {
            n -= static_cast<std::size_t>(end_ - p_);
            p_ = end_;
            Need(1);
        }
        p_ += n;
    }

    static uint16_t Big16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
    static uint32_t Big32(const uint8_t* p) {
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    }
    static uint64_t Big64(const uint8_t* p) { return (uint64_t{Big32(p)} << 32) | Big32(p + 4); }

    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;
    std::size_t budget_;
    // Reading from a source: the window that holds [begin_, end_), and the document offset of begin_.
    ByteSource* source_ = nullptr;
    ByteBuffer window_;
    std::size_t base_ = 0;
    const uint8_t* mark_ = nullptr;
};

}  // namespace veltrane::state
