#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/record_members.h"
#include "state/value_kinds.h"

namespace veltrane::state {

namespace detail {

template <class T>
struct HoldsRecordsT : std::false_type {};
template <class R>
struct HoldsRecordsT<std::shared_ptr<R>> : std::true_type {};
template <class T>
struct HoldsRecordsT<Nullable<T>> : HoldsRecordsT<T> {};
template <class T>
struct HoldsRecordsT<std::vector<T>> : HoldsRecordsT<T> {};
template <class T>
struct HoldsRecordsT<OrderedSet<T>> : HoldsRecordsT<T> {};
template <class K, class V>
struct HoldsRecordsT<OrderedMap<K, V>> : HoldsRecordsT<V> {};
// Whether a value of this type refers to record objects that a deep copy must duplicate.
template <class T>
inline constexpr bool kHoldsRecords = HoldsRecordsT<T>::value;

// The copies made so far, by source object, so that an object reached from several places
// is copied once and the copy keeps the source's sharing.
using CopyMemo = std::unordered_map<const void*, std::shared_ptr<void>>;

template <class T>
struct DeepCopier {
    static T Copy(const T& value, CopyMemo&) { return value; }
};

template <class R>
struct DeepCopier<std::shared_ptr<R>> {
    static std::shared_ptr<R> Copy(const std::shared_ptr<R>& source, CopyMemo& memo) {
        if (!source) return nullptr;
        if (auto it = memo.find(source.get()); it != memo.end()) return std::static_pointer_cast<R>(it->second);
        auto copy = std::make_shared<R>(*source);
        memo.emplace(source.get(), copy);
        ForEachField<R>([&](const auto& field) {
            using T = typename std::remove_cvref_t<decltype(field)>::Type;
            if constexpr (kHoldsRecords<T>) (*copy).*field.member = DeepCopier<T>::Copy((*source).*field.member, memo);
        });
        return copy;
    }
};

template <class T>
struct DeepCopier<Nullable<T>> {
    static Nullable<T> Copy(const Nullable<T>& source, CopyMemo& memo) {
        if (source.IsNull()) return Nullable<T>::Null();
        return Nullable<T>(DeepCopier<T>::Copy(*source, memo));
    }
};

template <class T>
struct DeepCopier<std::vector<T>> {
    static std::vector<T> Copy(const std::vector<T>& source, CopyMemo& memo) {
        if constexpr (!kHoldsRecords<T>) {
            return source;
        } else {
            std::vector<T> copy;
            copy.reserve(source.size());
            for (const T& e : source) copy.push_back(DeepCopier<T>::Copy(e, memo));
            return copy;
        }
    }
};

template <class K, class V>
struct DeepCopier<OrderedMap<K, V>> {
    static OrderedMap<K, V> Copy(const OrderedMap<K, V>& source, CopyMemo& memo) {
        if constexpr (!kHoldsRecords<V>) {
            return source;
        } else {
            OrderedMap<K, V> copy;
            copy.reserve(source.size());
            for (const auto& [key, value] : source) copy.AppendUnchecked(key, DeepCopier<V>::Copy(value, memo));
            return copy;
        }
    }
};

}  // namespace detail

// Deep copies of records and collections. The copy shares no object with its source, and an
// object the source holds in several places (a tile in the tile list and in the lookups) is
// copied once and held in the same places of the copy. Null gives null.
struct Clone {
    template <class T>
    static T DeepCopyByBinary(const T& value) {
        detail::CopyMemo memo;
        if constexpr (Record<T>) {
            // A record by value: copy it and give it copies of the records it holds.
            T copy = value;
            ForEachField<T>([&](const auto& field) {
                using M = typename std::remove_cvref_t<decltype(field)>::Type;
                if constexpr (detail::kHoldsRecords<M>) {
                    copy.*field.member = detail::DeepCopier<M>::Copy(value.*field.member, memo);
                }
            });
            return copy;
        } else {
            return detail::DeepCopier<T>::Copy(value, memo);
        }
    }
};

}  // namespace veltrane::state
