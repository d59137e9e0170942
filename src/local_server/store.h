#pragma once

#include "local_server/account.h"
#include "local_server/database.h"

namespace Norvane::Core::Server {

struct SessionOwner {
    std::string userId;
    /// False once the account has logged in again.
    bool isCurrent;
};

struct Purchase {
    std::string transactionId;
    std::string pack;
};

/// The server's tables. Sessions and receipts are kept only as digests.
class Store {
public:
    explicit Store(const std::filesystem::path& file);

    /// For transactions, and for the tables that a family of commands keeps for itself.
    Database& GetDatabase() { return _database; }

    /// The server's time in Unix seconds. It never runs back: when the machine's clock has been set back, the server
    /// goes on from the latest time that it gave, and stays that far ahead of the machine from then on. What clients
    /// send does not move it.
    std::int64_t ServerTime(std::int64_t machineTime);

    std::optional<Account> FindAccount(std::string_view userId);
    void PutAccount(const Account& account);

    /// The account's earlier sessions are then another device's.
    std::string OpenSession(std::string_view userId);
    std::optional<SessionOwner> FindSession(std::string_view session);

    void PutSave(std::string_view userId, std::string_view name, std::int64_t time, std::string_view body);
    std::optional<std::string> FindSave(std::string_view userId, std::string_view name);

    std::optional<Purchase> FindPurchase(std::string_view receipt);
    void AddPurchase(std::string_view receipt, const Purchase& purchase);
    bool HasTransaction(std::string_view transactionId);

    /// The user that a platform account is linked to.
    std::optional<std::string> FindLink(std::string_view platformId);
    void PutLink(std::string_view platformId, std::string_view userId);

private:
    std::optional<std::string> FindText(const char* sql, const Database::Row& parameters);

    Database _database;
};

}  // namespace Norvane::Core::Server
