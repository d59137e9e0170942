#pragma once

#include "kernel/lang/extensions.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// A heap whose front is the element that the comparison puts first. Equal elements leave in no set order.
template <class T>
class PriorityQueue {
public:
    /// Negative when the first comes before the second.
    using Comparison = std::function<int(const T&, const T&)>;

    /// Slot 0 is never used, so there is room for `size` - 1 elements at first.
    PriorityQueue(Comparison compareFunction, int size)
        : _queue(std::max(size, 1)), _compare(std::move(compareFunction)) {}

    int Length() const { return _length; }
    int Capacity() const { return static_cast<int>(_queue.size()) - 1; }
    bool IsEmpty() const { return _length == 0; }

    PriorityQueue& Enqueue(T value) {
        if (_length >= Capacity()) DuplicateQueueSize();
        int slot = ++_length;
        for (; slot > 1 && _compare(value, _queue[slot / 2]) < 0; slot /= 2) _queue[slot] = std::move(_queue[slot / 2]);
        _queue[slot] = std::move(value);
        return *this;
    }
    PriorityQueue& EnqueueArray(const std::vector<T>& values) {
        for (const T& value : values) Enqueue(value);
        return *this;
    }
    /// These two give the default value when the queue is empty.
    T Peek() const { return IsEmpty() ? T{} : _queue[1]; }
    T Dequeue() {
        if (IsEmpty()) return T{};
        std::swap(_queue[1], _queue[_length]);
        T front = std::exchange(_queue[_length--], T{});
        Sink(1);
        return front;
    }

    PriorityQueue Clone() const { return *this; }
    /// In the order of dequeuing.
    std::vector<T> ToArray() const {
        std::vector<T> elements;
        for (PriorityQueue rest = Clone(); !rest.IsEmpty();) elements.push_back(rest.Dequeue());
        return elements;
    }
    std::string ToString() const { return "[" + EnumerableExtensions::ToReadableString(ToArray(), ",") + "]"; }

    void Clear() {
        std::ranges::fill(_queue, T{});
        _length = 0;
    }
    void Dispose() {
        _queue = std::vector<T>();
        _length = 0;
    }
    /// Leaves room for exactly one more element.
    void DuplicateQueueSize() { _queue.resize(_length + 2); }

private:
    void Sink(int slot) {
        for (int child = 2 * slot; child <= _length; slot = child, child *= 2) {
            if (child < _length && _compare(_queue[child + 1], _queue[child]) < 0) ++child;
            if (_compare(_queue[child], _queue[slot]) >= 0) return;
            std::swap(_queue[slot], _queue[child]);
        }
    }

    std::vector<T> _queue;
    int _length = 0;
    Comparison _compare;
};

}  // namespace Norvane::Core
