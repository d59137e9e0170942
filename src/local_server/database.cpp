/*
 * Wraps an SQLite connection so that failures become a DatabaseError and resources are freed on
 * every path. Run prepares a statement, binds its values, takes one step and converts the first
 * row to Json. A Transaction brackets several such runs: it begins when made, and rolls back when
 * destroyed unless Commit has succeeded.
 */
#include "local_server/database.h"

#include <sqlite3.h>

namespace Norvane::Core::Server {
namespace {

int Bind(sqlite3_stmt* statement, int place, const Json& value) {
    if (value.IsNull()) return sqlite3_bind_null(statement, place);
    if (value.IsInteger()) return sqlite3_bind_int64(statement, place, value.AsInteger());
    const std::string& text = value.AsString();
    // SQLITE_STATIC means that SQLite keeps a pointer and no copy, so the value must live until
    // the statement is finished. Run's parameters do.
    return sqlite3_bind_text64(statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Json Column(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL) return {};
    if (type == SQLITE_INTEGER) return sqlite3_column_int64(statement, column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after the text, so that it counts the bytes of the UTF-8 form.
    return std::string_view(text, sqlite3_column_bytes(statement, column));
}

}  // namespace

Database::Transaction::Transaction(Database& database) : _database(database) {
    database.Run("BEGIN");
}

Database::Transaction::~Transaction() {
    sqlite3* connection = _database._connection.get();
    // Autocommit is off only while a transaction is open, so nothing happens after a commit or
    // when SQLite has rolled back by itself. The call bypasses Run, which throws, as a destructor
    // must not.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    _database.Run("COMMIT");
}

Database::Database(const std::filesystem::path& file) : _fileName(file), _connection(nullptr, &sqlite3_close) {
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.c_str(), &connection);
    // SQLite usually gives a connection even when opening fails. It is owned before the check, so
    // that Check can read its message and it is still closed.
    _connection.reset(connection);
    Check(status);
    Run("PRAGMA journal_mode = WAL");
    // With the write-ahead log, FULL syncs the log at each commit, which Commit's promise rests
    // on.
    Run("PRAGMA synchronous = FULL");
}

std::optional<Database::Row> Database::Run(const char* sql, const Row& parameters) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
    // Finalizes the statement also when binding or stepping throws.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(statement, &sqlite3_finalize);
    // SQLite numbers its parameters from 1.
    for (int i = 0; i < std::ssize(parameters); ++i) Check(Bind(statement, i + 1, parameters[i]));

    const int status = sqlite3_step(statement);
    if (status == SQLITE_DONE) return std::nullopt;
    // SQLITE_ROW is a success but not SQLITE_OK, so it must not reach Check.
    if (status != SQLITE_ROW) Check(status);
    Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) row.push_back(Column(statement, column));
    return row;
}

void Database::Check(int status) const {
    if (status != SQLITE_OK) throw DatabaseError(fmt::format("{}: {}", _fileName, sqlite3_errmsg(_connection.get())));
}

}  // namespace Norvane::Core::Server
