/*
 * Keeps accounts, sessions, saves, purchases, platform links and the server's clock in an SQL
 * database. Accounts are stored as whole JSON documents, while sessions and receipts are found by
 * the digest of what the client sends. Apart from the constructor, the methods open no transaction
 * of their own, so a caller that needs several of them to succeed together must hold one, as
 * LocalServer::Run does.
 */
#include "local_server/store.h"

#include "platform/io/crypto.h"

namespace Norvane::Core::Server {
namespace {

constexpr int kSessionsKept = 20;

constexpr std::array kSchema{
    "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, document TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (number INTEGER PRIMARY KEY, digest TEXT UNIQUE NOT NULL, user TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS saves (user TEXT, name TEXT, time INTEGER, body TEXT, PRIMARY KEY (user, name))",
    "CREATE TABLE IF NOT EXISTS purchases (digest TEXT PRIMARY KEY, tid TEXT UNIQUE NOT NULL, pack TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS links (id TEXT PRIMARY KEY, user TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS clock (id INTEGER PRIMARY KEY, ahead INTEGER NOT NULL)",
    "INSERT OR IGNORE INTO clock VALUES (1, 0)",
    "CREATE TABLE IF NOT EXISTS served (id INTEGER PRIMARY KEY, latest INTEGER NOT NULL)",
    "INSERT OR IGNORE INTO served VALUES (1, 0)",
};

// The digest takes no salt, so equal input gives an equal digest and rows can be looked up by it.
std::string DigestOf(std::string_view secret) {
    return ToHex(Sha256(secret));
}

}  // namespace

Store::Store(const std::filesystem::path& file) : _database(file) {
    Database::Transaction transaction(_database);
    // Runs at every opening and leaves existing rows alone. The two inserts make sure that clock
    // and served have their single row, which ServerTime reads without checking.
    for (const char* statement : kSchema) _database.Run(statement);
    transaction.Commit();
}

std::int64_t Store::ServerTime(std::int64_t machineTime) {
    const Database::Row row = _database.Run("SELECT ahead, (SELECT latest FROM served) FROM clock").value();
    const std::int64_t time = machineTime + row[0].AsInteger(), latest = row[1].AsInteger();
    // Say the latest time given is 1000 and the machine now says 900 with ahead at 0: ahead
    // becomes 100 and 1000 is returned. When the machine reaches 905, the result is 1005. The new
    // offset is measured from the machine's time, so it replaces the old one and is not added to
    // it.
    if (time < latest) {
        _database.Run("UPDATE clock SET ahead = ?", {latest - machineTime});
        return latest;
    }
    if (time > latest) _database.Run("UPDATE served SET latest = ?", {time});
    return time;
}

std::optional<Account> Store::FindAccount(std::string_view userId) {
    const auto document = FindText("SELECT document FROM accounts WHERE id = ?", {userId});
    if (!document) return std::nullopt;
    Account account;
    FromJson(account, Json::Parse(*document));
    return account;
}

void Store::PutAccount(const Account& account) {
    // Inserts or updates in one statement. The last condition leaves the row untouched when the
    // document has not changed, as after a command that only reads.
    _database.Run("INSERT INTO accounts VALUES (?1, ?2) ON CONFLICT DO UPDATE SET document = ?2 WHERE document != ?2",
                  {account.Id(), ToJson(account).Dump()});
}

std::string Store::OpenSession(std::string_view userId) {
    // Gives 32 hex digits. Only their digest is stored, so the session cannot be read back later.
    const std::string session = ToHex(SecureRandomBytes(16));
    _database.Run("INSERT INTO sessions (digest, user) VALUES (?, ?)", {DigestOf(session), userId});
    // Skips the user's 20 newest sessions and deletes the rest; LIMIT -1 means no limit. With 21
    // sessions, the oldest goes.
    _database.Run(
        "DELETE FROM sessions WHERE number IN "
        "(SELECT number FROM sessions WHERE user = ? ORDER BY number DESC LIMIT -1 OFFSET ?)",
        {userId, kSessionsKept});
    return session;
}

std::optional<SessionOwner> Store::FindSession(std::string_view session) {
    // The second column is 1 only for the user's highest number, which is the session opened last.
    // A session that OpenSession has pruned is not found at all, rather than reported as another
    // device's.
    const auto row = _database.Run(
        "SELECT user, number = (SELECT max(number) FROM sessions WHERE user = own.user) FROM sessions AS own "
        "WHERE digest = ?",
        {DigestOf(session)});
    if (!row) return std::nullopt;
    return SessionOwner{(*row)[0].AsString(), (*row)[1].AsInteger() != 0};
}

void Store::PutSave(std::string_view userId, std::string_view name, std::int64_t time, std::string_view body) {
    // Overwrites the save of the same user and name without comparing times, so an older one can
    // replace a newer one.
    _database.Run("REPLACE INTO saves VALUES (?, ?, ?, ?)", {userId, name, time, body});
}

std::optional<std::string> Store::FindSave(std::string_view userId, std::string_view name) {
    return FindText("SELECT body FROM saves WHERE user = ? AND name = ?", {userId, name});
}

std::optional<Purchase> Store::FindPurchase(std::string_view receipt) {
    const auto row = _database.Run("SELECT tid, pack FROM purchases WHERE digest = ?", {DigestOf(receipt)});
    if (!row) return std::nullopt;
    return Purchase{(*row)[0].AsString(), (*row)[1].AsString()};
}

void Store::AddPurchase(std::string_view receipt, const Purchase& purchase) {
    // A plain insert: a receipt that is already stored breaks the primary key, so callers look it
    // up with FindPurchase first.
    _database.Run("INSERT INTO purchases VALUES (?, ?, ?)", {DigestOf(receipt), purchase.transactionId, purchase.pack});
}

bool Store::HasTransaction(std::string_view transactionId) {
    return _database.Run("SELECT 1 FROM purchases WHERE tid = ?", {transactionId}).has_value();
}

std::optional<std::string> Store::FindLink(std::string_view platformId) {
    return FindText("SELECT user FROM links WHERE id = ?", {platformId});
}

void Store::PutLink(std::string_view platformId, std::string_view userId) {
    // Linking a platform id again moves it to the new user.
    _database.Run("REPLACE INTO links VALUES (?, ?)", {platformId, userId});
}

std::optional<std::string> Store::FindText(const char* sql, const Database::Row& parameters) {
    const auto row = _database.Run(sql, parameters);
    return row ? std::optional(row->front().AsString()) : std::nullopt;
}

}  // namespace Norvane::Core::Server
