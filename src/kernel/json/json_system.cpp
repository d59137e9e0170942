#include "kernel/json/json_system.h"

namespace Norvane::Core {

namespace {

void ReadUnixDateTime(DateTime& value, const Json& json, FieldReader& reader) {
    if (!json.IsInteger()) {
        throw std::runtime_error(
            fmt::format("Unexpected token parsing date. Expected Integer, got {}.", EnumName(json.Kind())));
    }
    constexpr std::int64_t kStartOfYear1 = -62'135'596'800, kEndOfYear9999 = 253'402'300'799;
    value = FromUnixSeconds(reader.ReadInteger(json, kStartOfYear1, kEndOfYear9999));
}

Json WriteUnixDateTime(DateTime& value, FieldWriter&) {
    if (value < DateTime()) throw std::out_of_range("Unix epoc starts January 1st, 1970");
    return ToUnixSeconds(value);
}

}  // namespace

std::shared_ptr<Record> IJsonSystem::DeserializeObject(const std::type_info& kind, std::string_view text) const {
    const Json json = Json::Parse(text);
    if (json.IsNull()) return nullptr;
    const TypeRegistry::Entry* entry = GetTypes().Find(kind);
    if (!entry) throw JsonMappingError("cannot create a " + ShortTypeName(kind));
    std::shared_ptr<Record> record = entry->create();
    Populate(json, *record);
    return record;
}

// Vectors and observables need no converter: their codecs write and fill them as the server expects.
JsonSystem::JsonSystem() {
    _dialect.tags = &GetTypes();
    _dialect.converters.push_back(JsonConverter::For<DateTime>(ReadUnixDateTime, WriteUnixDateTime));
}

void JsonSystem::AddConverter(JsonConverter converter) {
    std::erase_if(_dialect.converters, [&](const JsonConverter& old) { return old.type == converter.type; });
    _dialect.converters.push_back(std::move(converter));
}

}  // namespace Norvane::Core
