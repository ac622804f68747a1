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

// Every record specialises this with its name and Fields, which calls
// f(Field{name, &R::member}) for every member in the order of declaration, which is the
// order of the record's keys in a save. That one table drives the save codec, the deep
// copy and every walk over a record's members.
template <class R>
struct RecordInfo;

// A record's members are written once, in a list macro beside the record, e.g.
// VELTRANE_PRICE_DATA_MEMBERS(M) expanding to
//
//   M(Text, Name)  M(int32_t, Level, 1)  M((Map<std::string, float>), Amounts)
//
// one entry a member in declaration order: its type, its name (which is also its key in a
// save) and its default initialiser if it has one; a type holding a comma goes in
// parentheses. In the struct, MEMBERS(VELTRANE_DECLARE_MEMBER) declares the members, and
// VELTRANE_RECORD_INFO(Record, MEMBERS) makes its RecordInfo from the same list, so the
// struct and its table cannot disagree.
#define VELTRANE_DECLARE_MEMBER(type, name, ...) VELTRANE_UNPAREN(type) name __VA_OPT__(= __VA_ARGS__);

#define VELTRANE_RECORD_INFO(R, MEMBERS)              \
    template <>                                       \
    struct RecordInfo<R> {                            \
        using Self = R;                               \
        static constexpr std::string_view kName = #R; \
        template <class F>                            \
        static constexpr void Fields(F&& f) {         \
            MEMBERS(VELTRANE_FIELD_OF_MEMBER)         \
        }                                             \
    };

#define VELTRANE_FIELD_OF_MEMBER(type, name, ...) f(Field{#name, &Self::name});

// VELTRANE_UNPAREN(T) is T, and VELTRANE_UNPAREN((T)) is T too: the probe swallows the
// parentheses when there are any, and the paste then drops the probe's own name.
#define VELTRANE_UNPAREN(type) VELTRANE_UNPAREN_PASTE(VELTRANE_UNPAREN_PROBE type)
#define VELTRANE_UNPAREN_PROBE(...) VELTRANE_UNPAREN_PROBE __VA_ARGS__
#define VELTRANE_UNPAREN_PASTE(...) VELTRANE_UNPAREN_PASTE_(__VA_ARGS__)
#define VELTRANE_UNPAREN_PASTE_(...) VELTRANE_UNPAREN_DONE_##__VA_ARGS__
#define VELTRANE_UNPAREN_DONE_VELTRANE_UNPAREN_PROBE

template <class R>
concept Record = requires {
    { RecordInfo<R>::kName } -> std::convertible_to<std::string_view>;
};

// A record some of whose members repeat records held by another member of it: a map's
// lookups and land-price order repeat the tiles of its tile list. Specialised beside such a
// record with the repeated type and the name of the member that holds the originals.
template <class R>
struct RecordRepeats {};
template <class R>
concept HasRepeatsOf = requires { typename RecordRepeats<R>::Repeated; };
template <class R>
inline constexpr bool kHasRepeats = HasRepeatsOf<R>;

// A member whose saved value is made from other members of the record as it is written, and
// which a reader leaves at its default because the record refills it before any use.
// Specialised beside such a record with the member's name and Value(record), a range of
// pointers to the values that the member lists.
template <class R>
struct SavedFromMembers {};
template <class R>
concept HasSavedFromMembers = requires { SavedFromMembers<R>::kMember; };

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
