// A type lists its data once, in `Fields`, and that list serves content loading, template copies and JSON.
//
// A field may be: bool, a number, std::string, an enum, Json, Vec2, Vec3, Vec4, Quat (Euler angles), Color, Rect,
// DateTime (Unix seconds), a type with `Fields`, Ref<T>, or std::optional, std::vector, OrderedMap, Observable or
// std::shared_ptr of those; or a plain pointer to a shared model, which is filled in place. Specialise `Codec` for
// more.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/enum_names.h"
#include "platform/core/json.h"
#include "platform/core/math.h"
#include "platform/core/observable.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace Norvane::Engine {

class FieldReader;
class FieldWriter;
class FieldCopier;

/// How a `T` is read, written and copied: `static void Read(T&, const Json&, FieldReader&)`,
/// `static Json Write(T&, FieldWriter&)` and, when assignment will not do, `static void Copy(T&, T&, FieldCopier&)`.
template <class T>
struct Codec;

template <class T>
concept HasFields = requires(T& value, FieldList& list) { value.Fields(list); };

/// Replaces, at run time, how values of one declared type are read or written. Either half may be empty.
struct JsonConverter {
    template <class T>
    static JsonConverter For(std::function<void(T&, const Json&, FieldReader&)> read,
                             std::function<Json(T&, FieldWriter&)> write) {
        JsonConverter converter{TypeOf<T>()};
        if (read) converter.read = [read](void* v, const Json& j, FieldReader& r) { read(*static_cast<T*>(v), j, r); };
        if (write) converter.write = [write](void* v, FieldWriter& w) { return write(*static_cast<T*>(v), w); };
        return converter;
    }

    TypeId type;
    std::function<void(void*, const Json&, FieldReader&)> read;
    std::function<Json(void*, FieldWriter&)> write;
};

/// The settings of one way to read and write JSON.
struct JsonDialect {
    std::vector<JsonConverter> converters;
    /// Where "$type" is looked up. Without it, tags are neither written nor read.
    const TypeRegistry* tags = nullptr;
    bool writeNulls = true;
    /// Reading JSON from outside appends to the lists that a field already holds, rather than replacing them.
    bool appendToLists = false;

    const JsonConverter* ConverterFor(TypeId type) const;
};

/// What only content can express: the names of other objects, assets and colours.
class IContentLinks {
public:
    /// True when the candidate is of the wanted type, and was taken.
    using Taker = std::function<bool(Tracked& candidate)>;

    virtual ~IContentLinks() = default;
    /// Offers the named object and then its components to `take`.
    virtual void Link(const Json& name, const std::type_info& wanted, const Taker& take) = 0;
    /// The shared asset of that name; `create` makes it when its file names no "$type".
    virtual std::shared_ptr<Record> LinkAsset(const std::string& name, std::unique_ptr<Record> (*create)()) = 0;
    virtual std::optional<Color> NamedColor(std::string_view name) = 0;
};

/// Fills values in place from JSON; throws `JsonMappingError`, naming the field, when they do not fit.
/// JSON from outside is read leniently: unknown members are skipped, and numbers and texts convert into each other.
/// Content is read strictly.
class FieldReader {
public:
    explicit FieldReader(const JsonDialect& dialect, IContentLinks* content = nullptr)
        : _dialect(dialect), _content(content) {}

    template <class T>
    void Read(T& value, const Json& json) {
        const JsonConverter* converter = _dialect.ConverterFor(TypeOf<T>());
        if (converter && converter->read) return converter->read(&value, json, *this);
        Codec<T>::Read(value, json, *this);
    }
    void ReadFields(const FieldList& fields, const Json& json, const std::type_info& owner);
    /// The record that the object's leading "$type" names; null without one.
    std::shared_ptr<Record> CreateTagged(const Json& json);
    std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max);
    std::int64_t ReadEnum(const Json& json, const std::vector<EnumEntry>& entries);
    [[noreturn]] void Fail(std::string_view problem) const;

    /// Null unless content is being read.
    IContentLinks* Content() const { return _content; }
    /// True for the list that `FieldList::Appending` declared, or that a field of an appending dialect holds, and for
    /// nothing inside it.
    bool TakeAppending() { return std::exchange(_appending, false); }

private:
    const JsonDialect& _dialect;
    IContentLinks* _content;
    std::vector<std::string_view> _path;
    bool _appending = false;
};

class FieldWriter {
public:
    explicit FieldWriter(const JsonDialect& dialect) : _dialect(dialect) {}

    template <class T>
    Json Write(const T& constValue) {
        T& value = const_cast<T&>(constValue);  // `Fields` serves reading too, so it cannot be const
        const JsonConverter* converter = _dialect.ConverterFor(TypeOf<T>());
        if (converter && converter->write) return converter->write(&value, *this);
        return Codec<T>::Write(value, *this);
    }
    Json WriteFields(const FieldList& fields);
    /// Leads with "$type" when the record is not of the declared type.
    Json WriteRecord(Record& record, const std::type_info& declared);

private:
    const JsonDialect& _dialect;
};

/// Copies the fields of a template's components, turning references into the template into ones into the copy.
class FieldCopier {
public:
    std::unordered_map<const Tracked*, Tracked*> counterparts;

    template <class T>
    void Copy(T& to, T& from) {
        if constexpr (requires { Codec<T>::Copy(to, from, *this); }) {
            Codec<T>::Copy(to, from, *this);
        } else {
            to = from;
        }
    }
    void CopyFields(const FieldList& to, const FieldList& from);
    /// A new record of the same registered type with the same fields; null for an asset, which is shared instead.
    std::shared_ptr<Record> Clone(Record& record);
};

/// The fields of one object, in the order in which they are written.
class FieldList {
public:
    struct Operations {
        TypeId type;
        void (*read)(void*, const Json&, FieldReader&);
        Json (*write)(void*, FieldWriter&);
        void (*copy)(void*, void*, FieldCopier&);
    };
    struct Field {
        std::string_view name;
        void* value;
        const Operations* operations;
        bool appending = false;
        bool replacing = false;
    };

    template <HasFields T>
    static FieldList Of(T& object) {
        FieldList list;
        object.Fields(list);
        return list;
    }

    /// Reading replaces plain values and vectors (but see `JsonDialect::appendToLists`), fills records in place, and
    /// stores a map's newly read values in place of the old ones.
    template <class T>
    void operator()(std::string_view name, T& value) {
        Append({name, &value, &kOperations<T>});
    }
    /// A vector that JSON from outside appends to.
    template <class T>
    void Appending(std::string_view name, T& list) {
        Append({name, &list, &kOperations<T>, true});
    }
    /// A vector that reading always replaces, even where the dialect appends to lists.
    template <class T>
    void Replacing(std::string_view name, T& list) {
        Append({name, &list, &kOperations<T>, false, true});
    }
    /// A member behind a getter and a setter, either of which may be null. The setter gets a newly read `T`.
    template <class T>
    void Property(std::string_view name, std::function<T()> get, std::function<void(T)> set) {
        Accessors accessors;
        if (get) accessors.write = [get](FieldWriter& writer) { return writer.Write(get()); };
        if (set) {
            accessors.read = [set](const Json& json, FieldReader& reader) {
                T value{};
                reader.Read(value, json);
                set(std::move(value));
            };
        }
        if (get && set) {
            accessors.take = [get] { return std::make_shared<T>(get()); };
            accessors.give = [set](void* from, FieldCopier& copier) {
                T value{};
                copier.Copy(value, *static_cast<T*>(from));
                set(std::move(value));
            };
        }
        AppendAccessors(name, std::move(accessors));
    }
    /// A member that reads or writes its JSON by hand. Either half may be null; copies leave it out.
    void Custom(std::string_view name, std::function<void(const Json&, FieldReader&)> read,
                std::function<Json(FieldWriter&)> write);

    const std::vector<Field>& All() const { return _fields; }
    const Field* Find(std::string_view name) const;
    /// The member itself, when there is a plain field of that name and type.
    template <class T>
    T* Find(std::string_view name) const {
        const Field* field = Find(name);
        return field && field->operations->type == TypeOf<T>() ? static_cast<T*>(field->value) : nullptr;
    }

private:
    struct Accessors {
        std::function<void(const Json&, FieldReader&)> read;
        std::function<Json(FieldWriter&)> write;
        std::function<std::shared_ptr<void>()> take;
        std::function<void(void*, FieldCopier&)> give;
    };

    template <class T>
    static inline const Operations kOperations{
        &typeid(T), [](void* v, const Json& json, FieldReader& r) { r.Read(*static_cast<T*>(v), json); },
        [](void* v, FieldWriter& w) { return w.Write(*static_cast<T*>(v)); },
        [](void* to, void* from, FieldCopier& c) { c.Copy(*static_cast<T*>(to), *static_cast<T*>(from)); }};

    void Append(Field field);
    void AppendAccessors(std::string_view name, Accessors accessors);

    std::vector<Field> _fields;
    std::vector<std::shared_ptr<Accessors>> _accessors;
};

/// Fills `value` in place.
template <class T>
void FromJson(T& value, const Json& json, const JsonDialect& dialect = {}) {
    FieldReader(dialect).Read(value, json);
}
template <class T>
Json ToJson(const T& value, const JsonDialect& dialect = {}) {
    return FieldWriter(dialect).Write(value);
}

}  // namespace Norvane::Engine

#include "platform/core/codecs.h"
