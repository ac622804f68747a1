#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/keyed_hash.h"
#include "state/msgpack_reader.h"
#include "state/msgpack_writer.h"
#include "state/record_members.h"
#include "state/utf8.h"
#include "state/value_kinds.h"

// The MessagePack form of the records: every record is a map of all its members in member
// order, keyed by member name; see ValueCodec for each kind of value.
namespace veltrane::state {

// Where a writer that works in pieces hands each finished piece of content (a save, which is
// compressed member by member).
class ContentSink {
public:
    virtual ~ContentSink() = default;
    virtual void Take(std::span<const uint8_t> content) = 0;
    // The same, the sink free to keep the bytes by swapping `content` for a buffer of its own;
    // the writer empties what it is left with.
    virtual void TakeBuffer(ByteBuffer& content) { Take(content.view()); }
};

// Writing: a record object that several places hold (a tile in the tile list and in the
// lookups) is encoded once and its bytes are repeated at every later place. A writer with a
// sink hands its content over in pieces, between records, and keeps a copy of the bytes of
// each record that is held in more than one place until the writing ends.
class RecordWriter : public MsgpackWriter {
public:
    RecordWriter() = default;
    // Hands the content to the sink whenever at least `piece` bytes are ready.
    RecordWriter(ContentSink& sink, std::size_t piece) : sink_(&sink), piece_(piece) {}

    // Writes the bytes of the record again if it was written before; false if it was not.
    bool RepeatWritten(const void* record) {
        auto it = written_.find(record);
        if (it == written_.end()) return false;
        if (sink_) {
            Raw(kept_.data() + it->second.offset, it->second.length);
        } else {
            RepeatOwn(it->second.offset, it->second.length);
        }
        return true;
    }
    // A record begins at the current size; a shared one's bytes are kept whole.
    std::size_t BeginRecord(bool shared) {
        if (shared) ++held_;
        return size();
    }
    void EndRecord(const void* record, std::size_t start, bool shared) {
        if (!shared) return;
        --held_;
        Written& entry = written_[record];
        entry.length = size() - start;
        if (sink_) {
            entry.offset = kept_.size();
            kept_.Append(buffer().data() + start, entry.length);
        } else {
            entry.offset = start;
        }
    }
    // Between two values: hands the content over once a piece is ready and no shared record
    // is half written.
    void MaybeHandOver() {
        if (sink_ && held_ == 0 && size() >= piece_) HandOver();
    }
    // Hands over the rest.
    void Finish() {
        if (sink_ && size() > 0) HandOver();
    }

private:
    // Where a shared record's bytes are: in the content written, or, once pieces of it are
    // handed over, in the bytes kept of every shared record (one buffer rather than one string
    // each, so that tens of thousands of them cost no allocation of their own).
    struct Written {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    void HandOver() {
        sink_->TakeBuffer(buffer());
        buffer().clear();
    }

    ContentSink* sink_ = nullptr;
    std::size_t piece_ = 0;
    int held_ = 0;
    std::unordered_map<const void*, Written> written_;
    ByteBuffer kept_;
};

template <Record R>
class RepeatPool;

// Reading: a MsgpackReader that also carries, for the record being read, the pools of the
// records its members repeat (RecordRepeats), and scratch space for the checks of map keys.
class RecordReader : public MsgpackReader {
public:
    using MsgpackReader::MsgpackReader;

    // The innermost pool of R being read, or null.
    template <Record R>
    RepeatPool<R>* Pool() const noexcept {
        for (auto it = pools_.rbegin(); it != pools_.rend(); ++it) {
            if (it->first == &kPoolTag<R>) return static_cast<RepeatPool<R>*>(it->second);
        }
        return nullptr;
    }
    template <Record R>
    void PushPool(RepeatPool<R>& pool) {
        pools_.emplace_back(&kPoolTag<R>, &pool);
    }
    void PopPool() noexcept { pools_.pop_back(); }

    // One bit for each id from 0 to 65,535, all clear between uses.
    std::vector<uint64_t>& SmallIdBits() {
        if (small_id_bits_.empty()) small_id_bits_.assign(kSmallIds / 64, 0);
        return small_id_bits_;
    }
    static constexpr std::size_t kSmallIds = std::size_t{1} << 16;

private:
    template <class R>
    static constexpr char kPoolTag = 0;

    std::vector<std::pair<const void*, void*>> pools_;
    std::vector<uint64_t> small_id_bits_;
};

template <class T>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
    static void Write(RecordWriter& w, bool v) { w.Bool(v); }
    static void Read(RecordReader& r, bool& v) { v = r.ReadBool(); }
};

template <>
struct ValueCodec<int32_t> {
    static void Write(RecordWriter& w, int32_t v) { w.Int(v); }
    static void Read(RecordReader& r, int32_t& v) { v = r.ReadInt32(); }
};

template <>
struct ValueCodec<float> {
    static void Write(RecordWriter& w, float v) { w.Float32(v); }
    static void Read(RecordReader& r, float& v) { v = r.ReadFloat32(); }
};

template <>
struct ValueCodec<Text> {
    static void Write(RecordWriter& w, const Text& v) {
        if (v.IsNull()) {
            w.Nil();
        } else {
            w.Str(v.view());
        }
    }
    static void Read(RecordReader& r, Text& v) {
        if (r.TryNil()) {
            v.SetNull();
            return;
        }
        ReadText(r, v.Ensure());
    }
    // A string of the file, as valid UTF-8 (utf8.h), charged for the heap block a long one takes.
    static void ReadText(RecordReader& r, std::string& out) {
        const std::string_view s = r.ReadStr();
        constexpr std::size_t kInline = 15;  // what a string holds without a heap block
        const std::size_t before = s.size() > kInline ? RecordReader::HeapCost(s.size() + 1) : 0;
        r.Charge(before);
        AssignValidUtf8(out, s);
        const std::size_t after = out.capacity() > kInline ? RecordReader::HeapCost(out.capacity() + 1) : 0;
        if (after > before) {
            r.Charge(after - before);
        } else {
            r.Refund(before - after);
        }
    }
};

// Map keys are never nil.
template <>
struct ValueCodec<std::string> {
    static void Write(RecordWriter& w, const std::string& v) { w.Str(v); }
    static void Read(RecordReader& r, std::string& v) {
        if (r.TryNil()) r.Fail("a map key is nil");
        ValueCodec<Text>::ReadText(r, v);
    }
};

// Saved as UTC: a local time is converted first.
template <>
struct ValueCodec<DateTime> {
    static void Write(RecordWriter& w, const DateTime& v) {
        const int64_t ticks = v.ToUtc().ticks;
        const int64_t seconds = ticks / DateTime::kTicksPerSecond - DateTime::kUnixEpochTicks / DateTime::kTicksPerSecond;
        const auto nanoseconds = static_cast<uint32_t>((ticks % DateTime::kTicksPerSecond) * 100);
        w.Timestamp(seconds, nanoseconds);
    }
    static void Read(RecordReader& r, DateTime& v) { v = r.ReadTimestamp(); }
};

template <>
struct ValueCodec<TextIdsPair> {
    static void Write(RecordWriter& w, const TextIdsPair& v);
    static void Read(RecordReader& r, TextIdsPair& v);
};

namespace detail {

// A key in a form that sorts, equal exactly when the keys are one key.
inline int64_t SortForm(int32_t k) { return k; }
inline uint32_t SortForm(float k) { return KeyTraits<float>::CanonicalBits(k); }
inline std::string_view SortForm(std::string_view k) { return k; }
inline std::pair<bool, std::string_view> SortForm(const Text& k) { return {k.IsNull(), k.view()}; }

// True when two of the n keys are the same key. The keys come from the file, so this never
// hashes them (a file could aim a hash): ids from 0 to 65,535 are marked in a bitmap, other
// keys are sorted.
template <class K, class KeyOf>
bool HasRepeats(RecordReader& r, std::size_t n, KeyOf&& keyOf) {
    using Traits = KeyTraits<K>;
    if (n < 2) return false;
    if (n <= 16) {
        for (std::size_t i = 1; i < n; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (Traits::Equal(keyOf(i), keyOf(j))) return true;
            }
        }
        return false;
    }
    if constexpr (std::is_same_v<K, int32_t>) {
        std::vector<uint64_t>& seen = r.SmallIdBits();
        bool repeated = false;
        std::size_t marked = 0;
        for (; marked < n; ++marked) {
            const int32_t k = keyOf(marked);
            if (k < 0 || static_cast<std::size_t>(k) >= RecordReader::kSmallIds) break;
            uint64_t& word = seen[static_cast<std::size_t>(k) >> 6];
            const uint64_t bit = uint64_t{1} << (k & 63);
            if (word & bit) {
                repeated = true;
                break;
            }
            word |= bit;
        }
        const bool allSmall = marked == n || repeated;
        for (std::size_t i = 0; i < marked; ++i) seen[static_cast<std::size_t>(keyOf(i)) >> 6] = 0;
        if (allSmall) return repeated;
    }
    using Form = decltype(SortForm(keyOf(0)));
    const std::size_t scratch = RecordReader::HeapCost(n * sizeof(Form));
    r.Charge(scratch);
    std::vector<Form> forms;
    forms.reserve(n);
    for (std::size_t i = 0; i < n; ++i) forms.push_back(SortForm(keyOf(i)));
    std::sort(forms.begin(), forms.end());
    const bool repeated = std::adjacent_find(forms.begin(), forms.end()) != forms.end();
    r.Refund(scratch);
    return repeated;
}

// What the position index of an ordered container of n entries takes once it is built.
inline std::size_t IndexCost(std::size_t n) {
    return n > PositionIndex::kLinearLimit ? RecordReader::HeapCost(std::bit_ceil(n * 2 + 2) * sizeof(uint32_t)) : 0;
}

}  // namespace detail

template <class T>
struct ValueCodec<Nullable<std::vector<T>>> {
    static void Write(RecordWriter& w, const Nullable<std::vector<T>>& v) {
        if (v.IsNull()) {
            w.Nil();
            return;
        }
        w.ArrayHeader(static_cast<uint32_t>(v->size()));
        for (const T& e : *v) {
            ValueCodec<T>::Write(w, e);
            w.MaybeHandOver();
        }
    }
    static void Read(RecordReader& r, Nullable<std::vector<T>>& v) {
        if (r.TryNil()) {
            v.SetNull();
            return;
        }
        const uint32_t n = r.ReadArrayHeader();
        r.ChargeHeap(std::size_t{n} * sizeof(T));
        std::vector<T>& out = v.Ensure();
        out.clear();
        out.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            try {
                ValueCodec<T>::Read(r, out[i]);
            } catch (DecodeError& e) {
                e.Enclose("[" + std::to_string(i) + "]");
                throw;
            }
        }
    }
};

// A set is rebuilt by adding its elements in file order, so a repeated element counts once.
template <class T>
struct ValueCodec<Nullable<OrderedSet<T>>> {
    static void Write(RecordWriter& w, const Nullable<OrderedSet<T>>& v) {
        if (v.IsNull()) {
            w.Nil();
            return;
        }
        w.ArrayHeader(static_cast<uint32_t>(v->size()));
        for (const T& e : *v) {
            ValueCodec<T>::Write(w, e);
            w.MaybeHandOver();
        }
    }
    static void Read(RecordReader& r, Nullable<OrderedSet<T>>& v) {
        if (r.TryNil()) {
            v.SetNull();
            return;
        }
        const uint32_t n = r.ReadArrayHeader();
        r.ChargeHeap(std::size_t{n} * sizeof(T));
        r.Charge(detail::IndexCost(n));
        std::vector<T> values(n);
        for (uint32_t i = 0; i < n; ++i) {
            try {
                ValueCodec<T>::Read(r, values[i]);
            } catch (DecodeError& e) {
                e.Enclose("[" + std::to_string(i) + "]");
                throw;
            }
        }
        OrderedSet<T>& out = v.Ensure();
        out.clear();
        if (!detail::HasRepeats<T>(r, n, [&](std::size_t i) -> typename KeyTraits<T>::Lookup { return values[i]; })) {
            out.MutableValuesUnchecked() = std::move(values);
            return;
        }
        // Both the values and the set built from them are held for a moment.
        r.ChargeHeap(std::size_t{n} * sizeof(T));
        for (const T& e : values) out.insert(e);
    }
};

// A map is rebuilt by adding its entries in file order; a repeated key is a damaged file.
template <class K, class V>
struct ValueCodec<Nullable<OrderedMap<K, V>>> {
    static void Write(RecordWriter& w, const Nullable<OrderedMap<K, V>>& v) {
        if (v.IsNull()) {
            w.Nil();
            return;
        }
        w.MapHeader(static_cast<uint32_t>(v->size()));
        for (const auto& [key, value] : *v) {
            ValueCodec<K>::Write(w, key);
            ValueCodec<V>::Write(w, value);
            w.MaybeHandOver();
        }
    }
    static void Read(RecordReader& r, Nullable<OrderedMap<K, V>>& v) {
        if (r.TryNil()) {
            v.SetNull();
            return;
        }
        const uint32_t n = r.ReadMapHeader();
        r.ChargeHeap(std::size_t{n} * sizeof(std::pair<K, V>));
        r.Charge(detail::IndexCost(n));
        OrderedMap<K, V>& out = v.Ensure();
        auto& entries = out.MutableEntriesUnchecked();
        entries.clear();
        entries.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            try {
                ValueCodec<K>::Read(r, entries[i].first);
                ValueCodec<V>::Read(r, entries[i].second);
            } catch (DecodeError& e) {
                entries.clear();
                e.Enclose("[" + std::to_string(i) + "]");
                throw;
            }
        }
        if (detail::HasRepeats<K>(r, n, [&](std::size_t i) -> typename KeyTraits<K>::Lookup { return entries[i].first; })) {
            r.Fail("a map holds the same key twice");
        }
    }
};

// The members of a record for the codec: each key ready-encoded, the lookup from key bytes
// to member, and a reader per member.
template <Record R>
class RecordKeys {
public:
    static const RecordKeys& Get() {
        static const RecordKeys keys;
        return keys;
    }
    std::size_t size() const noexcept { return slots_.size(); }
    const std::string& Encoded(std::size_t i) const { return slots_[i].encoded; }
    std::string_view Name(std::size_t i) const { return slots_[i].name; }
    // The member with this name, trying the expected one first; npos for none.
    std::size_t Find(std::string_view key, std::size_t expected) const {
        if (expected < slots_.size() && slots_[expected].name == key) return expected;
        auto it = lookup_.find(key);
        return it == lookup_.end() ? npos : it->second;
    }
    void ReadMember(std::size_t i, RecordReader& r, R& record) const {
        const Slot& slot = slots_[i];
        slot.read(r, record, slot.member);
    }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    // A pointer to a data member, whatever its type, kept as its bytes.
    struct MemberBytes {
        alignas(std::max_align_t) unsigned char bytes[sizeof(int R::*)];
    };
    struct Slot {
        std::string_view name;
        std::string encoded;
        void (*read)(RecordReader&, R&, const MemberBytes&);
        MemberBytes member;
    };

    template <class T>
    static void ReadSlot(RecordReader& r, R& record, const MemberBytes& bytes) {
        T R::*member;
        std::memcpy(&member, bytes.bytes, sizeof member);
        ValueCodec<T>::Read(r, record.*member);
    }

    RecordKeys() {
        ForEachField<R>([&](const auto& field) {
            using T = typename std::remove_cvref_t<decltype(field)>::Type;
            static_assert(sizeof(field.member) == sizeof(MemberBytes::bytes));
            RecordWriter w;
            w.Str(field.name);
            Slot slot{field.name, std::string(reinterpret_cast<const char*>(w.buffer().data()), w.size()),
                      &ReadSlot<T>, {}};
            std::memcpy(slot.member.bytes, &field.member, sizeof field.member);
            lookup_.emplace(field.name, slots_.size());
            slots_.push_back(std::move(slot));
        });
    }

    std::vector<Slot> slots_;
    std::unordered_map<std::string_view, std::size_t> lookup_;
};

// Writes the record's map: every member, in member order.
template <Record R>
void WriteRecordMap(RecordWriter& w, const R& record) {
    const RecordKeys<R>& keys = RecordKeys<R>::Get();
    w.MapHeader(static_cast<uint32_t>(kMemberCount<R>));
    std::size_t i = 0;
    ForEachField<R>([&](const auto& field) {
        using T = typename std::remove_cvref_t<decltype(field)>::Type;
        w.Raw(keys.Encoded(i++));
        if constexpr (HasSavedFromMembers<R>) {
            if (field.name == SavedFromMembers<R>::kMember) {
                const auto values = SavedFromMembers<R>::Value(record);
                w.ArrayHeader(static_cast<uint32_t>(values.size()));
                for (const auto* value : values) ValueCodec<std::remove_cvref_t<decltype(*value)>>::Write(w, *value);
                w.MaybeHandOver();
                return;
            }
        }
        ValueCodec<T>::Write(w, record.*field.member);
        w.MaybeHandOver();
    });
}

// Reads a record's map into a record that holds its defaults: a key naming a member sets it
// (a repeated key leaves the later value), any other key is skipped whole, and members whose
// key is absent keep their defaults. A record whose members repeat other records
// (RecordRepeats) reads them through a pool for as long as it is read.
template <Record R>
void ReadRecordMap(RecordReader& r, R& record) {
    const RecordKeys<R>& keys = RecordKeys<R>::Get();
    const uint32_t n = r.ReadMapHeader();
    std::size_t expected = 0;
    auto readEntries = [&](auto&& beforeMember) {
        for (uint32_t i = 0; i < n; ++i) {
            if (r.TryNil()) r.Fail("a record key is nil");
            const std::string_view key = r.ReadStr();
            const std::size_t member = keys.Find(key, expected);
            if (member == RecordKeys<R>::npos) {
                r.Skip();
                continue;
            }
            if constexpr (HasSavedFromMembers<R>) {
                if (keys.Name(member) == SavedFromMembers<R>::kMember) {
                    r.Skip();
                    expected = member + 1;
                    continue;
                }
            }
            beforeMember(member);
            try {
                keys.ReadMember(member, r, record);
            } catch (DecodeError& e) {
                e.Enclose(keys.Name(member));
                throw;
            }
            expected = member + 1;
        }
    };
    if constexpr (kHasRepeats<R>) {
        using Repeated = typename RecordRepeats<R>::Repeated;
        RepeatPool<Repeated> pool(r);
        r.PushPool(pool);
        struct Pop {
            RecordReader& r;
            ~Pop() { r.PopPool(); }
        } pop{r};
        readEntries([&](std::size_t member) { pool.SetOriginals(keys.Name(member) == RecordRepeats<R>::kOriginals); });
    } else {
        readEntries([](std::size_t) {});
    }
}

// What a decoded record may take on the heap beyond its own block: what its constructor
// allocates (a tile's seven-value position lists, say).
inline constexpr std::size_t kRecordOverhead = 256;

template <Record R>
Ref<R> ReadNewRecord(RecordReader& r) {
    // make_shared puts the record and its count in one block.
    r.ChargeHeap(sizeof(R) + 2 * sizeof(void*));
    r.Charge(kRecordOverhead);
    auto record = std::make_shared<R>();
    ReadRecordMap(r, *record);
    return record;
}

// The records that a record's members repeat (the tiles of a map's lookups and land-price
// order), read so that a repeat whose bytes are those of an original is that original again:
// the pool keeps the bytes of every original read from the member that holds them, and a
// repeat is compared with the originals whose first entry (the tile's id) it shares, before
// anything of it is decoded. Other repeats are read as records of their own.
template <Record R>
class RepeatPool {
public:
    explicit RepeatPool(RecordReader& r) : r_(r) {}
    RepeatPool(const RepeatPool&) = delete;
    RepeatPool& operator=(const RepeatPool&) = delete;
    ~RepeatPool() { r_.Refund(charged_); }

    // Whether the member being read holds the originals.
    void SetOriginals(bool originals) noexcept { originals_member_ = originals; }

    Ref<R> Read() { return originals_member_ ? ReadOriginal() : ReadRepeat(); }

private:
    // A repeat is compared with no more than this many originals of the same first entry.
    static constexpr std::size_t kMaxCandidates = 4;

    struct Original {
        Ref<R> record;
        std::size_t at;
        std::size_t size;
    };

    Ref<R> ReadOriginal() {
        r_.SetMark();
        struct Clear {
            RecordReader& r;
            ~Clear() { r.ClearMark(); }
        } clear{r_};
        Ref<R> record = ReadNewRecord<R>(r_);
        const std::span<const uint8_t> bytes = r_.SinceMark();
        const std::size_t prefix = FirstEntryLength(bytes);
        if (prefix == 0) return record;
        const std::size_t grown = RecordReader::HeapCost(bytes_.size() + bytes.size()) * 2;
        if (grown > charged_) {
            r_.Charge(grown - charged_);
            charged_ = grown;
        }
        const std::size_t at = bytes_.size();
        bytes_.Append(bytes.data(), bytes.size());
        by_first_entry_[HashOf(bytes.first(prefix))].push_back(originals_.size());
        originals_.push_back({record, at, bytes.size()});
        return record;
    }

    Ref<R> ReadRepeat() {
        r_.SetMark();
        std::size_t prefix = 0;
        try {
            prefix = FirstEntryLength(r_);
        } catch (const DecodeError&) {
            // Read as a record of its own, which reports the fault where it is.
        }
        const std::span<const uint8_t> first = r_.SinceMark();
        r_.RewindToMark();
        r_.ClearMark();
        if (prefix > 0) {
            auto it = by_first_entry_.find(HashOf(first));
            if (it != by_first_entry_.end()) {
                const std::vector<std::size_t>& candidates = it->second;
                const std::size_t tried = std::min(candidates.size(), kMaxCandidates);
                for (std::size_t k = 0; k < tried; ++k) {
                    const Original& original = originals_[candidates[candidates.size() - 1 - k]];
                    if (r_.Ahead(original.size) &&
                        std::memcmp(r_.Cursor(), bytes_.data() + original.at, original.size) == 0) {
                        r_.Advance(original.size);
                        return original.record;
                    }
                }
            }
        }
        return ReadNewRecord<R>(r_);
    }

    static uint64_t HashOf(std::span<const uint8_t> bytes) {
        return HashBytes({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    // The length of a record's map header and first entry, read from r; 0 for an empty map.
    static std::size_t FirstEntryLength(RecordReader& r) {
        const std::size_t start = r.offset();
        if (r.ReadMapHeader() == 0) return 0;
        if (r.TryNil()) return 0;
        r.ReadStr();
        r.Skip();
        return r.offset() - start;
    }
    static std::size_t FirstEntryLength(std::span<const uint8_t> bytes) {
        RecordReader r(bytes, 0);
        return FirstEntryLength(r);
    }

    RecordReader& r_;
    bool originals_member_ = false;
    ByteBuffer bytes_;
    std::vector<Original> originals_;
    // Keyed by the keyed hash of the first entry's bytes, which a file cannot aim.
    std::unordered_map<uint64_t, std::vector<std::size_t>> by_first_entry_;
    std::size_t charged_ = 0;
};

template <Record R>
struct ValueCodec<Ref<R>> {
    static void Write(RecordWriter& w, const Ref<R>& v) {
        if (!v) {
            w.Nil();
            return;
        }
        if (w.RepeatWritten(v.get())) return;
        const bool shared = v.use_count() > 1;
        const std::size_t start = w.BeginRecord(shared);
        WriteRecordMap(w, *v);
        w.EndRecord(v.get(), start, shared);
    }
    static void Read(RecordReader& r, Ref<R>& v) {
        if (r.TryNil()) {
            v.reset();
            return;
        }
        if (RepeatPool<R>* pool = r.Pool<R>()) {
            v = pool->Read();
            return;
        }
        v = ReadNewRecord<R>(r);
    }
};

inline void ValueCodec<TextIdsPair>::Write(RecordWriter& w, const TextIdsPair& v) {
    w.ArrayHeader(2);
    ValueCodec<Text>::Write(w, v.first);
    ValueCodec<List<int32_t>>::Write(w, v.second);
}

inline void ValueCodec<TextIdsPair>::Read(RecordReader& r, TextIdsPair& v) {
    if (r.ReadArrayHeader() != 2) r.Fail("a text and id-list pair that is not an array of two");
    ValueCodec<Text>::Read(r, v.first);
    ValueCodec<List<int32_t>>::Read(r, v.second);
}

// No one file may make the game hold more than this while it is read.
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{896} << 20;

// The result of decoding a record document: the record, or why there is none.
template <class R>
struct Decoded {
    std::shared_ptr<R> record;
    std::string error;
    explicit operator bool() const noexcept { return record != nullptr; }
};

// One record as a MessagePack document.
template <Record R>
ByteBuffer EncodeRecord(const R& record) {
    RecordWriter w;
    WriteRecordMap(w, record);
    return w.Release();
}

// Reads a document that must hold exactly one record's map, nothing before or after it.
template <Record R>
Decoded<R> DecodeRecord(RecordReader& r) {
    try {
        if (r.TryNil()) r.Fail(std::string("the document holds nil, not a ") + std::string(RecordInfo<R>::kName));
        Ref<R> record = ReadNewRecord<R>(r);
        if (!r.AtEnd()) r.Fail("more data follows the record");
        return {std::move(record), {}};
    } catch (const DecodeError& e) {
        return {nullptr, e.Describe()};
    } catch (const SourceError& e) {
        return {nullptr, e.what()};
    } catch (const std::bad_alloc&) {
        return {nullptr, "out of memory while reading the document"};
    }
}

template <Record R>
Decoded<R> DecodeRecord(std::span<const uint8_t> document) {
    RecordReader r(document, kMaxDecodedBytes);
    return DecodeRecord<R>(r);
}

}  // namespace veltrane::state
