// The field types that the engine knows. Included by fields.h.
#pragma once

#include "platform/core/fields.h"

namespace Norvane::Engine {

#define DECLARE_CODEC(Type)                                                   \
    template <>                                                               \
    struct Codec<Type> {                                                      \
        static void Read(Type& value, const Json& json, FieldReader& reader); \
        static Json Write(Type& value, FieldWriter& writer);                  \
    }

DECLARE_CODEC(bool);
DECLARE_CODEC(float);
DECLARE_CODEC(double);
DECLARE_CODEC(std::string);  // null reads as empty: use std::optional where the two differ
DECLARE_CODEC(Json);
DECLARE_CODEC(Vec2);  // {"x": 1, "y": 2}; in content also [1, 2], or one number for all
DECLARE_CODEC(Vec3);
DECLARE_CODEC(Vec4);
DECLARE_CODEC(Quat);   // Euler angles; in content one number is a heading
DECLARE_CODEC(Color);  // "#RRGGBBAA"; in content also a palette name, with an alpha after a slash: "ink/0.5"
DECLARE_CODEC(Rect);   // [left, bottom, right, top]
DECLARE_CODEC(DateTime);

template <std::integral T>
struct Codec<T> {
    static void Read(T& value, const Json& json, FieldReader& reader) {
        constexpr auto max = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
        value = static_cast<T>(reader.ReadInteger(json, std::numeric_limits<T>::min(), max));
    }
    static Json Write(T& value, FieldWriter&) { return value; }
};

/// Written as its number; read from its number or, for a `NAMED_ENUM`, its name.
template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(T& value, const Json& json, FieldReader& reader) {
        if constexpr (NamedEnum<T>) {
            value = static_cast<T>(reader.ReadEnum(json, EnumEntries<T>()));
        } else {
            value = static_cast<T>(reader.ReadInteger(json, INT32_MIN, INT32_MAX));
        }
    }
    static Json Write(T& value, FieldWriter&) { return static_cast<std::int64_t>(value); }
};

template <HasFields T>
struct Codec<T> {
    static void Read(T& value, const Json& json, FieldReader& reader) {
        reader.ReadFields(FieldList::Of(value), json, typeid(value));
    }
    static Json Write(T& value, FieldWriter& writer) { return writer.WriteFields(FieldList::Of(value)); }
    static void Copy(T& to, T& from, FieldCopier& copier) { copier.CopyFields(FieldList::Of(to), FieldList::Of(from)); }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const Json& json, FieldReader& reader) {
        if (json.IsNull()) return value.reset();
        reader.Read(value ? *value : value.emplace(T{}), json);
    }
    static Json Write(std::optional<T>& value, FieldWriter& writer) { return value ? writer.Write(*value) : Json(); }
    static void Copy(std::optional<T>& to, std::optional<T>& from, FieldCopier& copier) {
        if (!from) return to.reset();
        copier.Copy(to.emplace(T{}), *from);
    }
};

/// Null reads as empty: use std::optional where the two differ.
template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& list, const Json& json, FieldReader& reader) {
        if (!reader.TakeAppending() || json.IsNull()) list.clear();
        if (json.IsNull()) return;
        if (!json.IsArray()) reader.Fail("expected a list");
        for (const Json& item : json.Items()) {
            T element{};
            reader.Read(element, item);
            list.push_back(std::move(element));
        }
    }
    static Json Write(std::vector<T>& list, FieldWriter& writer) {
        Json json = Json::Array();
        // NOLINTNEXTLINE(performance-implicit-conversion-in-loop): a bool of a vector<bool> is a copy
        for (const T& element : list) json.Append(writer.Write(element));
        return json;
    }
    static void Copy(std::vector<T>& to, std::vector<T>& from, FieldCopier& copier) {
        if constexpr (std::is_arithmetic_v<T>) {
            to = from;
        } else {
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) copier.Copy(to[i], from[i]);
        }
    }
};

/// Keys are texts, integers or named enums. Each value read is new, and takes the old one's place under its key: the
/// old value is not assigned to, so an old observable's observers hear nothing.
template <class K, class V>
struct Codec<OrderedMap<K, V>> {
    static void Read(OrderedMap<K, V>& map, const Json& json, FieldReader& reader) {
        if (json.IsNull() || reader.Content()) map.Clear();
        if (json.IsNull()) return;
        if (!json.IsObject()) reader.Fail("expected an object");
        for (const auto& [name, member] : json.Members()) {
            K key{};
            FromJson(key, name);
            V value{};
            reader.Read(value, member);
            map.Replace(key, std::move(value));
        }
    }
    static Json Write(OrderedMap<K, V>& map, FieldWriter& writer) {
        Json json = Json::Object();
        for (auto& [key, value] : map) json.Members().emplace_back(KeyText(key), writer.Write(value));
        return json;
    }
    static void Copy(OrderedMap<K, V>& to, OrderedMap<K, V>& from, FieldCopier& copier) {
        to.Clear();
        for (auto& [key, value] : from) copier.Copy(to[key], value);
    }

private:
    static std::string KeyText(const K& key) {
        if constexpr (NamedEnum<K>) {
            return EnumName(key);
        } else if constexpr (std::integral<K>) {
            return std::to_string(key);
        } else {
            return key;
        }
    }
};

template <class T>
struct Codec<Observable<T>> {
    static void Read(Observable<T>& observable, const Json& json, FieldReader& reader) {
        T value{};
        reader.Read(value, json);
        observable.SetValue(std::move(value));
    }
    static Json Write(Observable<T>& observable, FieldWriter& writer) { return writer.Write(observable.Value()); }
};

/// A shared model that someone else owns, declared by its class or by an interface of a `Record`.
template <class T>
struct Codec<T*> {
    static void Read(T* value, const Json& json, FieldReader& reader) {
        if (!value) reader.Fail("there is no model to fill");
        if constexpr (!HasFields<T> && std::is_polymorphic_v<T>) {
            Codec<Record>::Read(dynamic_cast<Record&>(*value), json, reader);
        } else {
            reader.Read(*value, json);
        }
    }
    static Json Write(T* value, FieldWriter& writer) {
        if (!value) return {};
        if constexpr (std::is_polymorphic_v<T>) {
            if (typeid(*value) != typeid(T)) return writer.WriteRecord(dynamic_cast<Record&>(*value), typeid(T));
        }
        if constexpr (HasFields<T> || !std::is_polymorphic_v<T>) return writer.Write(*value);
        return Json::Object();
    }
};

/// Filled in place when it already holds something. A leading "$type" selects a derived record; in content, a text
/// names a shared asset.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const Json& json, FieldReader& reader) {
        if (json.IsNull()) return value.reset();
        if constexpr (std::is_polymorphic_v<T>) {
            const bool isAsset = json.IsString() && reader.Content();
            const auto record = isAsset ? reader.Content()->LinkAsset(json.AsString(), Creator())  //
                                        : reader.CreateTagged(json);
            if (record) {
                auto typed = std::dynamic_pointer_cast<T>(record);
                if (!typed) reader.Fail("expected a " + ShortTypeName(typeid(T)));
                const T *fresh = typed.get(), *old = value.get();
                if (isAsset || !old || typeid(*old) != typeid(*fresh)) value = std::move(typed);
                if (isAsset) return;
            }
        }
        if constexpr (std::is_default_constructible_v<T>) {
            if (!value) value = std::make_shared<T>();
        }
        if (!value) reader.Fail("a " + ShortTypeName(typeid(T)) + " needs a \"$type\"");
        Codec<T*>::Read(value.get(), json, reader);
    }
    static Json Write(std::shared_ptr<T>& value, FieldWriter& writer) { return Codec<T*>::Write(value.get(), writer); }
    static void Copy(std::shared_ptr<T>& to, std::shared_ptr<T>& from, FieldCopier& copier) {
        to = from;
        if constexpr (std::is_polymorphic_v<T>) {
            auto* record = dynamic_cast<Record*>(from.get());
            if (auto clone = record ? copier.Clone(*record) : nullptr) to = std::dynamic_pointer_cast<T>(clone);
        }
    }

private:
    static auto Creator() -> std::unique_ptr<Record> (*)() {
        if constexpr (std::derived_from<T, Record> && std::is_default_constructible_v<T>)
            return &TypeRegistry::Create<T>;
        return nullptr;
    }
};

/// Only content can name an object; see docs/content.md for how.
template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& ref, const Json& json, FieldReader& reader) {
        ref = nullptr;
        if (json.IsNull()) return;
        if (!reader.Content()) reader.Fail("only content can refer to an object");
        reader.Content()->Link(json, typeid(T), [&ref](Tracked& candidate) {
            ref = dynamic_cast<T*>(&candidate);
            return static_cast<bool>(ref);
        });
    }
    static Json Write(Ref<T>&, FieldWriter&) { return {}; }
    static void Copy(Ref<T>& to, Ref<T>& from, FieldCopier& copier) {
        const auto found = copier.counterparts.find(dynamic_cast<const Tracked*>(from.Get()));
        to = found == copier.counterparts.end() ? from : Ref<T>(dynamic_cast<T*>(found->second));
    }
};

}  // namespace Norvane::Engine
