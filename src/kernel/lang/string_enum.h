#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// Base of the enumerations that static data names by text; declare one with `STRING_ENUM`. Members are small values.
class EnumBaseType {
public:
    /// The members of one enumeration, numbered on from those of the enumerations set up before it.
    struct Members {
        Members(std::string_view declaration, const std::type_info& type, int defaultIndex);
        /// Ignores case and surrounding blanks. Logs an error and gives the default for a text that names no member.
        int IndexOf(std::string_view text) const;

        std::vector<std::string> names;
        std::string typeName;
        int firstValue;
        int defaultIndex;
    };

    template <class E>
    static E Parse(std::string_view name) {
        return E(static_cast<typename E::Member>(E::AllMembers().IndexOf(name)));
    }
    template <class E>
    static std::vector<E> Parse(const std::vector<std::string>& names) {
        std::vector<E> members;
        for (const std::string& name : names) members.push_back(Parse<E>(std::string_view(name)));
        return members;
    }

    /// In capitals.
    const std::string& Name() const { return _members->names[_index]; }
    const std::string& ToString() const { return Name(); }
    /// Unique among all enumerations, but not the same in every run: never store it.
    int Value() const { return _members->firstValue + _index; }
    bool Equals(const EnumBaseType& other) const { return Value() == other.Value(); }
    /// Orders the member declared last first, and a present member before an absent one.
    int CompareTo(const EnumBaseType* other) const { return other ? other->Value() - Value() : -1; }

protected:
    EnumBaseType(const Members& members, int index) : _members(&members), _index(index) {}

private:
    const Members* _members;
    int _index;
};

/// `STRING_ENUM(ItemCategory, NONE, NONE, WEAPON, ARMOR);` names the default member and then all the members.
/// `ItemCategory::WEAPON` converts to an `ItemCategory`, which a field list reads and writes by name.
#define STRING_ENUM(Type, Default, ...)                                        \
    class Type : public ::Norvane::Core::EnumBaseType {                        \
    public:                                                                    \
        enum Member { __VA_ARGS__ };                                           \
        Type(Member member = Default) : EnumBaseType(AllMembers(), member) {}  \
        static Type GetDefaultValue() {                                        \
            return Default;                                                    \
        }                                                                      \
        static const Members& AllMembers() {                                   \
            static const Members members(#__VA_ARGS__, typeid(Type), Default); \
            return members;                                                    \
        }                                                                      \
        bool operator==(const Type& other) const {                             \
            return Equals(other);                                              \
        }                                                                      \
    }

}  // namespace Norvane::Core

template <std::derived_from<Norvane::Core::EnumBaseType> E>
struct Norvane::Engine::Codec<E> {
    static void Read(E& value, const Json& json, FieldReader& reader) {
        std::string name;
        reader.Read(name, json);
        value = Core::EnumBaseType::Parse<E>(std::string_view(name));
    }
    static Json Write(E& value, FieldWriter&) { return value.Name(); }
};

template <std::derived_from<Norvane::Core::EnumBaseType> E>
struct std::hash<E> {
    std::size_t operator()(const E& member) const { return static_cast<std::size_t>(member.Value()); }
};
