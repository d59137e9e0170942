#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// Turns the program's objects into JSON text and back, through their field lists.
/// Throws `JsonSyntaxError` for text that is not JSON and `JsonMappingError` for JSON that does not fit; what a
/// converter or an object being filled throws is passed on unchanged.
class IJsonSystem {
public:
    virtual ~IJsonSystem() = default;

    /// For `FromJson` and `ToJson`.
    virtual const JsonDialect& Dialect() const = 0;
    /// How a higher library adds its own, after the others. It replaces an earlier converter of the same type.
    virtual void AddConverter(JsonConverter converter) = 0;

    template <class T>
    T DeserializeObject(std::string_view text) const {
        T value{};
        FromJson(value, Json::Parse(text), Dialect());
        return value;
    }
    /// A new record of a registered type.
    std::shared_ptr<Record> DeserializeObject(const std::type_info& kind, std::string_view text) const;

    /// Sets the members that the text has, and keeps the others. Records are filled in place, lists are appended to,
    /// and a dictionary's entries are read anew: `PopulateDictionary` is the merge that keeps their objects.
    template <class T>
    void PopulateObject(std::string_view text, T& target) const {
        Populate(Json::Parse(text), target);
    }
    template <class T>
    void Populate(const Json& json, T& target) const {
        FromJson(Root(target), json, Dialect());
    }

    /// Adds the new keys, and fills the values of the known ones in place with the members that are not null. As with
    /// `PopulateObject`, the lists of a known value get the fresh value's elements appended, unless declared replacing.
    template <class K, class V>
    void PopulateDictionary(OrderedMap<K, V>& existing, const OrderedMap<K, V>& fresh) const {
        const JsonDialect merging{Dialect().converters, nullptr, false};
        for (const auto& [key, value] : fresh) {
            V* known = existing.Find(key);
            if (!known || IsAbsent(*known)) {
                existing.Set(key, value);
            } else if (!IsAbsent(value)) {
                Populate(ToJson(Root(value), merging), *known);
            }
        }
    }

    /// Compact. The root gets no type tag.
    template <class T>
    std::string SerializeObject(const T& value) const {
        return IsAbsent(value) ? "null" : ToJson(Root(value), Dialect()).Dump();
    }

private:
    template <class T>
    static constexpr bool kIsPointer = std::is_pointer_v<T> || requires(T& t) { t.use_count(); };

    template <class T>
    static bool IsAbsent(const T& value) {
        if constexpr (kIsPointer<T>) return !value;
        return false;
    }
    /// The object itself, behind any pointer or interface.
    template <class T>
    static auto& Root(T& value) {
        using Plain = std::remove_const_t<T>;
        if constexpr (kIsPointer<Plain>) {
            return Root(Require(value));
        } else if constexpr (std::is_abstract_v<Plain> && !HasFields<Plain>) {
            return dynamic_cast<Record&>(const_cast<Plain&>(value));
        } else {
            return value;
        }
    }
};

/// The rules engine's arrays (`std::vector<Json>`): plain values in index order. Reading makes a new array.
class RulesArrayConverter : public JsonConverter {
public:
    RulesArrayConverter();
};
/// Dates as whole seconds since 1970, the fraction dropped. Reading takes only an integer.
class UnixDateTimeConverter : public JsonConverter {
public:
    UnixDateTimeConverter();
};
/// Writes "x" and "y"; reading is the codec's own.
class Vector2Converter : public JsonConverter {
public:
    Vector2Converter();
};
/// Writes "x", "y" and "z"; reading is the codec's own.
class Vector3Converter : public JsonConverter {
public:
    Vector3Converter();
};
/// An observable int as its value. Reading sets the value into the observable that is there, whose observers hear of
/// a change.
class IntReactivePropertyConverter : public JsonConverter {
public:
    IntReactivePropertyConverter();
};
/// An observable text as its value, read as the int one is.
class StringReactivePropertyConverter : public JsonConverter {
public:
    StringReactivePropertyConverter();
};

/// Tags records that stand where a base type is declared, and fills objects in place: lists get the text's elements
/// appended, and a dictionary's entries are read anew, replacing the old values.
class JsonSystem : public IJsonSystem {
public:
    /// The converters, in the order in which they are tried; a creation converter comes after them.
    JsonSystem();

    const JsonDialect& Dialect() const override { return _dialect; }
    void AddConverter(JsonConverter converter) override;

private:
    JsonDialect _dialect;
};

/// Reads members declared as `std::shared_ptr<T>`, where `T` is an interface of a `Record`, by creating the object.
template <class T>
class IJsonCreationConverter {
public:
    virtual ~IJsonCreationConverter() = default;
    virtual std::shared_ptr<T> Create(const std::type_info& objectType, const Json& jObject) = 0;
    /// For `IJsonSystem::AddConverter`.
    virtual JsonConverter Converter() = 0;
};

template <class T>
class JsonCreationConverter : public IJsonCreationConverter<T> {
public:
    JsonConverter Converter() override {
        return JsonConverter::For<std::shared_ptr<T>>(
            [self = Ref<JsonCreationConverter>(this)](std::shared_ptr<T>& value, const Json& json,
                                                      FieldReader& reader) {
                if (json.IsNull()) return value.reset();
                if (!json.IsObject()) reader.Fail("expected an object");
                std::shared_ptr<T> created = self->Create(typeid(T), json);
                Codec<T*>::Read(created.get(), json, reader);
                value = std::move(created);
            },
            [](std::shared_ptr<T>& value, FieldWriter&) { return ToJson(value); });
    }
};

class DIJsonInstaller : public Component, public IInstaller {
public:
    static void Install(Container& container) { container.Single<JsonSystem, IJsonSystem>(); }
    void InstallBindings(Container& container) override { Install(container); }
};

}  // namespace Norvane::Core
