#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <utility>

namespace veltrane::state {

// A growable byte buffer that does not zero what it reserves, so that large saves are
// built and compressed without clearing memory first.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ByteBuffer(ByteBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    ByteBuffer& operator=(ByteBuffer&& other) noexcept {
        if (this != &other) {
            std::free(data_);
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
        }
        return *this;
    }
    ~ByteBuffer() { std::free(data_); }

    uint8_t* data() noexcept { return data_; }
    const uint8_t* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return size_ == 0; }
    std::span<const uint8_t> view() const noexcept { return {data_, size_}; }

    void reserve(std::size_t capacity) {
        if (capacity <= capacity_) return;
        void* grown = std::realloc(data_, capacity);
        if (!grown) throw std::bad_alloc();
        data_ = static_cast<uint8_t*>(grown);
        capacity_ = capacity;
    }
    // Makes room for n more bytes and returns where they go; commit them with Commit.
    uint8_t* Extend(std::size_t n) {
        if (capacity_ - size_ < n) reserve(std::max(capacity_ * 2, size_ + n + 4096));
        return data_ + size_;
    }
    void Commit(std::size_t n) noexcept { size_ += n; }
    void Append(const void* bytes, std::size_t n) {
        if (n == 0) return;
        std::memcpy(Extend(n), bytes, n);
        size_ += n;
    }
    // Sets the size, leaving new bytes undefined.
    void ResizeUninitialised(std::size_t n) {
        reserve(n);
        size_ = n;
    }
    void clear() noexcept { size_ = 0; }

private:
    uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace veltrane::state
