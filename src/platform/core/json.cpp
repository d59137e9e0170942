/*
 * Holds a JSON value as a variant and moves it to and from text through nlohmann. Parsing feeds
 * Builder one event at a time, and Builder hangs each value in its own tree, so object members
 * keep the order of the text; Dump copies the tree into an ordered_json to print it. Reading a
 * value as the wrong kind throws JsonMappingError, while text that does not parse throws
 * JsonSyntaxError or, in TryParse, gives nullopt.
 */
#include "platform/core/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Norvane::Engine {
namespace {

// Bounds the depth of parsed trees, since Convert calls itself once per level.
constexpr std::size_t kDeepestNesting = 128;

class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(std::int64_t value) override { return Put(value); }
    bool number_unsigned(std::uint64_t value) override {
        // Integers are kept as int64, so a larger one becomes a double and may lose its last
        // digits: 2^63 + 1 turns into 2^63.
        return value <= INT64_MAX ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool key(std::string& name) override {
        // The value arrives in a later event, and Place uses the key before a nested object can
        // overwrite it.
        _key = std::move(name);
        return true;
    }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // Only where and what: the quoted text that follows may be a secret.
        std::string_view message = error.what();
        message.remove_prefix(message.find("] ") + 2);
        problem = message.substr(0, message.find("; last read"));
        return false;
    }

    /// Why the text did not read; empty while it reads.
    std::string problem;

private:
    Json& Place(Json value) {
        if (_open.empty()) return root = std::move(value);
        Json& parent = *_open.back();
        if (parent.IsArray()) return parent.Items().emplace_back(std::move(value));
        // A repeated key replaces the earlier value, so {"a": 1, "a": 2} leaves a single member
        // with 2.
        return parent.Set(_key, std::move(value));
    }
    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        if (_open.size() == kDeepestNesting) {
            problem = "the text is nested too deeply";
            return false;
        }
        // The pointer into the parent stays valid because the parent gets no further member until
        // this container closes.
        _open.push_back(&Place(std::move(container)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    std::vector<Json*> _open;
    std::string _key;
};

/// Blanks the commas that only a closing bracket follows, so that error positions stay true.
std::string WithoutTrailingCommas(std::string_view source) {
    constexpr std::size_t kNone = std::string::npos;
    std::string text(source);
    std::size_t comma = kNone;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = source.substr(at);
        if (rest.starts_with("//") || rest.starts_with("/*")) {
            // The search for the end of a block comment starts past its opening, so the opening's
            // star cannot also close it. A comment leaves the remembered comma alone and may stand
            // between it and the bracket.
            const std::size_t end = rest[1] == '/' ? rest.find('\n') : rest.find("*/", 2);
            if (end == kNone) break;
            at += end + (rest[1] == '*');
        } else if (!std::isspace(static_cast<unsigned char>(rest[0]))) {
            if ((rest[0] == ']' || rest[0] == '}') && comma != kNone) text[comma] = ' ';
            comma = rest[0] == ',' ? at : kNone;
            if (rest[0] != '"') continue;
            // Skips the string and the character after each backslash, so quotes, commas and
            // brackets inside it do not count.
            for (++at; at < text.size() && text[at] != '"'; ++at) at += text[at] == '\\';
        }
    }
    return text;
}

nlohmann::ordered_json Convert(const Json& json) {
    switch (json.Kind()) {
        case JsonKind::Null: return nullptr;
        case JsonKind::Boolean: return json.AsBool();
        case JsonKind::Integer: return json.AsInteger();
        case JsonKind::Float: return json.AsNumber();
        case JsonKind::String: return json.AsString();
        case JsonKind::Array: {
            auto array = nlohmann::ordered_json::array();
            for (const Json& item : json.Items()) array.push_back(Convert(item));
            return array;
        }
        case JsonKind::Object: break;
    }
    nlohmann::ordered_json::object_t object;
    object.reserve(json.Members().size());
    // Appends without looking for an equal key, so a key placed twice straight into Members() is
    // printed twice.
    for (const auto& [key, member] : json.Members()) object.emplace_back(key, Convert(member));
    return object;
}

template <class T, class Variant>
auto& Expect(Variant& value, std::string_view wanted) {
    if (auto* held = std::get_if<T>(&value)) return *held;
    // The cast needs JsonKind to list its kinds in the order of the variant's alternatives.
    throw JsonMappingError(
        fmt::format("expected {}, found {}", wanted, EnumName(static_cast<JsonKind>(value.index()))));
}

// Goes through the shortest text that gives the float back, so 0.1f becomes 0.1 and not
// 0.10000000149011612.
double Widen(float value) {
    char text[32];
    double wide = value;
    if (std::isfinite(value)) std::from_chars(text, std::to_chars(text, std::end(text), value).ptr, wide);
    return wide;
}

}  // namespace

Json::Json() = default;
Json::Json(double value) : _value(value) {}
Json::Json(float value) : _value(Widen(value)) {}
Json::Json(std::string value) : _value(std::move(value)) {}
Json::Json(Array items) : _value(std::move(items)) {}
Json::Json(Object members) : _value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Taking the value by copy or move first lets a Json be assigned from one of its own descendants.
Json& Json::operator=(Json other) noexcept {
    _value = std::move(other._value);
    return *this;
}

Json Json::Boolean(bool value) {
    Json json;
    json._value = value;
    return json;
}

Json Json::Integer(std::int64_t value) {
    Json json;
    json._value = value;
    return json;
}

Json Json::Parse(std::string_view text) {
    Builder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) throw JsonSyntaxError(builder.problem);
    return std::move(builder.root);
}

std::optional<Json> Json::TryParse(std::string_view text) {
    Builder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder.root);
}

Json Json::ParseWithComments(std::string_view text) {
    Builder builder;
    const std::string cleaned = WithoutTrailingCommas(text);
    // The two flags refuse text after the document and skip comments; trailing commas have been
    // blanked before.
    if (!nlohmann::json::sax_parse(std::string_view(cleaned), &builder, nlohmann::json::input_format_t::json, true,
                                   true)) {
        throw JsonSyntaxError(builder.problem);
    }
    return std::move(builder.root);
}

// Bytes that are not valid UTF-8 come out as U+FFFD instead of throwing. A negative indent prints
// a single line.
std::string Json::Dump(int indent) const {
    return Convert(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Json::AsBool() const {
    return Expect<bool>(_value, "true or false");
}

std::int64_t Json::AsInteger() const {
    return Expect<std::int64_t>(_value, "an integer");
}

double Json::AsNumber() const {
    return IsInteger() ? static_cast<double>(AsInteger()) : Expect<double>(_value, "a number");
}

const std::string& Json::AsString() const {
    return Expect<std::string>(_value, "a text");
}

const Json::Array& Json::Items() const {
    return Expect<Array>(_value, "a list");
}

Json::Array& Json::Items() {
    return Expect<Array>(_value, "a list");
}

const Json::Object& Json::Members() const {
    return Expect<Object>(_value, "an object");
}

Json::Object& Json::Members() {
    return Expect<Object>(_value, "an object");
}

const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [name, member] : Members()) {
        if (name == key) return &member;
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

// A missing key or a value that is no object gives a shared null, so lookups chain: json["a"]["b"]
// is null when "a" is absent.
const Json& Json::operator[](std::string_view key) const {
    static const Json kNull;
    const Json* member = Find(key);
    return member ? *member : kNull;
}

// A null becomes an object first and other kinds throw. An existing key keeps its position, and
// the returned reference lasts until members are added or removed.
Json& Json::Set(std::string_view key, Json value) {
    if (IsNull()) _value = Object();
    if (Json* member = Find(key)) return *member = std::move(value);
    return Members().emplace_back(key, std::move(value)).second;
}

bool Json::Remove(std::string_view key) {
    return IsObject() && std::erase_if(Members(), [key](const Member& member) { return member.first == key; }) > 0;
}

void Json::Append(Json item) {
    if (IsNull()) _value = Array();
    Items().push_back(std::move(item));
}

bool Json::IsFlatObject() const {
    return IsObject() && std::ranges::none_of(Members(), [](const Member& member) {
               return member.second.IsArray() || member.second.IsObject();
           });
}

bool Json::operator==(const Json& other) const {
    // 1 equals 1.0, while two integers compare exactly through the variant. Objects are equal only
    // with their members in the same order.
    if (IsNumber() && other.IsNumber() && Kind() != other.Kind()) return AsNumber() == other.AsNumber();
    return _value == other._value;
}

}  // namespace Norvane::Engine
