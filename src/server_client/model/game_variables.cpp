/*
 * Reads server variables, which arrive as text, as typed values. Each getter first has `HasType`
 * compare the declared type, and numbers and dates then go through `ParsedOr`, which puts the
 * caller's default in place of unreadable text. Values are parsed anew on each read. An image is
 * different: its sprite has to be set beforehand with `SetFinalImage`.
 */
#include "server_client/model/game_variables.h"

#include "platform/text/format.h"

namespace Norvane::Core {
namespace {

std::optional<DateTime> TryParseDateTime(std::string_view text) {
    const auto fits = [](char c, char shape) { return shape == '0' ? c >= '0' && c <= '9' : c == shape; };
    // A 0 in the pattern stands for any digit, and other characters must match exactly. The
    // lengths must match too, so "2024-3-1 09:30" fails, and the fixed offsets below are sure to
    // hit digits.
    if (!std::ranges::equal(text, std::string_view("0000-00-00 00:00"), fits)) return std::nullopt;

    const auto number = [text](std::size_t at, std::size_t digits) { return ParseInt(text.substr(at, digits)); };
    const int year = number(0, 4), hour = number(11, 2), minute = number(14, 2);
    const auto date = std::chrono::year(year) / number(5, 2) / number(8, 2);
    // Year 0 needs its own test because chrono accepts it; `ok` refuses days such as 2023-02-29.
    if (year == 0 || !date.ok() || hour > 12 || minute > 59) return std::nullopt;
    // The remainder turns 12 into 0, so "12:30" and "00:30" both give 00:30.
    return std::chrono::sys_days(date) + std::chrono::hours(hour % 12) + std::chrono::minutes(minute);
}

}  // namespace

void GameVariableModel::Fields(FieldList& field) {
    field("name", Name);
    field("type", Type);
    field("value", Value);
}

bool GameVariableModel::HasType(std::string_view type, std::string_view readAs) const {
    if (Type == type) return true;
    Log::Error("Trying to read {} as an {} variable, it's of type {}. Returning default value", Name, readAs, Type);
    return false;
}

template <class T>
T GameVariableModel::ParsedOr(std::optional<T> parsed, T defaultValue) const {
    if (!parsed) Log::Error("Unable to parse server value for {}, returning provided default value.", Name);
    return parsed.value_or(defaultValue);
}

std::int64_t GameVariableModel::GetAsLong(std::int64_t defaultValue) const {
    return HasType(GameVariableType::TYPE_LONG, "int") ? ParsedOr(TryParseLong(Value), defaultValue) : defaultValue;
}

std::string GameVariableModel::GetAsString(std::string defaultValue) const {
    return HasType(GameVariableType::TYPE_STRING, "string") ? Value : defaultValue;
}

DateTime GameVariableModel::GetAsDateTime(DateTime defaultValue) const {
    if (!HasType(GameVariableType::TYPE_DATETIME, "DateTime")) return defaultValue;
    return ParsedOr(TryParseDateTime(Value), defaultValue);
}

double GameVariableModel::GetAsDouble(double defaultValue) const {
    if (!HasType(GameVariableType::TYPE_FLOAT, "double")) return defaultValue;
    // The invariant culture keeps the decimal point a point, whatever the device's language.
    return ParsedOr(TryParseDouble(Value, InvariantCulture()), defaultValue);
}

std::shared_ptr<Sprite> GameVariableModel::GetAsSprite(std::shared_ptr<Sprite> defaultValue) const {
    if (!HasType(GameVariableType::TYPE_IMAGE, "sprite")) return defaultValue;
    // Also reached when the sprite is read before its download has ended.
    if (!_finalImage) Log::Error("Unable to download image for {}, returning provided default value.", Name);
    return _finalImage ? _finalImage : defaultValue;
}

}  // namespace Norvane::Core
