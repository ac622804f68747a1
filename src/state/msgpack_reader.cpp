/*
 * Holds the less travelled paths of a MessagePack decoder: refilling the window, wording errors,
 * decoding wide numbers and timestamps, and skipping values. Decoding looks at the byte under p_,
 * calls Need for the bytes it is about to read, and moves p_ only past bytes known to be there.
 * When the window runs short, Need calls Fill, which may shift or replace the storage, so pointers
 * and string views into it hold only until the next refill. Failures leave as a thrown DecodeError
 * carrying the current offset.
 */
#include "state/msgpack_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace veltrane::state {

// The source is kept by address and must outlive the reader. All three cursors start equal, so the
// first Need finds nothing and triggers Fill.
MsgpackReader::MsgpackReader(ByteSource& source, std::size_t memoryBudget)
    : begin_(nullptr), p_(nullptr), end_(nullptr), budget_(memoryBudget), source_(&source) {
    // Charged before reserving, so a budget too small for the window throws before the memory is
    // taken.
    ChargeHeap(kWindowBytes);
    window_.reserve(kWindowBytes);
    begin_ = p_ = end_ = window_.data();
}

bool MsgpackReader::Fill(std::size_t n) {
    // Without a source the bytes given at construction are all there is, so a shortage means the
    // end.
    if (!source_) return false;
    // Drop what is read and not kept, then make room for n bytes from the cursor on.
    const uint8_t* keep = mark_ ? mark_ : p_;
    // With p_ at 1000, end_ at 1003 and a mark at 900, 900 bytes are dropped, the cursor becomes
    // 100 and 103 bytes stay. Adding the 900 to base_ keeps offset() unchanged.
    const std::size_t dropped = static_cast<std::size_t>(keep - begin_);
    const std::size_t cursor = static_cast<std::size_t>(p_ - keep);
    // SIZE_MAX stands for no mark. A set mark is where the kept bytes begin, so it lands at the
    // start of the window.
    const std::size_t mark = mark_ ? 0 : SIZE_MAX;
    std::size_t filled = static_cast<std::size_t>(end_ - keep);
    if (dropped > 0 && filled > 0) std::memmove(window_.data(), keep, filled);
    base_ += dropped;
    // Keeps cursor + n from wrapping round to a small size that would pass the capacity test.
    if (n > SIZE_MAX - cursor) FailBudget();
    const std::size_t wanted = cursor + n;
    if (wanted > window_.capacity()) {
        // At least doubling keeps a long marked stretch from growing the window on every refill.
        // Only the difference in cost is charged, since the old block was already paid for.
        const std::size_t grown = std::max(wanted, window_.capacity() * 2);
        Charge(HeapCost(grown) - HeapCost(window_.capacity()));
        window_.reserve(grown);
    }
    uint8_t* data = window_.data();
    // Read may deliver less than asked, so this repeats until enough has arrived or it returns 0.
    // It offers all the free room, which spares later refills.
    while (filled < wanted) {
        const std::size_t got = source_->Read({data + filled, window_.capacity() - filled});
        if (got == 0) break;
        filled += got;
    }
    begin_ = data;
    p_ = data + cursor;
    end_ = data + filled;
    if (mark != SIZE_MAX) mark_ = data;
    // False still leaves the cursors valid over whatever arrived: Need turns it into an error,
    // while AtEnd takes it as a plain answer.
    return filled >= wanted;
}

std::string DecodeError::Describe() const {
    std::string text = path_.empty() ? reason_ : path_ + ": " + reason_;
    return text + " (at byte " + std::to_string(offset_) + ")";
}

std::string MsgpackReader::Describe(uint8_t b) {
    if (b <= 0x7f || b >= 0xe0) return "an integer";
    if ((b & 0xf0) == 0x80) return "a map";
    if ((b & 0xf0) == 0x90) return "an array";
    if ((b & 0xe0) == 0xa0) return "a string";
    switch (b) {
        case 0xc0: return "nil";
        case 0xc2:
        case 0xc3: return "a bool";
        case 0xc4:
        case 0xc5:
        case 0xc6: return "binary data";
        case 0xc7:
        case 0xc8:
        case 0xc9:
        case 0xd4:
        case 0xd5:
        case 0xd6:
        case 0xd7:
        case 0xd8: return "an extension value";
        case 0xca: return "a float32";
        case 0xcb: return "a float64";
        case 0xcc:
        case 0xcd:
        case 0xce:
        case 0xcf:
        case 0xd0:
        case 0xd1:
        case 0xd2:
        case 0xd3: return "an integer";
        case 0xd9:
        case 0xda:
        case 0xdb: return "a string";
        case 0xdc:
        case 0xdd: return "an array";
        case 0xde:
        case 0xdf: return "a map";
        // Only 0xc1 gets here; every other byte is matched above.
        default: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "the invalid byte 0x%02X", b);
            return buffer;
        }
    }
}

void MsgpackReader::FailKind(const char* what, uint8_t b) const {
    Fail(std::string("expected ") + what + ", found " + Describe(b));
}

void MsgpackReader::FailEnd() const { Fail("the data ends in the middle of a value"); }

void MsgpackReader::FailCount(const char* container, const char* items, uint64_t n) const {
    Fail(std::string(container) + " of " + std::to_string(n) + " " + items + " is longer than the data left");
}

void MsgpackReader::FailBudget() const { Fail("the document would take more memory than a save may"); }

// Returns false with nothing consumed when b starts no wide integer, so the caller can name the
// type it wanted.
bool MsgpackReader::TryReadWideInteger(uint8_t b, int64_t& v) {
    switch (b) {
        case 0xcc: Need(2); v = p_[1]; p_ += 2; return true;
        case 0xcd: Need(3); v = Big16(p_ + 1); p_ += 3; return true;
        case 0xce: Need(5); v = Big32(p_ + 1); p_ += 5; return true;
        case 0xcf: {
            Need(9);
            uint64_t u = Big64(p_ + 1);
            // Only ReadInt32Slow can get here, because ReadFloat32Slow takes 0xcf itself; hence
            // the int32 in the message.
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                Fail("integer " + std::to_string(u) + " does not fit in an int32");
            }
            v = static_cast<int64_t>(u);
            p_ += 9;
            return true;
        }
        // The narrow signed cast restores the sign: byte 0x9c is 156 unsigned but becomes -100.
        case 0xd0: Need(2); v = static_cast<int8_t>(p_[1]); p_ += 2; return true;
        case 0xd1: Need(3); v = static_cast<int16_t>(Big16(p_ + 1)); p_ += 3; return true;
        case 0xd2: Need(5); v = static_cast<int32_t>(Big32(p_ + 1)); p_ += 5; return true;
        case 0xd3: Need(9); v = static_cast<int64_t>(Big64(p_ + 1)); p_ += 9; return true;
        default: return false;
    }
}

int32_t MsgpackReader::ReadInt32Slow(uint8_t b) {
    int64_t v;
    if (!TryReadWideInteger(b, v)) FailKind("an int32", b);
    // The value decides, not its width: 5 stored in nine bytes is accepted, 4294967295 in five is
    // refused.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        Fail("integer " + std::to_string(v) + " does not fit in an int32");
    }
    return static_cast<int32_t>(v);
}

float MsgpackReader::ReadFloat32Slow(uint8_t b) {
    if (b == 0xcb) {
        Need(9);
        const double d = std::bit_cast<double>(Big64(p_ + 1));
        p_ += 9;
        return NarrowToFloat(d);
    }
    if (b <= 0x7f) {
        ++p_;
        return static_cast<float>(b);
    }
    if (b >= 0xe0) {
        ++p_;
        return static_cast<float>(static_cast<int8_t>(b));
    }
    // Handled before TryReadWideInteger, which refuses values above the int64 range that a float
    // can still approximate.
    if (b == 0xcf) {
        Need(9);
        const uint64_t u = Big64(p_ + 1);
        p_ += 9;
        return static_cast<float>(u);
    }
    int64_t v;
    if (!TryReadWideInteger(b, v)) FailKind("a float32", b);
    return static_cast<float>(v);
}

DateTime MsgpackReader::ReadTimestamp() {
    Need(1);
    const uint8_t b = *p_;
    std::size_t length;
    std::size_t header;
    switch (b) {
        case 0xd6: length = 4; header = 1; break;
        case 0xd7: length = 8; header = 1; break;
        case 0xc7: Need(2); length = p_[1]; header = 2; break;
        case 0xc8: Need(3); length = Big16(p_ + 1); header = 3; break;
        case 0xc9: Need(5); length = Big32(p_ + 1); header = 5; break;
        default: FailKind("a timestamp", b);
    }
    // Header counts the bytes before the extension type, so one more is needed to read the type
    // itself.
    Need(header + 1);
    if (static_cast<int8_t>(p_[header]) != -1) Fail("expected a timestamp, found another extension type");
    // Checked before asking for the payload, so a false length of up to 4 GiB can't make the
    // window grow.
    if (length != 4 && length != 8 && length != 12) Fail("a timestamp of " + std::to_string(length) + " bytes");
    Need(header + 1 + length);
    const uint8_t* data = p_ + header + 1;
    int64_t seconds;
    uint64_t nanoseconds;
    if (length == 4) {
        seconds = Big32(data);
        nanoseconds = 0;
    } else if (length == 8) {
        uint64_t v = Big64(data);
        // The eight-byte form packs nanoseconds in the top 30 bits and seconds in the low 34.
        nanoseconds = v >> 34;
        seconds = static_cast<int64_t>(v & ((uint64_t{1} << 34) - 1));
    } else {
        nanoseconds = Big32(data);
        seconds = static_cast<int64_t>(Big64(data + 4));
    }
    // Only instants from year 1 to 9999 can be held.
    constexpr int64_t kMinSeconds = -DateTime::kUnixEpochTicks / DateTime::kTicksPerSecond;
    constexpr int64_t kMaxSeconds = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    // Must come before the multiplication below, which could otherwise overflow int64.
    if (seconds < kMinSeconds || seconds > kMaxSeconds) Fail("a timestamp outside the years 1 to 9999");
    int64_t ticks = DateTime::kUnixEpochTicks + seconds * DateTime::kTicksPerSecond +
                    static_cast<int64_t>(nanoseconds / 100);
    // The nanoseconds can still carry the last permitted second past kMaxTicks. One tick is 100
    // ns, so 250 ns adds 2.
    if (ticks < 0 || ticks > DateTime::kMaxTicks) Fail("a timestamp outside the years 1 to 9999");
    p_ += header + 1 + length;
    return {ticks, DateTime::Kind::Utc};
}

void MsgpackReader::SkipValue(int depth) {
    // Bounds the recursion. The outermost value has depth 0, so 64 arrays around a number pass and
    // 65 do not.
    if (depth > kMaxSkipDepth) Fail("values nested more than " + std::to_string(kMaxSkipDepth) + " deep");
    Need(1);
    const uint8_t b = *p_;
    if (b <= 0x7f || b >= 0xe0 || b == 0xc0 || b == 0xc2 || b == 0xc3) {
        ++p_;
        return;
    }
    if ((b & 0xe0) == 0xa0 || b == 0xd9 || b == 0xda || b == 0xdb) {
        ReadStr();
        return;
    }
    if ((b & 0xf0) == 0x90 || b == 0xdc || b == 0xdd) {
        for (uint32_t n = ReadArrayHeader(); n > 0; --n) SkipValue(depth + 1);
        return;
    }
    if ((b & 0xf0) == 0x80 || b == 0xde || b == 0xdf) {
        for (uint32_t n = ReadMapHeader(); n > 0; --n) {
            SkipValue(depth + 1);
            SkipValue(depth + 1);
        }
        return;
    }
    switch (b) {
        // Sizes count from the first byte: binary adds its length field, extensions also a type
        // byte. Widening to size_t comes before the addition, so a 32-bit length can't wrap where
        // size_t is 64 bits.
        case 0xc4: Need(2); SkipBytes(2 + std::size_t{p_[1]}); return;
        case 0xc5: Need(3); SkipBytes(3 + std::size_t{Big16(p_ + 1)}); return;
        case 0xc6: Need(5); SkipBytes(5 + std::size_t{Big32(p_ + 1)}); return;
        case 0xc7: Need(2); SkipBytes(3 + std::size_t{p_[1]}); return;
        case 0xc8: Need(3); SkipBytes(4 + std::size_t{Big16(p_ + 1)}); return;
        case 0xc9: Need(5); SkipBytes(6 + std::size_t{Big32(p_ + 1)}); return;
        case 0xca: SkipBytes(5); return;
        case 0xcb: SkipBytes(9); return;
        case 0xcc: SkipBytes(2); return;
        case 0xcd: SkipBytes(3); return;
        case 0xce: SkipBytes(5); return;
        case 0xcf: SkipBytes(9); return;
        case 0xd0: SkipBytes(2); return;
        case 0xd1: SkipBytes(3); return;
        case 0xd2: SkipBytes(5); return;
        case 0xd3: SkipBytes(9); return;
        case 0xd4: SkipBytes(3); return;
        case 0xd5: SkipBytes(4); return;
        case 0xd6: SkipBytes(6); return;
        case 0xd7: SkipBytes(10); return;
        case 0xd8: SkipBytes(18); return;
        default: Fail("found " + Describe(b));
    }
}

}  // namespace veltrane::state
