#pragma once

#include <list>

#include "platform/engine.h"

namespace Norvane::Core {

/// First in, first out, and any element can be taken from the middle.
template <class T>
class LinkedQueue {
public:
    void Enqueue(T t) { _list.push_back(std::move(t)); }
    /// These two throw `std::out_of_range` when the queue is empty.
    const T& Peek() const {
        if (_list.empty()) throw std::out_of_range("The queue is empty.");
        return _list.front();
    }
    T Dequeue() {
        T head = Peek();
        _list.pop_front();
        return head;
    }
    /// Removes the oldest equal element.
    bool Remove(const T& t) {
        const auto found = std::ranges::find(_list, t);
        if (found == _list.end()) return false;
        _list.erase(found);
        return true;
    }
    void Clear() { _list.clear(); }
    int Count() const { return static_cast<int>(_list.size()); }

private:
    std::list<T> _list;
};

}  // namespace Norvane::Core
