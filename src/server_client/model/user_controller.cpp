/*
 * Reads and changes the profile that the view holds, and keeps track of who observes its numbers.
 * Changes of an amount made here pass through one clamping helper, which sets the observable in
 * the profile itself, so its observers follow. Lookups of a resource put up with a missing view or
 * model, while the other readers go through `Profile()`, which throws. Converting from the premium
 * resource is the one change here that is also sent to the server.
 */
#include "server_client/model/user_controller.h"

#include "server_client/calls/account_calls.h"
#include "server_client/entities/character.h"
#include "server_client/login/login_events.h"

namespace Norvane::Core {
namespace {

// Adds in 64 bits and clamps, so a balance of 2147483600 plus 100 stops at 2147483647 instead of
// overflowing. A null amount gives 0.
int Change(Observable<int>* amount, std::int64_t by) {
    if (!amount) return 0;
    amount->SetValue(static_cast<int>(std::clamp<std::int64_t>(amount->Value() + by, INT32_MIN, INT32_MAX)));
    return amount->Value();
}

}  // namespace

void UserController::InjectDependencies(Injector& inject) {
    MonoController::InjectDependencies(inject);
    inject(_dispatcher, _callFactory, _container);
}

void UserController::Initialize() {
    MonoController::Initialize();
    Show(ProvideView().Model());
}

UserModel& UserController::Profile() const {
    return Require(Require(GetView()).Model());
}

Observable<int>* UserController::FindResource(std::string_view resourceName) const {
    // Both checks come before `Profile()`, which would throw where this has to give null.
    return GetView() && GetView()->Model() ? Profile().resources.Find(resourceName) : nullptr;
}

int UserController::GetResourceAmount(std::string_view resourceName) const {
    const Observable<int>* amount = FindResource(resourceName);
    return amount ? amount->Value() : 0;
}

int UserController::AddResourceAmount(std::string_view resourceName, int amount) {
    return Change(FindResource(resourceName), amount);
}

int UserController::SpendResource(std::string_view resourceName, int amount) {
    // Widened before the sign is turned, because the negative of the lowest `int` does not fit in
    // an `int`. Spending 30 of 20 leaves -10.
    return Change(FindResource(resourceName), -std::int64_t{amount});
}

bool UserController::ConvertResourcesFromPremium(const std::string& premiumResource, const std::string& resourceName,
                                                 int amount) {
    auto* prices = _container->TryResolve<IPremiumPrices>();
    // Without bound prices, -1 takes the same way out as a resource that has no price.
    const int price = prices ? prices->GetPremiumForResource(resourceName, amount) : -1;
    if (price < 0) return false;
    Observable<int>& premium = Profile().resources.At(premiumResource);
    // A price of 50 needs a balance of at least 51.
    if (price >= premium.Value()) return false;
    // Looked up before the call is made, so that a lookup that throws leaves nothing sent and
    // nothing changed.
    Observable<int>& bought = Profile().resources.At(resourceName);

    const auto call = _callFactory->Create<CallUserConvertResource>();
    Require(call).SetAmount(amount);
    call->SetResource(resourceName);
    // No success handler is passed, since the amounts change below without waiting for the reply.
    call->Call(nullptr, Guarded(this, [this](CallBase&) { _dispatcher->Notify(SyncErrorEvent(0)); }));
    Change(&premium, -price);
    Change(&bought, amount);
    return true;
}

UserController::Subscription UserController::SubscribeElo(Observer lambda) {
    return Keep(Profile().elo, std::move(lambda));
}

UserController::Subscription UserController::SubscribeLocal(std::string_view resourceName, Observer lambda) {
    Observable<int>* amount = FindResource(resourceName);
    return amount ? Keep(*amount, std::move(lambda)) : nullptr;
}

UserController::Subscription UserController::Keep(Observable<int>& value, Observer lambda) {
    // The list shares ownership with the caller, so dropping the returned pointer does not end the
    // subscription. The observer's first call happens inside `Subscribe`, before the connection is
    // in the list.
    return _localSubscriptions.emplace_back(std::make_shared<Connection>(value.Subscribe(std::move(lambda))));
}

void UserController::UnSubscribeLocal(Subscription subscription) {
    // The parameter is a copy, which keeps the connection alive for the disconnect after the list
    // has dropped it. Null is accepted, as `SubscribeLocal` may have returned it.
    std::erase(_localSubscriptions, subscription);
    if (subscription) subscription->Disconnect();
}

void UserController::UnSubscribeLocalAll() {
    // The member is emptied first, so a disconnect that leads back into this class cannot alter
    // the list being walked.
    for (const Subscription& subscription : std::exchange(_localSubscriptions, {})) subscription->Disconnect();
}

OrderedMap<std::string, UserModel::SocialNetworkData>& UserController::GetSocialNetworkData() const {
    return Profile().social_network_data;
}

const UserModel::SocialNetworkData* UserController::GetSocialNetworkDataByName(std::string_view socialNetwork) const {
    return GetSocialNetworkData().Find(socialNetwork);
}

int UserController::GetUserCurrentLevel() const {
    const auto* characters = _container->TryResolve<IWarehouse<Character>>();
    // For the user "42" this looks up "MAIN_PLAYER-42". The profile is read only if there is a
    // warehouse; without one the result is -1 even before the login.
    const auto character = characters ? characters->Find("MAIN_PLAYER-" + GetIdUser()) : nullptr;
    return character ? character->Level() : -1;
}

void DIUserControllerInstaller::Fields(FieldList& field) {
    field("userController", _userController);
}

void DIUserControllerInstaller::InstallBindings(Container& container) {
    container.Instance<UserController>(*_userController);
    // The controller has no current view until it is initialised, which is after everything was injected.
    if (auto* view = _userController->GetObject().GetComponentInChildren<UserView>())
        container.Instance<UserView>(*view);
}

}  // namespace Norvane::Core
