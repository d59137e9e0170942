/*
 * Moves values between C++ objects and JSON by walking the field lists that types declare. Reading
 * goes from FieldReader::ReadFields through a field's operations to a converter or a Codec, which
 * may come back to ReadFields for a nested object; writing and copying take a similar route
 * through FieldWriter and FieldCopier. The reader keeps the path of open fields, so a failure deep
 * inside can name its place. It is strict when it has content links; without them, texts and
 * numbers convert into each other and unknown members are skipped.
 */
#include "platform/core/fields.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/scene/content.h"

namespace Norvane::Engine {
namespace {

constexpr std::string_view kTagKey = "$type";

/// A mapping error that names its field already.
class PlacedError : public JsonMappingError {
public:
    using JsonMappingError::JsonMappingError;
};

// Takes the entire text or nothing: "12" gives 12, while "12px", " 12" and an empty text give
// nullopt.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

[[noreturn]] void FailExpecting(const FieldReader& reader, std::string_view wanted, const Json& found) {
    reader.Fail(fmt::format("expected {}, found {}", wanted, EnumName(found.Kind())));
}

double ReadNumber(const Json& json, const FieldReader& reader) {
    if (json.IsNumber()) return json.AsNumber();
    if (json.IsString() && !reader.Content()) {
        // Accepts the "NaN" and "Infinity" texts that WriteNumber produces, since from_chars reads
        // those words in any case.
        if (const auto number = ParseWhole<double>(json.AsString())) return *number;
    }
    FailExpecting(reader, "a number", json);
}

/// JSON has no such numbers, and null would make the whole document unreadable.
template <class Number>
Json WriteNumber(Number value) {
    if (std::isfinite(value)) return value;
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}

constexpr std::string_view kAxes[] = {"x", "y", "z", "w"};

// Fills an object's named axes and leaves the absent ones as they were. A list must give one
// number per component, and in content a single 2 gives a Vec3 of (2, 2, 2).
template <class Vector>
void ReadVector(Vector& vector, const Json& json, FieldReader& reader) {
    if (json.IsObject()) {
        FieldList fields;
        for (int i = 0; i < Vector::length(); ++i) fields(kAxes[i], vector[i]);
        reader.ReadFields(fields, json, typeid(Vector));
    } else if (json.IsNumber() && reader.Content()) {
        vector = Vector(static_cast<float>(json.AsNumber()));
    } else if (json.IsArray() && std::ssize(json.Items()) == Vector::length()) {
        for (int i = 0; i < Vector::length(); ++i) reader.Read(vector[i], json.Items()[i]);
    } else {
        reader.Fail(fmt::format("expected {} numbers", Vector::length()));
    }
}

template <class Vector>
Json WriteVector(const Vector& vector) {
    Json json;
    for (int i = 0; i < Vector::length(); ++i) json.Set(kAxes[i], WriteNumber(vector[i]));
    return json;
}

}  // namespace

const JsonConverter* JsonDialect::ConverterFor(TypeId type) const {
    for (const JsonConverter& converter : converters) {
        if (converter.type == type) return &converter;
    }
    return nullptr;
}

void FieldReader::ReadFields(const FieldList& fields, const Json& json, const std::type_info& owner) {
    if (!json.IsObject()) FailExpecting(*this, "an object", json);
    for (const auto& [name, member] : json.Members()) {
        const FieldList::Field* field = fields.Find(name);
        if (!field) {
            if (_content && name != kTagKey) Fail(fmt::format("{} has no field \"{}\"", ShortTypeName(owner), name));
            continue;
        }
        // The name stays on the path until the value is read, so nested fields report themselves
        // as "outer.inner".
        _path.push_back(field->name);
        _appending = (field->appending || (_dialect.appendToLists && !field->replacing)) && !_content;
        try {
            field->operations->read(field->value, member, *this);
        } catch (const PlacedError&) {
            // The message already holds the full path from the innermost field, and another Fail
            // would prefix it again.
            throw;
        } catch (const JsonMappingError& error) {
            // Errors thrown by Json accessors carry no path, so Fail adds the one that is still in
            // place.
            Fail(error.what());
        }
        // A value that never called TakeAppending must not leave the flag set for a later read.
        _appending = false;
        _path.pop_back();
    }
}

std::shared_ptr<Record> FieldReader::CreateTagged(const Json& json) {
    const Json* tag = json.Find(kTagKey);
    // Content may put the tag anywhere, but other JSON must put it first; a later "$type" there
    // counts as no tag. Find has returned a member, so front() has something to return.
    if (!_dialect.tags || !tag || (!_content && tag != &json.Members().front().second)) return nullptr;
    if (!tag->IsString()) FailExpecting(*this, "a type name", *tag);
    const TypeRegistry::Entry* entry = _dialect.tags->Find(tag->AsString());
    if (!entry || (!_content && !entry->isTag)) Fail(fmt::format("there is no type \"{}\"", tag->AsString()));
    return entry->create();
}

std::int64_t FieldReader::ReadInteger(const Json& json, std::int64_t min, std::int64_t max) {
    std::optional<std::int64_t> value;
    if (json.IsInteger()) {
        value = json.AsInteger();
    } else if (json.IsNumber()) {
        const double number = json.AsNumber();
        // 3.0 passes as 3 and 3.5 does not. The bound comes before the cast because converting a
        // double of 2^63 or more to int64 is undefined.
        if (number == std::trunc(number) && std::abs(number) < 0x1p63) value = static_cast<std::int64_t>(number);
    } else if (json.IsString() && !_content) {
        value = ParseWhole<std::int64_t>(json.AsString());
    }
    if (!value) FailExpecting(*this, "an integer", json);
    if (*value < min || *value > max) Fail(fmt::format("{} is out of range", *value));
    return *value;
}

std::int64_t FieldReader::ReadEnum(const Json& json, const std::vector<EnumEntry>& entries) {
    // A number need not match an enumerator, only fit 32 bits. The text "2" also goes to
    // ReadInteger, which takes it outside content and refuses it in content.
    if (!json.IsString() || ParseWhole<int>(json.AsString())) return ReadInteger(json, INT32_MIN, INT32_MAX);
    std::vector<std::string_view> names;
    for (const EnumEntry& entry : entries) {
        if (entry.name == json.AsString()) return entry.value;
        names.push_back(entry.name);
    }
    Fail(fmt::format("\"{}\" is not one of {}", json.AsString(), fmt::join(names, ", ")));
}

void FieldReader::Fail(std::string_view problem) const {
    if (_path.empty()) throw JsonMappingError(std::string(problem));
    throw PlacedError(fmt::format("field \"{}\": {}", fmt::join(_path, "."), problem));
}

Json FieldWriter::WriteFields(const FieldList& fields) {
    Json::Object members;
    for (const FieldList::Field& field : fields.All()) {
        if (!field.operations->write) continue;
        Json value = field.operations->write(field.value, *this);
        if (_dialect.writeNulls || !value.IsNull()) members.emplace_back(field.name, std::move(value));
    }
    return members;
}

Json FieldWriter::WriteRecord(Record& record, const std::type_info& declared) {
    Json json = WriteFields(FieldList::Of(record));
    if (!_dialect.tags || typeid(record) == declared) return json;
    const TypeRegistry::Entry* entry = _dialect.tags->Find(typeid(record));
    if (!entry || !entry->isTag) throw JsonMappingError(ShortTypeName(typeid(record)) + " has no type tag");
    // CreateTagged accepts the tag of JSON from outside only as the first member.
    json.Members().emplace(json.Members().begin(), kTagKey, entry->name);
    return json;
}

// Pairs the fields by position, so both lists must come from the same type and declare their
// fields in the same order. A shorter target makes at() throw.
void FieldCopier::CopyFields(const FieldList& to, const FieldList& from) {
    for (std::size_t i = 0; i < from.All().size(); ++i) {
        from.All()[i].operations->copy(to.All().at(i).value, from.All()[i].value, *this);
    }
}

std::shared_ptr<Record> FieldCopier::Clone(Record& record) {
    const TypeRegistry::Entry* entry = GetTypes().Find(typeid(record));
    const auto* asset = dynamic_cast<Asset*>(&record);
    // Null tells the caller that no copy was made: the type is unregistered, or the record is an
    // asset with a name.
    if (!entry || (asset && !asset->AssetName().empty())) return nullptr;
    std::shared_ptr<Record> clone = entry->create();
    CopyFields(FieldList::Of(*clone), FieldList::Of(record));
    return clone;
}

void FieldList::Custom(std::string_view name, std::function<void(const Json&, FieldReader&)> read,
                       std::function<Json(FieldWriter&)> write) {
    AppendAccessors(name, {std::move(read), std::move(write)});
}

// Gives the first field of that name. The pointer lasts only until the list gets another field,
// which may move its storage.
const FieldList::Field* FieldList::Find(std::string_view name) const {
    const auto found = std::ranges::find(_fields, name, &Field::name);
    return found == _fields.end() ? nullptr : &*found;
}

void FieldList::Append(Field field) {
    if (_fields.empty()) _fields.reserve(16);
    _fields.push_back(field);
}

void FieldList::AppendAccessors(std::string_view name, Accessors accessors) {
    constexpr auto read = [](void* value, const Json& json, FieldReader& reader) {
        // A field without a setter is still known by name, so its JSON member is skipped without
        // an error even in content.
        if (const auto& self = *static_cast<Accessors*>(value); self.read) self.read(json, reader);
    };
    constexpr auto write = [](void* value, FieldWriter& writer) {
        return static_cast<Accessors*>(value)->write(writer);
    };
    constexpr auto copy = [](void* to, void* from, FieldCopier& copier) {
        const auto& source = *static_cast<Accessors*>(from);
        // Both accessor sets belong to the same property of two objects: the source's getter makes
        // a temporary, which lives until the target's setter has returned. Custom fields have no
        // take and are not copied.
        if (source.take) static_cast<Accessors*>(to)->give(source.take().get(), copier);
    };
    static const Operations kWritten{TypeOf<Accessors>(), read, write, copy};
    static const Operations kNotWritten{TypeOf<Accessors>(), read, nullptr, copy};

    // The field points at the accessors, so they live behind a shared pointer: their address holds
    // when the vector grows or the list is copied.
    const auto& kept = _accessors.emplace_back(std::make_shared<Accessors>(std::move(accessors)));
    Append({name, kept.get(), kept->write ? &kWritten : &kNotWritten});
}

void Codec<bool>::Read(bool& value, const Json& json, FieldReader& reader) {
    if (json.IsBool()) {
        value = json.AsBool();
    } else if (!reader.Content() && json.IsNumber()) {
        value = json.AsNumber() != 0;
    } else if (!reader.Content() && (json == "true" || json == "True" || json == "false" || json == "False")) {
        value = json == "true" || json == "True";
    } else {
        FailExpecting(reader, "true or false", json);
    }
}
Json Codec<bool>::Write(bool& value, FieldWriter&) {
    return value;
}

void Codec<float>::Read(float& value, const Json& json, FieldReader& reader) {
    value = static_cast<float>(ReadNumber(json, reader));
}
Json Codec<float>::Write(float& value, FieldWriter&) {
    return WriteNumber(value);
}

void Codec<double>::Read(double& value, const Json& json, FieldReader& reader) {
    value = ReadNumber(json, reader);
}
Json Codec<double>::Write(double& value, FieldWriter&) {
    return WriteNumber(value);
}

// Null empties the text, in content too; a number or boolean from outside becomes its JSON
// spelling, so 5 gives "5".
void Codec<std::string>::Read(std::string& value, const Json& json, FieldReader& reader) {
    if (json.IsString()) {
        value = json.AsString();
    } else if (json.IsNull()) {
        value.clear();
    } else if (!reader.Content() && (json.IsNumber() || json.IsBool())) {
        value = json.Dump();
    } else {
        FailExpecting(reader, "a text", json);
    }
}
Json Codec<std::string>::Write(std::string& value, FieldWriter&) {
    return value;
}

void Codec<Json>::Read(Json& value, const Json& json, FieldReader&) {
    value = json;
}
Json Codec<Json>::Write(Json& value, FieldWriter&) {
    return value;
}

void Codec<Vec2>::Read(Vec2& value, const Json& json, FieldReader& reader) {
    ReadVector(value, json, reader);
}
Json Codec<Vec2>::Write(Vec2& value, FieldWriter&) {
    return WriteVector(value);
}

void Codec<Vec3>::Read(Vec3& value, const Json& json, FieldReader& reader) {
    ReadVector(value, json, reader);
}
Json Codec<Vec3>::Write(Vec3& value, FieldWriter&) {
    return WriteVector(value);
}

void Codec<Vec4>::Read(Vec4& value, const Json& json, FieldReader& reader) {
    ReadVector(value, json, reader);
}
Json Codec<Vec4>::Write(Vec4& value, FieldWriter&) {
    return WriteVector(value);
}

void Codec<Quat>::Read(Quat& value, const Json& json, FieldReader& reader) {
    // Angles that an object leaves out are 0 rather than the current ones, because the reading
    // starts from a fresh vector.
    Vec3 angles{0};
    // One number sets the y angle alone. This comes before ReadVector, which in content would
    // spread it over all three axes.
    if (json.IsNumber()) {
        reader.Read(angles.y, json);
    } else {
        ReadVector(angles, json, reader);
    }
    value = FromEuler(angles);
}
Json Codec<Quat>::Write(Quat& value, FieldWriter&) {
    return WriteVector(ToEuler(value));
}

void Codec<Color>::Read(Color& value, const Json& json, FieldReader& reader) {
    if (!json.IsString()) FailExpecting(reader, "a colour", json);
    const std::string_view text = json.AsString();
    const std::string_view name = text.substr(0, text.find('/'));
    std::optional<Color> color = Color::Parse(name);
    if (!color && reader.Content()) color = reader.Content()->NamedColor(name);
    // The part after the slash scales the colour's own alpha: 0.5 on a colour with alpha 0.5 gives
    // 0.25. Without a slash the factor is 1, and an empty or partly numeric one fails.
    const auto alpha = name == text ? 1.0f : ParseWhole<float>(text.substr(name.size() + 1));
    if (!color || !alpha) reader.Fail(fmt::format("\"{}\" is not a colour", text));
    value = color->WithAlpha(color->a * *alpha);
}
Json Codec<Color>::Write(Color& value, FieldWriter&) {
    return "#" + value.Hex();
}

void Codec<Rect>::Read(Rect& value, const Json& json, FieldReader& reader) {
    Vec4 sides{0};
    ReadVector(sides, json, reader);
    value = {{sides.x, sides.y}, {sides.z, sides.w}};
}
Json Codec<Rect>::Write(Rect& value, FieldWriter&) {
    return Json::Array{value.min.x, value.min.y, value.max.x, value.max.y};
}

void Codec<DateTime>::Read(DateTime& value, const Json& json, FieldReader& reader) {
    // The limits leave room to multiply the seconds by 1000 within 64 bits: INT64_MAX / 1000 is
    // 9223372036854775, and 1000 times that still fits.
    value = FromUnixSeconds(reader.ReadInteger(json, INT64_MIN / 1000, INT64_MAX / 1000));
}
Json Codec<DateTime>::Write(DateTime& value, FieldWriter&) {
    return ToUnixSeconds(value);
}

}  // namespace Norvane::Engine
