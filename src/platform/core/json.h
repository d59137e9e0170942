#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/enum_names.h"

namespace Norvane::Engine {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
/// The text is not well-formed JSON.
class JsonSyntaxError : public JsonError {
public:
    using JsonError::JsonError;
};
/// Well-formed JSON that does not fit its target.
class JsonMappingError : public JsonError {
public:
    using JsonError::JsonError;
};

NAMED_ENUM(JsonKind, Null, Boolean, Integer, Float, String, Array, Object);

/// A JSON value whose objects keep their key order.
class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json();
    Json(std::nullptr_t) : Json() {}
    template <std::same_as<bool> T>
    Json(T value) : Json(Boolean(value)) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value) : Json(Integer(static_cast<std::int64_t>(value))) {}
    Json(double value);
    /// Keeps the shortest text of the float: 0.1, not 0.10000000149.
    Json(float value);
    Json(std::string value);
    Json(std::string_view value) : Json(std::string(value)) {}
    Json(const char* value) : Json(std::string(value)) {}
    Json(Array items);
    /// `Json::Object{{"id", 7}, {"name", "axe"}}`
    Json(Object members);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json) noexcept;
    ~Json();

    /// Throws `JsonSyntaxError`, also for nesting more than 128 deep.
    static Json Parse(std::string_view text);
    /// As `Parse`, for text from outside: nothing, rather than an exception, when it does not read.
    static std::optional<Json> TryParse(std::string_view text);
    /// As `Parse`, allowing comments and trailing commas.
    static Json ParseWithComments(std::string_view text);
    /// Compact, unless an indent is given.
    std::string Dump(int indent = -1) const;

    JsonKind Kind() const { return static_cast<JsonKind>(_value.index()); }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsBool() const { return Kind() == JsonKind::Boolean; }
    bool IsInteger() const { return Kind() == JsonKind::Integer; }
    bool IsNumber() const { return IsInteger() || Kind() == JsonKind::Float; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsObject() const { return Kind() == JsonKind::Object; }
    /// An object whose members are all texts, numbers, booleans or null: what a record of texts reads without fail.
    bool IsFlatObject() const;

    // These throw `JsonMappingError` for a value of another kind.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const Array& Items() const;
    Array& Items();
    const Object& Members() const;
    Object& Members();

    /// Null when this is no object or has no such member.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    /// The member, or the null value.
    const Json& operator[](std::string_view key) const;
    /// Adds or replaces a member, which keeps its place. A null value becomes an object first.
    Json& Set(std::string_view key, Json value);
    bool Remove(std::string_view key);
    /// A null value becomes an array first.
    void Append(Json item);

    /// Numbers are equal by value; the order of members counts.
    bool operator==(const Json& other) const;

private:
    static Json Boolean(bool value);
    static Json Integer(std::int64_t value);

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> _value;
};

}  // namespace Norvane::Engine
