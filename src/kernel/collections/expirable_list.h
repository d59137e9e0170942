/*
 * Keeps the elements of a cache in order, together with how fresh and how complete each one is.
 * The vector holds the order and the hash map the state; both hold the same elements between
 * calls, so a change to one must be matched in the other. Expiry is worked out on demand from the
 * time of the last update. Freshness and completeness are independent: updating an element leaves
 * it partial until `SetAsComplete`.
 */
#pragma once

#include "kernel/collections/binary_tree.h"
#include "kernel/utils/time_provider.h"
#include "platform/engine.h"

namespace Norvane::Core {

// The operations of these two throw `ItemNotFoundException` for an element that is not in the collection.

template <class T>
class IExpirableCollection {
public:
    virtual ~IExpirableCollection() = default;
    virtual bool IsExpired(const T& element) const = 0;
    virtual float LastUpdateTime(const T& element) const = 0;
    virtual void SetAsUpdated(const T& element) = 0;
    /// In seconds; zero or less when expired.
    virtual int CalculateTimeToExpire(const T& element) const = 0;
};

template <class T>
class IPartialDataCollection {
public:
    virtual ~IPartialDataCollection() = default;
    virtual bool IsComplete(const T& element) const = 0;
    virtual bool IsPartial(const T& element) const = 0;
    virtual void SetAsPartial(const T& element) = 0;
    virtual void SetAsComplete(const T& element) = 0;
};

/// A list of unique elements for a cache. Each enters as partial and fresh, and stays in the list when it expires.
template <class T>
class ExpirablePartialUniqueList : public IExpirableCollection<T>, public IPartialDataCollection<T> {
public:
    ExpirablePartialUniqueList(const ITimeProvider& timeProvider, int expirationDuration)
        : _timeProvider(timeProvider), _expirationDuration(expirationDuration) {}

    int Count() const { return static_cast<int>(_list.size()); }
    bool IsReadOnly() const { return false; }
    bool Contains(const T& item) const { return _info.contains(item); }
    /// -1 when it is absent.
    int IndexOf(const T& item) const {
        return Contains(item) ? static_cast<int>(std::ranges::find(_list, item) - _list.begin()) : -1;
    }
    // A negative index turns into a huge unsigned one, so `at` throws for it as well.
    const T& operator[](int index) const { return _list.at(index); }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }
    void CopyTo(std::span<T> array, int arrayIndex) const {
        // With 3 elements and an `arrayIndex` of 2, the span needs at least 5 slots; if it is
        // shorter, nothing is copied.
        if (arrayIndex < 0 || arrayIndex + std::ssize(_list) > std::ssize(array)) throw std::out_of_range("arrayIndex");
        std::ranges::copy(_list, array.begin() + arrayIndex);
    }

    /// These three throw `DuplicateItemException` for an element that is in the list already.
    void Add(const T& item) { Insert(Count(), item); }
    void Insert(int index, const T& item) {
        // Both checks come before the first change, so their exceptions leave the list and the map
        // as they were. An index equal to the count appends.
        if (Contains(item)) throw DuplicateItemException("Element " + TextOf(item) + " is already present in list.");
        if (index < 0 || index > Count()) throw std::out_of_range("index");
        _list.insert(_list.begin() + index, item);
        _info.emplace(item, InfoNode{true, _timeProvider.Time()});
    }
    void Set(int index, const T& item) {
        // Setting an equal element changes nothing, not even its update time.
        if (_list.at(index) == item) return;
        // Inserting first lets a duplicate throw before anything is removed. Setting x at index 1
        // of a, b, c gives a, x, b, c and then a, x, c.
        Insert(index, item);
        RemoveAt(index + 1);
    }
    bool Remove(const T& item) {
        if (!Contains(item)) return false;
        RemoveAt(IndexOf(item));
        return true;
    }
    void RemoveAt(int index) {
        // The map entry goes first, because its key is read from the list slot that the next line
        // removes.
        _info.erase(_list.at(index));
        _list.erase(_list.begin() + index);
    }
    void Clear() {
        _list.clear();
        _info.clear();
    }

    bool IsExpired(const T& element) const override { return CalculateTimeToExpire(element) <= 0; }
    float LastUpdateTime(const T& element) const override {
        return static_cast<float>(InfoOf(*this, element).lastUpdateTime);
    }
    void SetAsUpdated(const T& element) override { InfoOf(*this, element).lastUpdateTime = _timeProvider.Time(); }
    // Updated at 100 with a duration of 30, an element has 20 seconds left at time 110, and counts
    // as expired from 130, when the result is 0.
    int CalculateTimeToExpire(const T& element) const override {
        return WrappingSubtract(WrappingAdd(InfoOf(*this, element).lastUpdateTime, _expirationDuration),
                                _timeProvider.Time());
    }

    bool IsComplete(const T& element) const override { return !IsPartial(element); }
    bool IsPartial(const T& element) const override { return InfoOf(*this, element).isPartial; }
    void SetAsPartial(const T& element) override { InfoOf(*this, element).isPartial = true; }
    void SetAsComplete(const T& element) override { InfoOf(*this, element).isPartial = false; }

private:
    struct InfoNode {
        bool isPartial;
        int lastUpdateTime;
    };

    // `list` is deduced as const or not, so one lookup serves both the readers and the setters.
    static auto& InfoOf(auto& list, const T& element) {
        const auto found = list._info.find(element);
        if (found == list._info.end()) {
            throw ItemNotFoundException("Element " + TextOf(element) + " is not present in collection.");
        }
        return found->second;
    }

    std::vector<T> _list;
    std::unordered_map<T, InfoNode> _info;
    // Held by reference, so the provider must outlive the list.
    const ITimeProvider& _timeProvider;
    int _expirationDuration;
};

}  // namespace Norvane::Core
