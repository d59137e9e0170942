// The server owns only the premium currency: the client adds the other rewards of a pack itself.
#include "local_server/commands.h"
#include "platform/io/crypto.h"
#include "rules/error_codes.h"

namespace Norvane::Core::Server {
namespace {

constexpr int kTooFewPremium = 20000;
constexpr int kNotPremium = 20001;
constexpr int kRewardsInPack = 3;

const std::string& PremiumCurrency(const Call& call) {
    const std::string& currency = call.Text("currency");
    if (!call.IsPremium(currency)) throw Refusal(kNotPremium);
    return currency;
}

// Does nothing for a resource that is missing, not a string or not premium, and reads the amount
// only after that test. Otherwise it raises both the balance and a statistic: premium "gems" with
// the prefix "BOUGHT_" count under "BOUGHT_gems".
void GrantIfPremium(Call& call, const Json& resource, const Json& amount, const std::string& statisticPrefix) {
    if (!resource.IsString() || !call.IsPremium(resource.AsString())) return;
    call.account->Credit(resource.AsString(), amount.AsInteger());
    call.account->Count(statisticPrefix + resource.AsString(), amount.AsInteger());
}

void ReplyPurchase(Call& call) {
    call.ReplyPlayer();
    call.ReplyDynamicData();
    call.reply.Set("prizes", Json::Array());
}

void AddPremium(Call& call) {
    // PremiumCurrency has already refused any other currency, so the silent skip in GrantIfPremium
    // cannot happen here.
    GrantIfPremium(call, PremiumCurrency(call), call.Amount("amount"), "EARNED_");
    call.ReplyPlayer();
    call.ReplyDynamicData();
}

void UsePremium(Call& call) {
    // The currency is fixed here, while UsePremiumName takes it from the request.
    call.account->Debit("gems", call.Amount("amount"), kTooFewPremium);
    call.ReplyPlayer();
}

void UsePremiumName(Call& call) {
    call.account->Debit(PremiumCurrency(call), call.Amount("amount"), kTooFewPremium);
    call.ReplyPlayer();
}

// There is no store to ask, so any receipt counts, once; and its price counts as dollars.
void BuyInApp(Call& call) {
    const Json& pack = call.RowNamedBy("inApp", "inApps", ErrorCodes::InAppNotFound);
    const std::string receipt = call.OptionalText("receipt");
    std::optional<Purchase> purchase = call.store.FindPurchase(receipt);
    // A known receipt is accepted again for the same pack only. An empty one is refused, since all
    // empty receipts would share one digest.
    if (receipt.empty() || (purchase && purchase->pack != call.Text("inApp")))
        throw Refusal(ErrorCodes::InAppInvalidReceipt);
    // A repeated receipt skips this block: the client gets the first transaction id and the
    // current player again, but no second grant and no second count.
    if (!purchase) {
        purchase = Purchase{ToHex(SecureRandomBytes(12)), call.Text("inApp")};
        call.store.AddPurchase(receipt, *purchase);
        // Reads resource1 with amount1 up to resource3 with amount3; a pack with fewer rewards
        // simply leaves the later ones out.
        for (int i = 1; i <= kRewardsInPack; ++i)
            GrantIfPremium(call, pack[fmt::format("resource{}", i)], pack[fmt::format("amount{}", i)], "BOUGHT_");
        call.account->Count("TOTAL_PURCHASES", 1);
        call.account->Count("TOTAL_USD", 0, call.OptionalNumber("quantityFloat"));
    }
    call.reply.Set("tid", purchase->transactionId);
    ReplyPurchase(call);
}

bool HasNoSales(const Call& call) {
    return MembersOrNone(call.account->dynamicData["sales"]).empty();
}

void RefreshSales(Call& call) {
    // Ended sales go first, so that noSales and the replied data agree.
    call.account->DropEndedSales(call.now);
    call.reply.Set("noSales", HasNoSales(call));
    call.ReplyPlayer();
    call.ReplyDynamicData();
}

// The player has paid by now, so a sale that has just ended still counts.
void PurchaseSale(Call& call) {
    // The first purchase has removed the sale, so a repeat with the same receipt must not look for
    // it again. It goes straight to BuyInApp, which still checks the pack. If BuyInApp refuses,
    // the removal below is lost with the call's copy of the account.
    if (!call.store.FindPurchase(call.OptionalText("receipt"))) {
        Json& sales = Section(call.account->dynamicData, "sales");
        const std::string& saleId = call.Text("saleId");
        if (sales[saleId]["in_app"] != Json(call.Text("inApp"))) throw Refusal(ErrorCodes::SaleNotFound);
        sales.Remove(saleId);
    }
    BuyInApp(call);
    call.reply.Set("noSales", HasNoSales(call));
}

void TestTransaction(Call& call) {
    if (!call.store.HasTransaction(call.Text("tid"))) throw Refusal(ErrorCodes::InAppNotFound);
    call.reply.Set("v", true);
}

void BuyInGame(Call& call) {
    const Json& offer = call.RowNamedBy("inGame", "inGames", ErrorCodes::InGameNotFound);
    // The debit comes before the grant, so what the offer yields cannot help to pay for it.
    call.account->Debit(offer["resource"].AsString(), offer["amount"].AsInteger(),
                        ErrorCodes::InGameInsufficientResources);
    GrantIfPremium(call, offer["result_resource"], offer["amount_result"], "EARNED_");
    ReplyPurchase(call);
}

}  // namespace

// Each name is the part of the path after "/index.php/". The handlers that use call.account do not
// test it, so they rely on Run to have filled it from the session.
void AddPurchaseCommands(CommandTable& commands) {
    commands.Add("User/AddPremium", {&AddPremium});
    commands.Add("User/UsePremium", {&UsePremium});
    commands.Add("User/UsePremiumName", {&UsePremiumName});
    commands.Add("Buy/InApp", {&BuyInApp});
    commands.Add("Sales/Refresh", {&RefreshSales});
    commands.Add("Sales/Purchase", {&PurchaseSale});
    commands.Add("Buy/Test", {&TestTransaction});
    commands.Add("Buy/InGame", {&BuyInGame});
}

}  // namespace Norvane::Core::Server
