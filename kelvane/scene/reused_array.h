#pragma once

#include <cstddef>
#include <memory>

// An array of plain values whose memory is reused from one fill to the
// next: Resize grows the memory only when the new size does not fit, and
// then keeps nothing of the old contents, since every user fills it anew.
// (Everything is defined here, so that no instantiation of it becomes one of
// the library's exported symbols.)
template <typename T>
class ReusedArray {
public:
    void Resize(size_t size)
    {
        if (size > capacity_) {
            data_.reset(new T[size]);
            capacity_ = size;
        }
        size_ = size;
    }
    void Clear() { size_ = 0; }

    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Null while nothing was ever allocated.
    T* Data() { return data_.get(); }
    const T* Data() const { return data_.get(); }
    T& operator[](size_t index) { return data_[index]; }
    const T& operator[](size_t index) const { return data_[index]; }

private:
    std::unique_ptr<T[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
