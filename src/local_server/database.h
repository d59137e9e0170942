#pragma once

#include "platform/engine.h"

struct sqlite3;

namespace Norvane::Core::Server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An SQLite file. Values, which are integers, texts or null, reach a statement only as bound parameters.
class Database {
public:
    using Row = std::vector<Json>;

    /// Undoes what was done during its life, unless that is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        ~Transaction();
        /// The changes are on disk when this returns.
        void Commit();

    private:
        Database& _database;
    };

    explicit Database(const std::filesystem::path& file);

    /// Runs one statement, and gives its first row if it has any.
    std::optional<Row> Run(const char* sql, const Row& parameters = {});

private:
    void Check(int status) const;

    std::string _fileName;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

}  // namespace Norvane::Core::Server
