#pragma once

#include <memory>

namespace veltrane::engine {

// Scene objects and components are freed at the end of the frame that destroys them; game code that
// keeps one across frames holds a WeakRef, which turns null once the target is gone.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() {
        if (token_) *token_ = nullptr;
    }

protected:
    const std::shared_ptr<Trackable*>& Token() const {
        if (!token_) token_ = std::make_shared<Trackable*>(const_cast<Trackable*>(this));
        return token_;
    }

private:
    template <class T> friend class WeakRef;
    mutable std::shared_ptr<Trackable*> token_;  // made on the first request only
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) {
        if (target) token_ = static_cast<const Trackable*>(target)->Token();
    }
    WeakRef(T& target) : WeakRef(&target) {}

    T* Get() const { return token_ && *token_ ? static_cast<T*>(*token_) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }

private:
    std::shared_ptr<Trackable*> token_;
};

}  // namespace veltrane::engine
