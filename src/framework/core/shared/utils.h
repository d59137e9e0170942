#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

struct ZandorMathUtils {
    /// The point that far from the target on the way to the origin, and never beyond the origin.
    static Vec3 GetPositionWithOffset(Vec3 origin, Vec3 target, float distanceFromTarget) {
        const Vec3 way = origin - target;
        const float length = glm::length(way);
        return length > 0 ? target + way * Clamp01(distanceFromTarget / length) : target;
    }
};

/// Look-ups in tables that have a row per level; level 1 is the first row.
struct ArrayHelper {
    static int ConvertLevelToIndex(int level) { return level < 0 ? 0 : level - 1; }

    /// The default value for level 0 or an empty table; other levels are clamped.
    template <class T>
    static T GetByLevel(const std::vector<T>& table, int level) {
        return table.empty() || level == 0 ? T{} : SafeGet(table, ConvertLevelToIndex(level));
    }

    /// Clamps the index. Throws `std::out_of_range` for an empty table.
    template <class T>
    static T SafeGet(const std::vector<T>& table, int index) {
        return table.at(std::min<std::size_t>(std::max(index, 0), table.size() - 1));
    }
    /// The default value for an absent table.
    template <class T>
    static T SafeGet(const std::optional<std::vector<T>>& table, int index) {
        return table ? SafeGet(*table, index) : T{};
    }
};

/// The controllers that pass a filter, in their order.
template <class Pointer, class Filter>
std::vector<Pointer> KeepWhere(std::vector<Pointer> controllers, const Filter& filter) {
    std::erase_if(controllers, [&](const Pointer& controller) { return !filter(*controller); });
    return controllers;
}

/// A map that is stored as two lists, "m_Keys" and "m_Values", and can also be searched by value.
template <class TKey, class TValue>
class SerializableDictionary : public OrderedMap<TKey, TValue> {
public:
    /// The first key with this value. Throws `std::out_of_range` when there is none.
    TKey KeyOf(const TValue& value) const {
        for (const auto& [key, candidate] : *this) {
            if (candidate == value) return key;
        }
        throw std::out_of_range("no key has this value");
    }
};

}  // namespace Norvane::Zandor

namespace Norvane::Engine {

template <class TKey, class TValue>
struct Codec<Zandor::SerializableDictionary<TKey, TValue>> {
    using Dictionary = Zandor::SerializableDictionary<TKey, TValue>;
    struct Lists {
        void Fields(FieldList& field) {
            field("m_Keys", keys);
            field("m_Values", values);
        }

        std::vector<TKey> keys;
        std::vector<TValue> values;
    };

    static void Read(Dictionary& dictionary, const Json& json, FieldReader& reader) {
        Lists lists;
        reader.Read(lists, json);
        dictionary.Clear();
        for (std::size_t i = 0; i < lists.keys.size(); ++i) dictionary.Add(lists.keys[i], lists.values.at(i));
    }
    static Json Write(Dictionary& dictionary, FieldWriter& writer) {
        return writer.Write(Lists{dictionary.Keys(), dictionary.Values()});
    }
    static void Copy(Dictionary& to, Dictionary& from, FieldCopier& copier) {
        Codec<OrderedMap<TKey, TValue>>::Copy(to, from, copier);
    }
};

}  // namespace Norvane::Engine
