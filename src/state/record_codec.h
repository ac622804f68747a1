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
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "state/msgpack_reader.h"
#include "state/msgpack_writer.h"
#include "state/record_members.h"
#include "state/value_kinds.h"

// The MessagePack form of the records: every record is a map of all its members in member
// order, keyed by member name; see ValueCodec for each kind of value.
namespace veltrane::state {

// Writing: a record object that several places hold (a tile in the tile list and in the
// lookups) is encoded once and its bytes are repeated at every later place.
class RecordWriter : public MsgpackWriter {
public:
    // Where the bytes of an already written record are, if it was written.
    const std::pair<std::size_t, std::size_t>* Written(const void* record) const {
        auto it = written_.find(record);
        return it == written_.end() ? nullptr : &it->second;
    }
    void NoteWritten(const void* record, std::size_t offset, std::size_t length) {
        written_.emplace(record, std::pair{offset, length});
    }

private:
    std::unordered_map<const void*, std::pair<std::size_t, std::size_t>> written_;
};

using RecordReader = MsgpackReader;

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
        std::string_view s = r.ReadStr();
        r.Charge(s.size());
        v.Ensure().assign(s);
    }
};

// Map keys are never nil.
template <>
struct ValueCodec<std::string> {
    static void Write(RecordWriter& w, const std::string& v) { w.Str(v); }
    static void Read(RecordReader& r, std::string& v) {
        if (r.TryNil()) r.Fail("a map key is nil");
        std::string_view s = r.ReadStr();
        r.Charge(s.size());
        v.assign(s);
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

// True when two keys of the decoded entries are the same key.
template <class K, class KeyOf>
bool HasRepeats(std::size_t n, KeyOf&& key_of) {
    using Traits = KeyTraits<K>;
    if (n < 2) return false;
    if (n <= 16) {
        for (std::size_t i = 1; i < n; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (Traits::Equal(key_of(i), key_of(j))) return true;
            }
        }
        return false;
    }
    if constexpr (std::is_same_v<K, int32_t>) {
        // Tile ids: a bitmap of the small non-negative range, cleared again afterwards.
        constexpr std::size_t kBits = 1u << 16;
        static thread_local std::vector<uint64_t> seen(kBits / 64);
        bool repeated = false;
        std::size_t marked = 0;
        for (; marked < n; ++marked) {
            int32_t k = key_of(marked);
            if (k < 0 || static_cast<std::size_t>(k) >= kBits) break;
            uint64_t& word = seen[static_cast<std::size_t>(k) >> 6];
            uint64_t bit = uint64_t{1} << (k & 63);
            if (word & bit) {
                repeated = true;
                break;
            }
            word |= bit;
        }
        bool all_small = marked == n || repeated;
        for (std::size_t i = 0; i < marked; ++i) seen[static_cast<std::size_t>(key_of(i)) >> 6] = 0;
        if (all_small) return repeated;
    }
    struct Hash {
        std::size_t operator()(typename Traits::Lookup k) const noexcept { return Traits::Hash(k); }
    };
    struct Eq {
        bool operator()(typename Traits::Lookup a, typename Traits::Lookup b) const noexcept {
            return Traits::Equal(a, b);
        }
    };
    using Stored = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;
    std::unordered_set<Stored, Hash, Eq> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!keys.insert(Stored(key_of(i))).second) return true;
    }
    return false;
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
        for (const T& e : *v) ValueCodec<T>::Write(w, e);
    }
    static void Read(RecordReader& r, Nullable<std::vector<T>>& v) {
        if (r.TryNil()) {
            v.SetNull();
            return;
        }
        const uint32_t n = r.ReadArrayHeader();
        r.Charge(std::size_t{n} * sizeof(T));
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
        for (const T& e : *v) ValueCodec<T>::Write(w, e);
    }
    static void Read(RecordReader& r, Nullable<OrderedSet<T>>& v) {
        if (r.TryNil()) {
            v.SetNull();
            return;
        }
        const uint32_t n = r.ReadArrayHeader();
        r.Charge(std::size_t{n} * sizeof(T));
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
        if (!detail::HasRepeats<T>(n, [&](std::size_t i) -> typename KeyTraits<T>::Lookup { return values[i]; })) {
            out.MutableValuesUnchecked() = std::move(values);
            return;
        }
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
        }
    }
    static void Read(RecordReader& r, Nullable<OrderedMap<K, V>>& v) {
        if (r.TryNil()) {
            v.SetNull();
            return;
        }
        const uint32_t n = r.ReadMapHeader();
        r.Charge(std::size_t{n} * sizeof(std::pair<K, V>));
        OrderedMap<K, V>& out = v.Ensure();
        out.clear();
        out.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            K key{};
            V value{};
            try {
                ValueCodec<K>::Read(r, key);
                ValueCodec<V>::Read(r, value);
            } catch (DecodeError& e) {
                e.Enclose("[" + std::to_string(i) + "]");
                throw;
            }
            out.AppendUnchecked(std::move(key), std::move(value));
        }
        const auto& entries = out.entries();
        if (detail::HasRepeats<K>(n, [&](std::size_t i) -> typename KeyTraits<K>::Lookup { return entries[i].first; })) {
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
        ValueCodec<T>::Write(w, record.*field.member);
    });
}

// Reads a record's map into a record that holds its defaults: a key naming a member sets it
// (a repeated key leaves the later value), any other key is skipped whole, and members whose
// key is absent keep their defaults.
template <Record R>
void ReadRecordMap(RecordReader& r, R& record) {
    const RecordKeys<R>& keys = RecordKeys<R>::Get();
    const uint32_t n = r.ReadMapHeader();
    std::size_t expected = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (r.TryNil()) r.Fail("a record key is nil");
        const std::string_view key = r.ReadStr();
        const std::size_t member = keys.Find(key, expected);
        if (member == RecordKeys<R>::npos) {
            r.Skip();
            continue;
        }
        try {
            keys.ReadMember(member, r, record);
        } catch (DecodeError& e) {
            e.Enclose(keys.Name(member));
            throw;
        }
        expected = member + 1;
    }
}

// What a decoded record may cost beyond its own size (the constructor's collections).
inline constexpr std::size_t kRecordOverhead = 256;

template <Record R>
struct ValueCodec<Ref<R>> {
    static void Write(RecordWriter& w, const Ref<R>& v) {
        if (!v) {
            w.Nil();
            return;
        }
        if (const auto* span = w.Written(v.get())) {
            w.RepeatOwn(span->first, span->second);
            return;
        }
        const std::size_t start = w.size();
        WriteRecordMap(w, *v);
        w.NoteWritten(v.get(), start, w.size() - start);
    }
    static void Read(RecordReader& r, Ref<R>& v) {
        if (r.TryNil()) {
            v.reset();
            return;
        }
        r.Charge(sizeof(R) + kRecordOverhead);
        auto record = std::make_shared<R>();
        ReadRecordMap(r, *record);
        v = std::move(record);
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

// How much memory decoding a document of this many bytes may take.
std::size_t DecodeMemoryBudget(std::size_t document_bytes);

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
Decoded<R> DecodeRecord(std::span<const uint8_t> document) {
    RecordReader r(document, DecodeMemoryBudget(document.size()));
    try {
        if (r.TryNil()) r.Fail(std::string("the document holds nil, not a ") + std::string(RecordInfo<R>::kName));
        auto record = std::make_shared<R>();
        ReadRecordMap(r, *record);
        if (!r.AtEnd()) r.Fail("more data follows the record");
        return {std::move(record), {}};
    } catch (const DecodeError& e) {
        return {nullptr, e.Describe()};
    } catch (const std::bad_alloc&) {
        return {nullptr, "out of memory while reading the document"};
    }
}

}  // namespace veltrane::state
