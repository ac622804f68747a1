#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace veltrane::state {

// One member of a record: its name as the save spells it and where it lives.
template <class R, class T>
struct Field {
    using Record = R;
    using Type = T;
    std::string_view name;
    T R::*member;
    constexpr Field(std::string_view n, T R::*m) : name(n), member(m) {}
};

// Every record specialises this with its name and its member table, Fields, which calls
// f(Field{name, &R::member}) for every member in the order of declaration, which is the
// order of the record's keys in a save. That one table drives the save codec, the deep
// copy and every walk over a record's members.
template <class R>
struct RecordInfo;

template <class R>
concept Record = requires {
    { RecordInfo<R>::kName } -> std::convertible_to<std::string_view>;
};

// Calls f(field) for every Field of R in member order.
template <Record R, class F>
constexpr void ForEachField(F&& f) {
    RecordInfo<R>::Fields(f);
}

template <Record R>
constexpr std::size_t CountFields() {
    std::size_t n = 0;
    ForEachField<R>([&](const auto&) { ++n; });
    return n;
}
template <Record R>
inline constexpr std::size_t kMemberCount = CountFields<R>();

// Calls f(name, member) for every member of the record, in member order.
template <Record R, class F>
void VisitMembers(R& record, F&& f) {
    ForEachField<R>([&](const auto& field) { f(field.name, record.*field.member); });
}
template <Record R, class F>
void VisitMembers(const R& record, F&& f) {
    ForEachField<R>([&](const auto& field) { f(field.name, record.*field.member); });
}

}  // namespace veltrane::state
