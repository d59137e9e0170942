#pragma once

#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Norvane::Engine {

[[noreturn]] void ThrowMissingKey(std::string_view key);
[[noreturn]] void ThrowDuplicateKey(std::string_view key);

/// A hash map that is walked in insertion order. Entries stay where they are in memory until they are removed.
/// A walk that calls out runs over `Values()` or `Keys()`, which are snapshots.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<const K, V>;
    using KeyView = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) Append(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        _entries.swap(other._entries);
        _index.swap(other._index);
        return *this;
    }

    /// Null when the key is absent.
    V* Find(const KeyView& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &found->second->second;
    }
    const V* Find(const KeyView& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    /// A copy of the value, or `fallback` when the key is absent.
    V Get(const KeyView& key, V fallback = {}) const {
        const V* value = Find(key);
        return value ? *value : fallback;
    }
    /// Throws `std::out_of_range` when the key is absent.
    V& At(const KeyView& key) {
        V* value = Find(key);
        if (!value) ThrowMissingKey(Describe(key));
        return *value;
    }
    const V& At(const KeyView& key) const { return const_cast<OrderedMap*>(this)->At(key); }
    bool Contains(const KeyView& key) const { return _index.contains(key); }

    /// Adds a default value when the key is absent.
    V& operator[](const KeyView& key) {
        V* value = Find(key);
        return value ? *value : Append(key, V{});
    }
    /// Adds or replaces; a replaced entry keeps its place.
    V& Set(const KeyView& key, V value) {
        V* existing = Find(key);
        return existing ? *existing = std::move(value) : Append(key, std::move(value));
    }
    /// As `Set`, but a replaced value is destroyed rather than assigned to; the new one takes its place.
    V& Replace(const KeyView& key, V value) {
        const auto found = _index.find(key);
        if (found == _index.end()) return Append(key, std::move(value));
        const auto old = found->second;
        const auto entry = _entries.emplace(old, K(key), std::move(value));
        std::list<Entry> removed;  // destroyed last: the value's destructor may use the map
        removed.splice(removed.end(), _entries, old);
        _index.erase(found);
        _index.emplace(entry->first, entry);
        return entry->second;
    }
    /// Throws `std::invalid_argument` when the key is present.
    V& Add(const KeyView& key, V value) {
        if (Contains(key)) ThrowDuplicateKey(Describe(key));
        return Append(key, std::move(value));
    }
    bool Remove(const KeyView& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) return false;
        std::list<Entry> removed;  // destroyed last: the value's destructor may use the map
        removed.splice(removed.end(), _entries, found->second);
        _index.erase(found);
        return true;
    }
    void Clear() { *this = OrderedMap(); }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(size());
        for (const Entry& entry : _entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(size());
        for (const Entry& entry : _entries) values.push_back(entry.second);
        return values;
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    V& Append(const KeyView& key, V value) {
        const auto entry = _entries.emplace(_entries.end(), K(key), std::move(value));
        _index.emplace(entry->first, entry);
        return entry->second;
    }
    static std::string Describe(const KeyView& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return std::string(key);
        } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            return "?";
        }
    }

    std::list<Entry> _entries;
    std::unordered_map<KeyView, typename std::list<Entry>::iterator> _index;
};

}  // namespace Norvane::Engine
