// A command is a function of a `Call`. It runs in a transaction of its own, one at a time and never on the main
// thread, so it must not touch the runtime. A family of commands has a file, and a line in `AllCommands`.
#pragma once

#include "local_server/server_data.h"
#include "local_server/store.h"

namespace Norvane::Core::Server {

/// One signed request, and the reply that is being made for it.
struct Call {
    // These refuse a parameter that is missing or of another kind.
    /// Not empty.
    const std::string& Text(std::string_view name) const;
    /// Empty when it is absent or null.
    std::string OptionalText(std::string_view name) const;
    /// A whole number, or its digits as a text, from 0 to the largest that the client can hold.
    int Amount(std::string_view name) const;
    /// Not negative; 0 when it is absent.
    double OptionalNumber(std::string_view name) const;

    /// The row of a static table that the parameter names; refuses with the code when there is none.
    const Json& RowNamedBy(std::string_view parameter, std::string_view table, int codeWhenMissing) const;
    /// Of a static table; none when there is no such table.
    const Json::Object& RowsOf(std::string_view table) const;
    bool IsPremium(std::string_view resource) const;

    // Add the account, as it is now, to the reply.
    void ReplyPlayer();
    void ReplyDynamicData();

    const Json& parameters;
    const ServerData& data;
    Store& store;
    /// In Unix seconds.
    std::int64_t now;
    /// The session's. It is stored when the command ends without a refusal.
    std::optional<Account> account;
    Json reply = Json::Object{{"result", 1}};
};

struct Command {
    void (*run)(Call& call);
    bool needsSession = true;
};

/// By name, without the leading slash.
using CommandTable = OrderedMap<std::string, Command>;

CommandTable AllCommands();

void AddAccountCommands(CommandTable& commands);
void AddPurchaseCommands(CommandTable& commands);
void AddProgressCommands(CommandTable& commands);
void AddBuildingCommands(CommandTable& commands);
void AddInventoryCommands(CommandTable& commands);

}  // namespace Norvane::Core::Server
