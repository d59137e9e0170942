// Authoring tools that turn published spreadsheets into JSON. They hold up the frame until the service has answered.
// Every "$" of a sheet is read as "_".
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// A sheet could not be fetched, was no list feed, or includes itself.
class SpreadsheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the list feeds are.
struct SpreadsheetService {
    /// "https://host", with or without a closing slash.
    std::string baseAddress;
    /// Seconds to wait for one sheet.
    double timeOut = 20;
};

/// Writes the definition that `GachaController` reads.
class GachaParser {
public:
    explicit GachaParser(SpreadsheetService service) : _service(std::move(service)) {}

    std::string ParseExcelToJsonString(const std::string& spreadsheetId, int prizesSheet = 1,
                                       int categoriesSheet = 2) const;
    std::string ParseExcelGachasStd(const std::string& spreadsheetId) const {
        return ParseExcelToJsonString(spreadsheetId);
    }

private:
    SpreadsheetService _service;
};

/// Turns any sheet into an object of rows by key. The prefix of a column's name gives its type: "int-", "bool-",
/// "date-", "float-", "list-", "listfloat-", "listint-", "matrixfloat-", "key-", or "calc-" for the whole sheet that
/// the cell names. A cell that is not of its type gives null. "ç" too is read as "_".
class GenericParser {
public:
    explicit GenericParser(SpreadsheetService service) : _service(std::move(service)) {}

    Json ParseSheetToObject(const std::string& spreadsheetId, int sheet) const;
    std::string ParseSheetToString(const std::string& spreadsheetId, int sheet) const {
        return ParseSheetToObject(spreadsheetId, sheet).Dump();
    }

private:
    SpreadsheetService _service;
};

}  // namespace Norvane::Core
