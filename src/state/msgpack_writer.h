/*
 * Encodes values one after another into a growing byte buffer. Each encoder asks Extend for the
 * room its largest form could need, writes the bytes through the returned pointer, and commits
 * only the number used. Nothing tracks nesting: after a container header the caller must write
 * exactly the promised number of values, or the document will not decode.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "state/byte_buffer.h"

namespace veltrane::state {

// Writes MessagePack in the forms a save uses: integers in their shortest form, every
// float32 as float32, strings and containers with the smallest header for their size.
class MsgpackWriter {
public:
    ByteBuffer& buffer() noexcept { return out_; }
    // Moves the bytes out, so take size() or any offsets first.
    ByteBuffer Release() noexcept { return std::move(out_); }
    std::size_t size() const noexcept { return out_.size(); }

    void Nil() { Byte(0xc0); }
    void Bool(bool v) { Byte(v ? 0xc3 : 0xc2); }

    // Non-negative values use the unsigned forms, which reach twice as far: 200 takes two bytes
    // where a signed form needs three. 300 becomes cd 01 2c.
    void Int(int64_t v) {
        uint8_t* p = out_.Extend(9);
        std::size_t n;
        if (v >= 0) {
            if (v < 128) {
                p[0] = static_cast<uint8_t>(v);
                n = 1;
            } else if (v < 256) {
                p[0] = 0xcc;
                p[1] = static_cast<uint8_t>(v);
                n = 2;
            } else if (v < 65536) {
                p[0] = 0xcd;
                Big16(p + 1, static_cast<uint16_t>(v));
                n = 3;
            } else if (v <= 0xffffffffll) {
                p[0] = 0xce;
                Big32(p + 1, static_cast<uint32_t>(v));
                n = 5;
            } else {
                p[0] = 0xcf;
                Big64(p + 1, static_cast<uint64_t>(v));
                n = 9;
            }
        } else if (v >= -32) {
            // The two's complement byte is itself the code: -1 gives 0xff and -32 gives 0xe0.
            p[0] = static_cast<uint8_t>(static_cast<int8_t>(v));
            n = 1;
        } else if (v >= -128) {
            p[0] = 0xd0;
            p[1] = static_cast<uint8_t>(static_cast<int8_t>(v));
            n = 2;
        } else if (v >= -32768) {
            p[0] = 0xd1;
            // Narrowing keeps the low 16 bits, which hold the sign: -129 is written as d1 ff 7f.
            Big16(p + 1, static_cast<uint16_t>(static_cast<int16_t>(v)));
            n = 3;
        } else if (v >= INT32_MIN) {
            p[0] = 0xd2;
            Big32(p + 1, static_cast<uint32_t>(static_cast<int32_t>(v)));
            n = 5;
        } else {
            p[0] = 0xd3;
            Big64(p + 1, static_cast<uint64_t>(v));
            n = 9;
        }
        out_.Commit(n);
    }

    void Float32(float v) {
        uint8_t* p = out_.Extend(5);
        p[0] = 0xca;
        // Copies the bit pattern, so -0 and NaN payloads survive; 1.0f gives ca 3f 80 00 00.
        Big32(p + 1, std::bit_cast<uint32_t>(v));
        out_.Commit(5);
    }

    void Str(std::string_view s) {
        const std::size_t n = s.size();
        // Five bytes cover the longest header, so header and text fit in one extension. A 40-byte
        // string commits 42 bytes: d9, 28 and the text.
        uint8_t* p = out_.Extend(n + 5);
        std::size_t h;
        if (n < 32) {
            p[0] = static_cast<uint8_t>(0xa0 | n);
            h = 1;
        } else if (n < 256) {
            p[0] = 0xd9;
            p[1] = static_cast<uint8_t>(n);
            h = 2;
        } else if (n < 65536) {
            p[0] = 0xda;
            Big16(p + 1, static_cast<uint16_t>(n));
            h = 3;
        } else {
            p[0] = 0xdb;
            Big32(p + 1, static_cast<uint32_t>(n));
            h = 5;
        }
        // An empty view may hold a null pointer, which memcpy must not be given.
        if (n) std::memcpy(p + h, s.data(), n);
        out_.Commit(h + n);
    }

    // The second code is the 16-bit form; the 32-bit code is the one right after it. For maps n
    // counts pairs, so 2n values must follow.
    void ArrayHeader(uint32_t n) { ContainerHeader(n, 0x90, 0xdc); }
    void MapHeader(uint32_t n) { ContainerHeader(n, 0x80, 0xde); }

    // A MessagePack timestamp (extension -1) in the smallest of its three forms.
    void Timestamp(int64_t seconds, uint32_t nanoseconds) {
        // Fifteen bytes fit the longest form: code, length, type, four bytes of nanoseconds and
        // eight of seconds.
        uint8_t* p = out_.Extend(15);
        // Seconds that are negative or need more than 34 bits go to the twelve-byte form below.
        // Nanoseconds must stay under 2^30 to survive the shift.
        if (seconds >= 0 && seconds < (int64_t{1} << 34)) {
            uint64_t v = (uint64_t{nanoseconds} << 34) | static_cast<uint64_t>(seconds);
            // True only when nanoseconds are 0 and seconds fit in 32 bits, so one comparison
            // settles both.
            if (v <= 0xffffffffull) {
                p[0] = 0xd6;
                p[1] = 0xff;
                Big32(p + 2, static_cast<uint32_t>(v));
                out_.Commit(6);
            } else {
                p[0] = 0xd7;
                p[1] = 0xff;
                Big64(p + 2, v);
                out_.Commit(10);
            }
            return;
        }
        p[0] = 0xc7;
        // The length counts the payload alone, not the type byte after it.
        p[1] = 12;
        p[2] = 0xff;
        Big32(p + 3, nanoseconds);
        Big64(p + 7, static_cast<uint64_t>(seconds));
        out_.Commit(15);
    }

    // Copied unchanged, so the bytes must already be valid MessagePack for this place in the
    // document.
    void Raw(const void* bytes, std::size_t n) { out_.Append(bytes, n); }
    void Raw(std::string_view bytes) { out_.Append(bytes.data(), bytes.size()); }
    // Appends a copy of bytes already written, at [offset, offset + n).
    void RepeatOwn(std::size_t offset, std::size_t n) {
        // Extend comes before data() is read, since growing may move the storage. The range must
        // lie within what is already committed.
        uint8_t* p = out_.Extend(n);
        std::memcpy(p, out_.data() + offset, n);
        out_.Commit(n);
    }

private:
    void Byte(uint8_t b) {
        *out_.Extend(1) = b;
        out_.Commit(1);
    }
    void ContainerHeader(uint32_t n, uint8_t fix, uint8_t base16) {
        uint8_t* p = out_.Extend(5);
        // Containers have no 8-bit count, so 16 elements go straight to the three-byte header: dc
        // 00 10 for an array.
        if (n < 16) {
            p[0] = static_cast<uint8_t>(fix | n);
            out_.Commit(1);
        } else if (n < 65536) {
            p[0] = base16;
            Big16(p + 1, static_cast<uint16_t>(n));
            out_.Commit(3);
        } else {
            p[0] = static_cast<uint8_t>(base16 + 1);
            Big32(p + 1, n);
            out_.Commit(5);
        }
    }
    // Shifts put the high byte first whatever the machine's own byte order.
    static void Big16(uint8_t* p, uint16_t v) {
        p[0] = static_cast<uint8_t>(v >> 8);
        p[1] = static_cast<uint8_t>(v);
    }
    static void Big32(uint8_t* p, uint32_t v) {
        p[0] = static_cast<uint8_t>(v >> 24);
        p[1] = static_cast<uint8_t>(v >> 16);
        p[2] = static_cast<uint8_t>(v >> 8);
        p[3] = static_cast<uint8_t>(v);
    }
    static void Big64(uint8_t* p, uint64_t v) {
        Big32(p, static_cast<uint32_t>(v >> 32));
        Big32(p + 4, static_cast<uint32_t>(v));
    }

    ByteBuffer out_;
};

}  // namespace veltrane::state
