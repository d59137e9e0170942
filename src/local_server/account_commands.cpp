// Signing up, logging in, and what the server is told about an account.
#include "local_server/commands.h"
#include "platform/io/crypto.h"
#include "rules/error_codes.h"

namespace Norvane::Core::Server {
namespace {

constexpr std::int64_t kSecondsInDay = 24 * 60 * 60;

// Adds the configured starting resources and records to a new account. The amounts go through
// Credit, so they come on top of the initial amounts that NewAccount has given.
void GiveStartingState(const Call& call, Account& account) {
    const Json& start = call.data.newPlayer;
    for (const auto& [resource, amount] : MembersOrNone(start["resources"]))
        account.Credit(resource, amount.AsInteger());
    for (const char* table : {"inventories", "items", "sales"}) {
        // Each record is taken by value, because it is changed below while the configured data
        // must stay the same for the next account.
        for (auto [id, record] : MembersOrNone(start[table])) {
            record.Set("id", id);
            // The duration is read before Remove takes it out, and the block runs only if there
            // was one. A duration of 3600 given at time 1000 becomes a start of 1000 and an end of
            // 4600.
            if (const Json seconds = record["duration"]; record.Remove("duration")) {
                record.Set("start_time", call.now);
                record.Set("end_time", call.now + seconds.AsInteger());
            }
            Section(account.dynamicData, table).Set(id, std::move(record));
        }
    }
}

// Builds an account in memory; the command that calls it puts it into the call, and it is stored
// when that command succeeds. The first row of the characters table becomes the main player's
// template, so the order of that table matters.
Account NewAccount(const Call& call, const std::string& id) {
    const Json::Object& characters = call.RowsOf("characters");
    const Json mainPlayer = Json::Object{{"id", "MAIN_PLAYER-" + id},
                                         {"templateId", characters.empty() ? "" : characters.front().first},
                                         {"level", 1},
                                         {"inventories", Json::Array()}};
    Account account;
    account.player = Json::Object{{"id_user", id},
                                  {"device", call.OptionalText("device")},
                                  {"resources", Json::Object()},
                                  {"first_session", call.now},
                                  {"data_save_time", 0},
                                  {"social_network_data", Json::Object()}};
    account.dynamicData.Set("main_player", mainPlayer);
    // The version goes into the fractional part of the statistic, with 0 as its whole part.
    account.Count("FIRST_CLIENT_VERSION", 0, call.OptionalNumber("version"));
    // Counting zero makes the entries, so that the client finds them before anything has happened.
    for (const char* statistic : {"NUM_SESSIONS", "TOTAL_PURCHASES", "TOTAL_USD", "VIEWED_ADS"})
        account.Count(statistic, 0);
    for (const auto& [resource, row] : call.RowsOf("resources")) {
        // Other resources get neither an initial amount nor statistics here, though the starting
        // state can still credit them.
        if (!call.IsPremium(resource)) continue;
        account.Credit(resource, row["initial"].IsNull() ? 0 : row["initial"].AsInteger());
        for (const char* prefix : {"BOUGHT_", "EARNED_", "SPENT_"}) account.Count(prefix + resource, 0);
    }
    GiveStartingState(call, account);
    return account;
}

/// False when another account has that platform account already.
bool TryLink(Call& call, const std::string& platformId) {
    const std::string& network = call.Text("socialNetwork");
    Account& account = *call.account;
    // A platform id without a link falls back to this account's own id, so it passes just like one
    // that is linked here already. Linking again therefore succeeds and refreshes the record
    // below.
    if (call.store.FindLink(platformId).value_or(account.Id()) != account.Id()) return false;
    call.store.PutLink(platformId, account.Id());
    Section(account.player, "social_network_data")
        .Set(network, Json::Object{{"id", platformId},
                                   {"social_network", network},
                                   {"real_name", call.OptionalText("realName")},
                                   {"email", call.OptionalText("email")},
                                   {"extra", call.OptionalText("extra")}});
    return true;
}

// Ends both registration and login by filling the reply. It copies the account into the reply, so
// changes to the account must be made before it is called.
void Welcome(Call& call) {
    // Whole days since 1970 in UTC: second 172799 still belongs to day 1, and second 172800 starts
    // day 2.
    const Json today = call.now / kSecondsInDay;
    // Compared before the new day is noted, or it would never differ. A new account has no noted
    // day, so its first session counts as the first of the day.
    call.reply.Set("first_session_of_day", call.account->notes["lastLoginDay"] != today);
    call.account->notes.Set("lastLoginDay", today);
    call.reply.Set("session", call.store.OpenSession(call.account->Id()));
    call.reply.Set("time_reference", call.now);
    call.reply.Set("gameDataBundle", Json::Object{{"bundleName", Bundle::kName}, {"crc", call.data.bundle.Crc()}});
    call.ReplyPlayer();
    call.ReplyDynamicData();
}

// The session has already chosen the account; a request that names a different one is refused.
void RequireOwnId(const Call& call, std::string_view parameter) {
    if (call.Text(parameter) != call.account->Id()) throw Refusal(ErrorCodes::BadParameters);
}

void Register(Call& call) {
    // Sixteen random bytes give 32 hex digits, so the id has 37 characters and passes the check
    // that Login makes.
    call.account = NewAccount(call, "user_" + ToHex(SecureRandomBytes(16)));
    if (const std::string platformId = call.OptionalText("socialNetworkId"); !platformId.empty())
        TryLink(call, platformId);
    Welcome(call);
}

void Login(Call& call) {
    const std::string& id = call.Text("id_user");
    // The form is checked before the lookup, because an unknown id becomes the id of a new
    // account.
    if (!IsWellFormedUserId(id)) throw Refusal(ErrorCodes::BadParameters);
    call.account = call.store.FindAccount(id);
    // A client never registers again, so after a lost database a refusal would lock it out of its local save.
    if (!call.account) call.account = NewAccount(call, id);
    // NewAccount starts this at 0, so an account made just above shows one session.
    call.account->Count("NUM_SESSIONS", 1);
    call.account->DropEndedSales(call.now);
    Welcome(call);
}

// The reply leaves out whose link it is, since a user id is all that a login needs.
void CheckLink(Call& call) {
    if (!call.store.FindLink(call.Text("id"))) throw Refusal(ErrorCodes::SocialNetworkLinkDoesNotExist);
}

// Here "idUser" is the player's own id, while "id" is that of the platform account to link.
void UpdateLink(Call& call) {
    RequireOwnId(call, "idUser");
    if (!TryLink(call, call.Text("id"))) throw Refusal(ErrorCodes::SocialNetworkLinkAlreadyExists);
    call.ReplyPlayer();
}

void UpdateToken(Call& call) {
    RequireOwnId(call, "id_user");
    // Kept in the notes, so the token stays out of the replies. A later call replaces the whole
    // entry.
    call.account->notes.Set("push", Json::Object{{"platform", call.Text("platform")},
                                                 {"language", call.OptionalText("language")},
                                                 {"token", call.OptionalText("token")}});
}

void ResolveAttribution(Call& call) {
    Json& player = call.account->player;
    player.Set("appsflyer_id", call.OptionalText("appsflyer_id"));
    player.Set("media_source", "organic");
    player.Set("campaign", "organic");
    call.ReplyPlayer();
    call.ReplyDynamicData();
}

}  // namespace

void AddAccountCommands(CommandTable& commands) {
    // These two open the session, so they cannot require one.
    commands.Add("User/Register", {.run = &Register, .needsSession = false});
    commands.Add("User/Login", {.run = &Login, .needsSession = false});
    commands.Add("User/CheckLink", {&CheckLink});
    commands.Add("User/UpdateLink", {&UpdateLink});
    commands.Add("User/UpdateToken", {&UpdateToken});
    commands.Add("User/ResolveAttribution", {&ResolveAttribution});
}

}  // namespace Norvane::Core::Server
