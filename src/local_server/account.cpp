/*
 * Holds the rules for changing a player's stored state: balances, statistics and sales. Credit and
 * Debit check an amount before they write, and throw a Refusal that leaves the balance as it was.
 * Debit also feeds Count, so spending and its statistic move together. The two helpers at the end
 * give a way into documents whose sections may be absent.
 */
#include "local_server/account.h"

#include "rules/error_codes.h"

namespace Norvane::Core::Server {
namespace {

// Balance returns an int, so a stored amount must fit in 32 bits.
constexpr std::int64_t kLargestAmount = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool IsWellFormedUserId(std::string_view id) {
    const auto isAllowed = [](unsigned char c) { return (c < 0x80 && std::isalnum(c)) || c == '-' || c == '_'; };
    return id.size() >= 9 && id.size() <= 64 && std::ranges::all_of(id, isAllowed);
}

void Account::Fields(FieldList& field) {
    field("player", player);
    field("dynamicData", dynamicData);
    field("notes", notes);
}

int Account::Balance(std::string_view resource) const {
    const Json& balance = player["resources"][resource];
    return balance.IsNull() ? 0 : static_cast<int>(balance.AsInteger());
}

void Account::Credit(std::string_view resource, std::int64_t amount) {
    // The limit is compared by subtraction, so a huge amount cannot overflow a sum. With a balance
    // of 2147483600, at most 47 more is accepted.
    if (amount < 0 || amount > kLargestAmount - Balance(resource)) throw Refusal(ErrorCodes::BadParameters);
    Section(player, "resources").Set(resource, Balance(resource) + amount);
}

void Account::Debit(std::string_view resource, std::int64_t amount, int codeWhenShort) {
    // A negative amount would pass the balance check below and then raise the balance.
    if (amount < 0) throw Refusal(ErrorCodes::BadParameters);
    if (amount > Balance(resource)) throw Refusal(codeWhenShort);
    // A debit of zero writes nothing, not even a statistic.
    if (amount == 0) return;
    Section(player, "resources").Set(resource, Balance(resource) - amount);
    Count(fmt::format("SPENT_{}", resource), amount);
}

void Account::Count(std::string_view statistic, std::int64_t whole, double fraction) {
    Json& statistics = Section(dynamicData, "statistics");
    if (const Json* old = statistics.Find(statistic)) {
        whole += (*old)["int_value"].AsInteger();
        fraction += (*old)["float_value"].AsNumber();
    }
    statistics.Set(statistic, Json::Object{{"id", statistic},
                                           {"int_value", std::min(whole, kLargestAmount)},
                                           {"float_value", std::min<double>(fraction, kLargestAmount)}});
}

void Account::DropEndedSales(std::int64_t now) {
    Json* sales = dynamicData.Find("sales");
    if (!sales) return;
    // A sale whose end time equals now has ended already.
    std::erase_if(sales->Members(), [now](const auto& sale) { return sale.second["end_time"].AsInteger() <= now; });
}

const Json::Object& MembersOrNone(const Json& json) {
    // Static, because the caller gets a reference that must outlive this call.
    static const Json::Object none;
    return json.IsObject() ? json.Members() : none;
}

Json& Section(Json& document, std::string_view key) {
    // A value that is there already is returned as it is, whatever its kind.
    if (!document.Find(key)) document.Set(key, Json::Object());
    return *document.Find(key);
}

}  // namespace Norvane::Core::Server
