#pragma once

#include <memory>
#include <string>

#include "platform/core/ordered_map.h"
#include "platform/core/type_id.h"

namespace Norvane::Engine {

class FieldList;

/// Base of the types that list their fields and may stand where a base type is declared.
/// A plain struct needs no base: a `Fields` member is enough.
class Record {
public:
    virtual ~Record() = default;
    /// Lists the data that is loaded, copied and written as JSON. An override calls its base's first.
    virtual void Fields(FieldList& field) {}
};

/// The types that can be created by name. Each module adds its own in a `Register…Types` function.
class TypeRegistry {
public:
    struct Entry {
        std::string name;
        TypeId type;
        std::unique_ptr<Record> (*create)();
        bool isTag;
    };

    /// Components, assets and state actions for content to name, each under its short class name.
    template <std::derived_from<Record>... Types>
    void Add() {
        (AddAs<Types>(ShortTypeName(typeid(Types))), ...);
    }
    /// For the second of two types with one short name: `AddAs<Core::UI::TabButton>("Core.TabButton")`.
    template <std::derived_from<Record> T>
    void AddAs(std::string name) {
        Insert({std::move(name), TypeOf<T>(), &Create<T>, false});
    }
    /// A record that JSON from outside (a save, a server reply) may name in its "$type".
    template <std::derived_from<Record> T>
    void AddTagged(std::string tag = ShortTypeName(typeid(T))) {
        Insert({std::move(tag), TypeOf<T>(), &Create<T>, true});
    }

    const Entry* Find(std::string_view name) const;
    const Entry* Find(const std::type_info& type) const;

    template <class T>
    static std::unique_ptr<Record> Create() {
        return std::make_unique<T>();
    }

private:
    /// Adding a type again does nothing; giving its name to another type throws.
    void Insert(Entry entry);

    OrderedMap<std::string, Entry> _byName;
    std::unordered_map<TypeId, const Entry*> _byType;
};

/// The current runtime's types.
TypeRegistry& GetTypes();

}  // namespace Norvane::Engine
