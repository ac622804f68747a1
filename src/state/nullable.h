#pragma once

#include <concepts>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace veltrane::state {

// A collection member that a save may hold as nil. Null and empty stay apart so that a nil
// is written back as nil, yet reading a null one is always safe: it reads as empty.
// Any mutable access creates the collection (what the repair of old saves does for every
// missing member), so nothing written into a null collection is lost.
template <class T>
class Nullable {
public:
    using value_type = T;

    Nullable() = default;
    template <class U>
        requires std::constructible_from<T, U&&> && (!std::same_as<std::remove_cvref_t<U>, Nullable>)
    Nullable(U&& value) : value_(std::forward<U>(value)) {}
    template <class E>
        requires std::constructible_from<T, std::initializer_list<E>>
    Nullable(std::initializer_list<E> values) : value_(values) {}

    static Nullable Null() {
        Nullable n;
        n.null_ = true;
        return n;
    }

    bool IsNull() const noexcept { return null_; }
    void SetNull() {
        value_ = T();
        null_ = true;
    }
    // Creates the collection empty when it is missing and hands it out for changing.
    T& Ensure() noexcept {
        null_ = false;
        return value_;
    }
    // The collection, empty when it is null.
    const T& Get() const noexcept { return value_; }

    const T& operator*() const noexcept { return value_; }
    const T* operator->() const noexcept { return &value_; }
    T& operator*() noexcept { return Ensure(); }
    T* operator->() noexcept { return &Ensure(); }

    friend bool operator==(const Nullable& a, const Nullable& b) {
        return a.null_ == b.null_ && a.value_ == b.value_;
    }

private:
    T value_{};
    bool null_ = false;
};

template <class T>
struct IsNullableT : std::false_type {};
template <class T>
struct IsNullableT<Nullable<T>> : std::true_type {};
template <class T>
inline constexpr bool kIsNullable = IsNullableT<T>::value;

}  // namespace veltrane::state
