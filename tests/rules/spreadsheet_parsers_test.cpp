/*
 * Turns spreadsheet feeds from a scripted local server into JSON. Publish builds a feed from short
 * text lines, and a parser then requests it by spreadsheet id and sheet number. Column names
 * decide how cells are converted, and cells of calc columns make the parser fetch further sheets.
 * The tests cover conversion, nesting, odd ids and failed requests, and one passes the parsed
 * workbook on to the gacha controller.
 */
#include "rules/spreadsheets/spreadsheet_parsers.h"

#include "platform/text/strings.h"
#include "rules/gacha/gacha_controller.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Sets the process's time zone while it lives.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // Copied before setenv, which may invalidate the pointer from getenv. An unset variable
        // stays nullopt, so the destructor can tell it from an empty one.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
    }
    ~TimeZone() {
        _old ? setenv("TZ", _old->c_str(), 1) : unsetenv("TZ");
        // Makes the C library take up the restored zone at once.
        tzset();
    }

private:
    std::optional<std::string> _old;
};

class SpreadsheetTest : public EngineTest {
protected:
    /// The first line names the columns; cells are parted by "|".
    void Publish(std::string_view idAndNumber, const std::vector<std::string>& lines) {
        const std::vector<std::string> columns = Split(lines.front(), '|');
        Json entries = Json::Array();
        for (std::size_t line = 1; line < lines.size(); ++line) {
            // A member without the "gsx$" prefix, which must not turn up as a column.
            Json entry = Json::Object{{"title", Json::Object{{"$t", "no cell"}}}};
            const std::vector<std::string> cells = Split(lines[line], '|');
            // A line may have fewer cells than there are columns, and the rest are then absent
            // rather than empty. More cells than columns make at() throw.
            for (std::size_t i = 0; i < cells.size(); ++i)
                entry.Set("gsx$" + columns.at(i), Json::Object{{"$t", cells[i]}});
            entries.Append(entry);
        }
        server.AlwaysReply(fmt::format("/feeds/list/{}/public/values", idAndNumber),
                           {R"({"feed":{"entry":)" + entries.Dump() + "}}"});
    }
    // Returns a callable, so the request is made only when a matcher or a second pair of brackets
    // calls it.
    auto Reading(std::string id) {
        return [this, id] { parser.ParseSheetToObject(id, 1); };
    }

    ScriptedServer server;
    // Must stay declared after server, whose address it takes.
    GenericParser parser{{server.BaseUrl()}};
};

TEST_F(SpreadsheetTest, AWorkbookBecomesADefinitionThatTheGachaDrawsFrom) {
    Publish("book/2", {"category|type|json", "coins|gold|", "cards|card|a$ç"});
    // Sheet 2 holds the categories and sheet 1 the chests. "empty" as third prize ends the list,
    // so the fourth is dropped. "Yes" highlights but "yes" does not, and a missing probability
    // becomes 1. The unreadable weight "x" becomes 0.
    Publish("book/1", {"roulettename|name|weight|forcetotal|forcetotalcolumns|prize1|qty1|forceqty1|probability1|"
                       "hightlight1|prize2|qty2|forceqty2|hightlight2|prize3|prize4",
                       "daily|big|3|9|1,2|coins|1|1-8|1.0|Yes|cards|1|2|yes|empty|coins", "daily|void|x|||empty"});
    const std::string definition = GachaParser({server.BaseUrl()}).ParseExcelGachasStd("book");
    EXPECT_EQ(Json::Parse(definition), Json::Parse(R"({
        "categories": {"coins": [{"type": "gold", "json": ""}], "cards": [{"type": "card", "json": "a_ç"}]},
        "gachas": {"daily": [
            {"id": "big", "weight": 3, "force_total": 9, "force_total_columns": [1, 2], "prizes": [
                {"category": "coins", "qty": 1, "force_qty": "1-8", "probability": 1, "hightlight": true},
                {"category": "cards", "qty": 1, "force_qty": "2", "probability": 1, "hightlight": false}]},
            {"id": "void", "weight": 0, "force_total": 0, "force_total_columns": [0], "prizes": []}]}})"))
        << definition;

    GachaController gacha;
    gacha.SetDefinition(definition);
    // Holds for any random numbers: the second prize is fixed at 2, so the first must be 7 to
    // reach 9.
    EXPECT_EQ(Json::Parse(gacha.Launch("daily").value()).Items().at(0)["value"], 7);
}

TEST_F(SpreadsheetTest, ColumnsAreTypedByTheirPrefix) {
    // Central European time with its summer time, written out so that no zone database is needed.
    // 10:00 on 2 March is 09:00 UTC, but on 2 July it is 08:00 UTC.
    const TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    Publish("book/1",
            {"int-level|bool-on|date-start|float-x|list-tags|listint-n|matrixfloat-m|aignorefield|my-note|key-id",
             "1|no||||||||a", "12|SÍ|02/03/2024 10:00:00|0.5|a, b|1,2.5|[[1,2],[3]]|x|5$ç|a",
             "1.5|no|02/07/2024 10:00:00|1,5||x|[1]|||b", "0|si|31/02/2024 10:00:00"});
    const std::string text = parser.ParseSheetToString("book", 1);
    // The second row with key "a" replaces the first. Numbers that do not fit their type and the
    // impossible 31 February become null, while an empty list cell leaves its member out. The last
    // row has no key cell and is filed under its date text.
    EXPECT_EQ(Json::Parse(text), Json::Parse(R"({
        "a": {"level": 12, "on": true, "start": 1709370000, "x": 0.5, "tags": ["a", "b"], "n": [1, 2.5],
              "m": [[1, 2], [3]], "my-note": "5__", "id": "a"},
        "b": {"level": null, "on": false, "start": 1719907200, "x": null, "n": [null], "m": [[1]], "my-note": "", "id": "b"},
        "31/02/2024 10:00:00": {"level": 0, "on": true, "start": null}})"))
        << text;
}

TEST_F(SpreadsheetTest, ASheetMayBeIncludedTwiceButNotWithinItself) {
    // A cell "book,2" stands for sheet 2 of that spreadsheet.
    Publish("book/1", {"name|calc-a|calc-b", "row|book,2|book,2"});
    Publish("book/2", {"name", "leaf"});
    EXPECT_EQ(parser.ParseSheetToObject("book", 1)["row"]["b"].Dump(), R"({"leaf":{"name":"leaf"}})");
    // Now 1 leads to 2 and back to 1. Only a sheet still being read counts as a loop, so the two
    // inclusions side by side above were allowed.
    Publish("book/2", {"calc-back", "book,1"});
    EXPECT_THAT(Reading("book"), ThrowsMessage<SpreadsheetError>(HasSubstr("includes itself")));
}

TEST_F(SpreadsheetTest, AnEndlessChainOfSheetsIsGivenUp) {
    // No sheet repeats, so the loop check cannot end this. The depth limit must strike before the
    // chain reaches sheet 41, which is not published.
    for (int sheet = 1; sheet <= 40; ++sheet)
        Publish(fmt::format("book/{}", sheet), {"calc-next", fmt::format("book,{}", sheet + 1)});
    EXPECT_THAT(Reading("book"), ThrowsMessage<SpreadsheetError>(HasSubstr("nested too deeply")));
}

TEST_F(SpreadsheetTest, ACellCannotSteerTheRequest) {
    Publish("book/1", {"calc-a", "../../admin?x=,2"});
    EXPECT_THROW(Reading("book")(), SpreadsheetError);
    // The "?" of the cell stays part of the path instead of starting a query.
    EXPECT_EQ(server.Requests().back().path, "/feeds/list/../../admin?x=/2/public/values");
    EXPECT_THROW(Reading("..")(), SpreadsheetError);
    // The id ".." is refused before any request goes out, so the count stays at the two made
    // above.
    EXPECT_EQ(server.Requests().size(), 2);
}

TEST_F(SpreadsheetTest, FailedRequestsAreReported) {
    // An error status, a broken reply, a body that is not JSON, and JSON without a feed. Each
    // message must name the sheet and the spreadsheet.
    for (const ScriptedReply& reply : {ScriptedReply{"", 500}, ScriptedReply::Broken(), {"<html>"}, {"{}"}}) {
        server.Reply("values", reply);
        EXPECT_THAT(Reading("book"), ThrowsMessage<SpreadsheetError>(HasSubstr("Sheet 1 of spreadsheet \"book\"")));
    }
    // The reply is held back, so the limit of 0.05 runs out first.
    server.Reply("values", {.body = R"({"feed":{}})", .held = true});
    EXPECT_THAT([&] { GachaParser({server.BaseUrl(), 0.05}).ParseExcelGachasStd("book"); },
                ThrowsMessage<SpreadsheetError>(HasSubstr("timeout")));
}

}  // namespace
}  // namespace Norvane::Testing
