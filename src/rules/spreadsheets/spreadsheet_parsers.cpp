/*
 * Fetches published sheets over HTTP and turns their rows into JSON. Fetch gets the feed text,
 * RowsOf makes rows of cell texts from it, and the two parsers shape those rows: one expects fixed
 * columns, the other takes the type of a cell from its column's prefix. In the second a cell can
 * name another sheet, so reading recurses from Read through AddRow and Convert back to Read, with
 * a list of open sheets to stop loops. A sheet that cannot be fetched or parsed ends the whole
 * call with an exception that names it.
 */
#include "rules/spreadsheets/spreadsheet_parsers.h"

#include <ctime>

#include "platform/io/http.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace Norvane::Core {
namespace {

/// Cell texts by column name, in the order of the feed.
using Row = OrderedMap<std::string, std::string>;

// Equality compares id and number, which is how SheetReader recognises a sheet that is still being
// read.
struct Sheet {
    bool operator==(const Sheet&) const = default;
    [[noreturn]] void Fail(std::string_view problem) const {
        throw SpreadsheetError(fmt::format("Sheet {} of spreadsheet \"{}\": {}", number, spreadsheetId, problem));
    }

    std::string spreadsheetId;
    int number;
};

std::string Fetch(const SpreadsheetService& service, const Sheet& sheet) {
    // Escaping leaves dots alone, and these two would move along the path.
    const std::string& id = sheet.spreadsheetId;
    if (id.empty() || id == "." || id == "..") sheet.Fail("that is no spreadsheet id");
    std::string_view base = service.baseAddress;
    if (base.ends_with('/')) base.remove_suffix(1);
    const HttpResponse reply = GetModule<HttpClient>().GetBlocking(
        fmt::format("{}/feeds/list/{}/{}/public/values?alt=json", base, UrlEncode(id), sheet.number), service.timeOut);
    if (reply.IsError()) sheet.Fail(reply.error);
    // The feed's names "gsx$qty" and "$t" become "gsx_qty" and "_t", the spellings that RowsOf
    // looks for.
    return ReplaceAll(reply.body, "$", "_");
}

// The try block spans the whole body, so a JsonError from any conversion comes out as a
// SpreadsheetError with the sheet's number and id.
std::vector<Row> RowsOf(const Sheet& sheet, std::string_view feedText) try {
    const std::optional<Json> reply = Json::TryParse(feedText);
    if (!reply) sheet.Fail("the reply is not well-formed JSON");
    const Json& document = *reply;
    if (!document["feed"].IsObject()) sheet.Fail("the reply holds no feed");
    std::vector<Json> entries;
    FromJson(entries, document["feed"]["entry"]);
    std::vector<Row> rows;
    for (const Json& entry : entries) {
        Row& row = rows.emplace_back();
        for (const auto& [name, cell] : entry.Members()) {
            // "gsx_int-hp" is stored as "int-hp". Members without "gsx" are the feed's own data
            // and are skipped.
            if (Contains(name, "gsx")) FromJson(row[ReplaceAll(name, "gsx_", "")], cell["_t"]);
        }
    }
    return rows;
} catch (const JsonError& error) {
    sheet.Fail(error.what());
}

template <class Convert>
Json ListOf(std::string_view text, Convert convert, char separator = ',') {
    Json list = Json::Array();
    for (const std::string& part : Split(text, separator)) list.Append(convert(part));
    return list;
}

int IntegerOrZero(std::string_view text) {
    return TryParseInt(text).value_or(0);
}

Json Number(std::string_view text) {
    // "1,5" may be a decimal comma, and must not pass for fifteen.
    const std::optional<double> number = Contains(text, ",") ? std::nullopt : TryParseDouble(text, InvariantCulture());
    // JSON can hold neither infinity nor NaN, so a number that is not finite gives null as well.
    return number && std::isfinite(*number) ? Json(*number) : Json();
}

// A part that is no number becomes null and keeps its place: "1,x,3" gives [1, null, 3].
Json Numbers(std::string_view text) {
    return ListOf(text, Number);
}

// Line breaks in the cell become spaces first, so that afterwards "\n" can only mean a new row.
// "[1,2],[3,4]" turns into "[1,2\n3,4]", loses its outer brackets, and gives [[1, 2], [3, 4]].
Json Matrix(std::string_view text) {
    const std::string lines = ReplaceAll(ReplaceAll(text, "\n", " "), "],[", "\n");
    return ListOf(ReplaceAll(ReplaceAll(lines, "[", ""), "]", ""), Numbers, '\n');
}

bool IsYes(std::string_view text) {
    const std::string lower = ToLower(text);
    return lower == "true" || lower == "verdadero" || lower == "si" || lower == "sí";
}

/// From "dd/mm/yyyy hh:mm:ss" in the machine's time zone, as that stood on the date.
Json UnixTime(std::string_view text) {
    const auto field = [text](std::size_t start, std::size_t length, int highest) {
        // A part that is cut off, is no number or exceeds its limit gives -1, and one negative
        // part refuses the whole text. A date without a time is refused this way.
        const int value = start + length <= text.size() ? TryParseInt(text.substr(start, length)).value_or(-1) : -1;
        return value <= highest ? value : -1;
    };
    const int day = field(0, 2, 31), month = field(3, 2, 12), year = field(6, 4, 9999);
    const int hour = field(11, 2, 23), minute = field(14, 2, 59), second = field(17, 2, 59);
    // The calendar check is needed because mktime would carry 31/02 over into March instead of
    // failing.
    if (std::min({day, month, year, hour, minute, second}) < 0 || !(std::chrono::year(year) / month / day).ok())
        return {};
    // A tm counts months from 0 and years from 1900, so 05/03/2024 has month 2 and year 124. The
    // -1 below lets mktime work out whether daylight saving applied on that date.
    std::tm local{second, minute, hour, day, month - 1, year - 1900};
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Reads the columns prize1, qty1, probability1 and so on, up to the first number whose prize
// column is missing or says "empty". With prize1 and prize3 but no prize2, only the first is read.
Json PrizeLinesOf(const Row& row) {
    Json lines = Json::Array();
    for (int i = 1;; ++i) {
        const auto cell = [&](std::string_view column) { return fmt::format("{}{}", column, i); };
        const std::string category = row.Get(cell("prize"), "empty");
        if (category == "empty") return lines;
        // A missing probability column counts as 1, but a text that is no number ends up as 0.
        const Json probability = Number(row.Get(cell("probability"), "1"));
        lines.Append(Json::Object{{"category", category},
                                  {"qty", IntegerOrZero(row.Get(cell("qty")))},
                                  {"force_qty", row.Get(cell("forceqty"))},
                                  {"probability", probability.IsNull() ? Json(0) : probability},
                                  {"hightlight", row.Get(cell("hightlight")) == "Yes"}});
    }
}

/// Reads a sheet and those that its "calc-" cells name.
class SheetReader {
public:
    explicit SheetReader(const SpreadsheetService& service) : _service(service) {}

    Json Read(const Sheet& sheet) {
        // Only open sheets are compared, so two cells may name the same sheet side by side; it is
        // then fetched twice.
        if (std::ranges::count(_open, sheet) > 0) sheet.Fail("it includes itself");
        if (_open.size() == kDeepestNesting) sheet.Fail("sheets are nested too deeply");
        _open.push_back(sheet);
        Json rows = Json::Object();
        for (const Row& row : RowsOf(sheet, ReplaceAll(Fetch(_service, sheet), "ç", "_"))) AddRow(rows, row);
        // An exception skips this line, so a reader that has failed still counts its sheets as
        // open. Take a new reader for each outermost read, as ParseSheetToObject does.
        _open.pop_back();
        return rows;
    }

private:
    static constexpr std::size_t kDeepestNesting = 32;

    void AddRow(Json& rows, const Row& row) {
        Json object = Json::Object();
        std::string key;
        for (const auto& [column, text] : row) {
            if (Contains(column, "ignorefield")) continue;
            // "int-hp" splits into "int-" and "hp". Without a dash, npos + 1 wraps to 0, which
            // leaves an empty prefix and the whole name.
            const std::size_t prefixSize = column.find('-') + 1;  // 0 without a dash
            const std::string prefix = column.substr(0, prefixSize);
            // An empty "list-" cell leaves its member out of the object, while an empty cell of
            // another type still sets one.
            if (prefix == "list-" && text.empty()) continue;

            const std::optional<Json> typed = Convert(prefix, text);
            // An unknown prefix is part of the name, so "foo-bar" keeps it and its plain text. A
            // known type with an unreadable cell yields a null value rather than nothing, so there
            // the prefix is still cut off.
            object.Set(typed ? column.substr(prefixSize) : column, typed.value_or(text));
            // A "key-" cell overrides a key found earlier in the row. Otherwise the first
            // non-empty text of an untyped or date column serves, and a date serves as written,
            // not as Unix time.
            if (prefix == "key-" || (key.empty() && (!typed || prefix == "date-"))) key = text;
        }
        rows.Set(key, std::move(object));
    }

    /// Nothing when the prefix names no type.
    std::optional<Json> Convert(std::string_view prefix, const std::string& text) {
        if (prefix == "int-") return TryParseInt(text) ? Json(ParseInt(text)) : Json();
        if (prefix == "bool-") return Json(IsYes(text));
        if (prefix == "date-") return UnixTime(text);
        if (prefix == "float-") return Number(text);
        if (prefix == "list-") return ListOf(text, Trim);
        if (prefix == "listfloat-" || prefix == "listint-") return Numbers(text);
        if (prefix == "matrixfloat-") return Matrix(text);
        if (prefix == "calc-") return ReadNamedSheet(text);
        if (prefix == "key-") return Json(text);
        return std::nullopt;
    }

    // "abc,3" reads sheet 3 of spreadsheet abc, and further parts are ignored. Without a whole
    // number in second place the cell gives null, whereas a failure inside the named sheet ends
    // the outer read too.
    Json ReadNamedSheet(std::string_view text) {
        const std::vector<std::string> parts = Split(text, ',');
        const std::optional<int> number = parts.size() >= 2 ? TryParseInt(parts[1]) : std::nullopt;
        return number ? Read({parts[0], *number}) : Json();
    }

    // Held by reference, so the service must outlive the reader.
    const SpreadsheetService& _service;
    /// The sheets being read, outermost first.
    std::vector<Sheet> _open;
};

}  // namespace

std::string GachaParser::ParseExcelToJsonString(const std::string& spreadsheetId, int prizesSheet,
                                                int categoriesSheet) const {
    const auto rowsOf = [&](int number) {
        const Sheet sheet{spreadsheetId, number};
        return RowsOf(sheet, Fetch(_service, sheet));
    };
    OrderedMap<std::string, Json> categories, gachas;
    for (const Row& row : rowsOf(categoriesSheet))
        categories[row.Get("category")].Append(Json::Object{{"type", row.Get("type")}, {"json", row.Get("json")}});
    // Rows with the same roulettename gather in one array under that name, so a gacha with three
    // entries takes three rows.
    for (const Row& row : rowsOf(prizesSheet)) {
        gachas[row.Get("roulettename")].Append(
            Json::Object{{"id", row.Get("name")},
                         {"weight", IntegerOrZero(row.Get("weight"))},
                         {"force_total", IntegerOrZero(row.Get("forcetotal"))},
                         {"force_total_columns", ListOf(row.Get("forcetotalcolumns"), IntegerOrZero)},
                         {"prizes", PrizeLinesOf(row)}});
    }
    return Json(Json::Object{{"categories", ToJson(categories)}, {"gachas", ToJson(gachas)}}).Dump();
}

Json GenericParser::ParseSheetToObject(const std::string& spreadsheetId, int sheet) const {
    return SheetReader(_service).Read({spreadsheetId, sheet});
}

}  // namespace Norvane::Core
