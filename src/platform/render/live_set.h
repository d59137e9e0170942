#pragma once

#include <algorithm>
#include <vector>

namespace Norvane::Engine {

/// An engine module: the components of one type that are at work now, in no order. `T` keeps an `int _liveSlot = -1`.
template <class T>
class LiveSet {
public:
    void Add(T& item) {
        if (item._liveSlot >= 0) return;
        item._liveSlot = static_cast<int>(_items.size());
        _items.push_back(&item);
    }
    void Remove(T& item) {
        if (item._liveSlot < 0) return;
        _items[item._liveSlot] = _items.back();
        _items.back()->_liveSlot = item._liveSlot;
        _items.pop_back();
        item._liveSlot = -1;
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
};

/// An engine module: the few enabled components of one type, the one enabled last at the back.
template <class T>
struct EnabledStack {
    void Add(T& item) { items.push_back(&item); }
    void Remove(T& item) { std::erase(items, &item); }

    std::vector<T*> items;
};

}  // namespace Norvane::Engine
