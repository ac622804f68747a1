#pragma once

#include <future>
#include <utility>
#include <vector>

namespace veltrane::map {

// Frees what it is handed on a worker thread, one batch at a time: a pass that empties thousands
// of small lists at once would otherwise spend its frame handing their memory back. Nothing
// handed here is read again, so the worker shares nothing with the game but the allocator. Where
// no thread can be had, a batch is freed on the caller before the next one.
template <class T>
class ReleasedLater {
public:
    ReleasedLater() = default;
    ReleasedLater(const ReleasedLater&) = delete;
    ReleasedLater& operator=(const ReleasedLater&) = delete;
    ~ReleasedLater() { Wait(); }

    void Add(T&& value) { batch_.push_back(std::move(value)); }
    // Frees what was added, once the batch before it is gone.
    void Release() {
        if (batch_.empty()) return;
        Wait();
        worker_ = std::async(std::launch::async | std::launch::deferred,
                             [batch = std::exchange(batch_, {})]() mutable { std::vector<T>().swap(batch); });
    }

private:
    void Wait() {
        if (worker_.valid()) worker_.get();
    }

    std::vector<T> batch_;
    std::future<void> worker_;
};

}  // namespace veltrane::map
