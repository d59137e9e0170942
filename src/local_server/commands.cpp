/*
 * Reads and checks the parameters of a call, fills in its reply, and gathers the commands into one
 * table. The readers throw a Refusal for a bad value, so a command can use what they return
 * without checks of its own. AllCommands lets each family add its entries to the same table, so
 * their names must be distinct.
 */
#include "local_server/commands.h"

#include "platform/text/format.h"
#include "rules/error_codes.h"

namespace Norvane::Core::Server {
namespace {

void Echo(Call& call) {
    call.reply.Set("message", call.OptionalText("voice"));
}

void RefreshGameData(Call& call) {
    // Sends the whole bundle's tables, not just what has changed.
    call.reply.Set("gameData", call.data.bundle.GameData());
}

}  // namespace

const std::string& Call::Text(std::string_view name) const {
    const Json& value = parameters[name];
    if (!value.IsString() || value.AsString().empty()) throw Refusal(ErrorCodes::BadParameters);
    return value.AsString();
}

std::string Call::OptionalText(std::string_view name) const {
    const Json& value = parameters[name];
    if (value.IsNull()) return {};
    // A value of the wrong kind is refused and not treated as absent.
    if (!value.IsString()) throw Refusal(ErrorCodes::BadParameters);
    return value.AsString();
}

int Call::Amount(std::string_view name) const {
    const Json& value = parameters[name];
    // A number is turned into text first, so both forms go through the same parser: 12 and "12"
    // both give 12.
    const std::optional<int> amount = TryParseInt(value.IsString() ? value.AsString() : value.Dump());
    if (!amount || *amount < 0) throw Refusal(ErrorCodes::BadParameters);
    return *amount;
}

double Call::OptionalNumber(std::string_view name) const {
    const Json& value = parameters[name];
    if (value.IsNull()) return 0;
    if (!value.IsNumber() || value.AsNumber() < 0) throw Refusal(ErrorCodes::BadParameters);
    return value.AsNumber();
}

const Json& Call::RowNamedBy(std::string_view parameter, std::string_view table, int codeWhenMissing) const {
    // The row is returned by reference, so it stays tied to the server's data and is not the
    // caller's to change.
    const Json* row = data.bundle.GameData()[table].Find(Text(parameter));
    if (!row) throw Refusal(codeWhenMissing);
    return *row;
}

const Json::Object& Call::RowsOf(std::string_view table) const {
    return MembersOrNone(data.bundle.GameData()[table]);
}

bool Call::IsPremium(std::string_view resource) const {
    // A resource that is unknown or lacks the flag is not premium.
    return data.bundle.GameData()["resources"][resource]["premium"] == Json(true);
}

void Call::ReplyPlayer() {
    reply.Set("player", account->player);
}

void Call::ReplyDynamicData() {
    // The game variables are added to a copy, so they reach the client without being stored in the
    // account.
    Json dynamicData = account->dynamicData;
    dynamicData.Set("gameVariables", data.variables);
    reply.Set("dynamicData", std::move(dynamicData));
}

CommandTable AllCommands() {
    CommandTable commands;
    // Works without a session, so it can be called before a login.
    commands.Add("echo", {.run = &Echo, .needsSession = false});
    commands.Add("GameData/Refresh", {&RefreshGameData});
    AddAccountCommands(commands);
    AddPurchaseCommands(commands);
    AddProgressCommands(commands);
    AddBuildingCommands(commands);
    AddInventoryCommands(commands);
    return commands;
}

}  // namespace Norvane::Core::Server
