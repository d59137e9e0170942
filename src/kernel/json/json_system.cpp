/*
 * Builds the JSON dialect and creates records by their runtime type. Each converter pairs a
 * reading function with a writing one, and a null reader leaves reading to the codec. JsonSystem
 * puts them into the dialect that the header's templates hand to FromJson and ToJson, and
 * AddConverter keeps at most one for each type.
 */
#include "kernel/json/json_system.h"

namespace Norvane::Core {

namespace {

bool IsPlainValue(const Json& json) {
    return !json.IsArray() && !json.IsObject();
}

}  // namespace

RulesArrayConverter::RulesArrayConverter()
    : JsonConverter(For<std::vector<Json>>(
          [](std::vector<Json>& value, const Json& json, FieldReader& reader) {
              reader.TakeAppending();
              if (json.IsNull()) return value.clear();
              if (!json.IsArray()) reader.Fail("expected a list");
              // Assigns instead of appending, whatever the dialect says of lists: reading [1, 2]
              // over [3] gives [1, 2].
              value = json.Items();
          },
          [](std::vector<Json>& value, FieldWriter&) {
              for (const Json& element : value) {
                  if (!IsPlainValue(element)) throw JsonError("a rules array holds only plain values");
              }
              return Json(value);
          })) {}

UnixDateTimeConverter::UnixDateTimeConverter()
    : JsonConverter(For<DateTime>(
          [](DateTime& value, const Json& json, FieldReader& reader) {
              if (!json.IsInteger()) {
                  throw std::runtime_error(
                      fmt::format("Unexpected token parsing date. Expected Integer, got {}.", EnumName(json.Kind())));
              }
              // The upper bound is the last second of its year; one more, 253402300800, would
              // begin year 10000.
              constexpr std::int64_t kStartOfYear1 = -62'135'596'800, kEndOfYear9999 = 253'402'300'799;
              value = FromUnixSeconds(reader.ReadInteger(json, kStartOfYear1, kEndOfYear9999));
          },
          [](DateTime& value, FieldWriter&) -> Json {
              if (value < DateTime()) throw std::out_of_range("Unix epoc starts January 1st, 1970");
              return ToUnixSeconds(value);
          })) {}

Vector2Converter::Vector2Converter()
    : JsonConverter(For<Vec2>(
          nullptr, [](Vec2& value, FieldWriter&) { return Json(Json::Object{{"x", value.x}, {"y", value.y}}); })) {}

Vector3Converter::Vector3Converter()
    : JsonConverter(For<Vec3>(nullptr, [](Vec3& value, FieldWriter&) {
          return Json(Json::Object{{"x", value.x}, {"y", value.y}, {"z", value.z}});
      })) {}

IntReactivePropertyConverter::IntReactivePropertyConverter()
    : JsonConverter(For<Observable<int>>(
          [](Observable<int>& value, const Json& json, FieldReader& reader) {
              // Read into a local first, so the observable keeps its old value if reading throws,
              // and its observers see only the finished one.
              int read = 0;
              reader.Read(read, json);
              value.SetValue(read);
          },
          [](Observable<int>& value, FieldWriter&) { return Json(value.Value()); })) {}

StringReactivePropertyConverter::StringReactivePropertyConverter()
    : JsonConverter(For<Observable<std::string>>(
          [](Observable<std::string>& value, const Json& json, FieldReader& reader) {
              std::string read;
              reader.Read(read, json);
              value.SetValue(std::move(read));
          },
          [](Observable<std::string>& value, FieldWriter&) { return Json(value.Value()); })) {}

std::shared_ptr<Record> IJsonSystem::DeserializeObject(const std::type_info& kind, std::string_view text) const {
    const Json json = Json::Parse(text);
    // Comes before the type lookup, so the text "null" gives a null pointer even for an
    // unregistered type.
    if (json.IsNull()) return nullptr;
    const TypeRegistry::Entry* entry = GetTypes().Find(kind);
    if (!entry) throw JsonMappingError("cannot create a " + ShortTypeName(kind));
    std::shared_ptr<Record> record = entry->create();
    // Members that the text leaves out keep what creation gave them.
    Populate(json, *record);
    return record;
}

JsonSystem::JsonSystem() {
    _dialect.tags = &GetTypes();
    // Populating a list that holds 1 and 2 from [3] leaves 1, 2, 3.
    _dialect.appendToLists = true;
    _dialect.converters = {RulesArrayConverter(), UnixDateTimeConverter(),        Vector2Converter(),
                           Vector3Converter(),    IntReactivePropertyConverter(), StringReactivePropertyConverter()};
}

void JsonSystem::AddConverter(JsonConverter converter) {
    // The replacement does not take the old one's place but goes to the end: replacing the Vec2
    // converter among the six leaves five, then six with the new one last.
    std::erase_if(_dialect.converters, [&](const JsonConverter& old) { return old.type == converter.type; });
    _dialect.converters.push_back(std::move(converter));
}

}  // namespace Norvane::Core
