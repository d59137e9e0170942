#pragma once

#include "kernel/messaging/message_bus.h"
#include "kernel/mvc/mvc.h"
#include "platform/engine.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

class CallFactory;

/// Prices resources in the premium one. The building system binds it; without one, nothing can be converted.
class IPremiumPrices {
public:
    virtual ~IPremiumPrices() = default;
    /// Negative for a resource that has no price.
    virtual int GetPremiumForResource(const std::string& resourceName, int amount) = 0;
};

class UserView : public View<UserModel> {
protected:
    void Show(const std::shared_ptr<UserModel>& model) override {}
};

/// Reads, changes and observes the profile that the login has shown in its view. Before that there are no resources,
/// and the other readers throw.
class UserController : public MonoController<UserModel, UserView> {
public:
    /// It lasts until it is given to `UnSubscribeLocal`, whoever else lets go of it.
    using Subscription = std::shared_ptr<Connection>;
    using Observer = Delegate<void(const int&)>;

    void InjectDependencies(Injector& inject) override;
    void Initialize() override;
    void Dispose() override {}

    // Each gives the new amount, or 0 for a resource that the profile lacks. Nothing is sent to the server.
    int GetResourceAmount(std::string_view resourceName) const;
    int AddResourceAmount(std::string_view resourceName, int amount);
    /// May go below zero.
    int SpendResource(std::string_view resourceName, int amount);

    /// Changes both amounts at once and tells the server; a refusal posts `SyncErrorEvent`. False, changing nothing,
    /// unless the price is strictly below the balance.
    bool ConvertResourcesFromPremium(const std::string& premiumResource, const std::string& resourceName, int amount);

    // The observer hears the current value at once, and then every change.
    Subscription SubscribeElo(Observer lambda);
    /// Null for a resource that the profile lacks.
    Subscription SubscribeLocal(std::string_view resourceName, Observer lambda);
    void UnSubscribeLocal(Subscription subscription);
    void UnSubscribeLocalAll();

    std::string GetIdUser() const { return Profile().id_user; }
    std::string GetNick() const { return Profile().nick.Value(); }
    int GetElo() const { return Profile().elo.Value(); }
    std::string GetShieldUntil() const { return Profile().ShieldUntil(); }
    std::string GetLastAttackRecieved() const { return Profile().LastAttackRecieved(); }
    OrderedMap<std::string, UserModel::SocialNetworkData>& GetSocialNetworkData() const;
    /// Null when the account is not linked to that network.
    const UserModel::SocialNetworkData* GetSocialNetworkDataByName(std::string_view socialNetwork) const;
    /// Of the main character; -1 while the character warehouse does not hold it.
    int GetUserCurrentLevel() const;

private:
    UserModel& Profile() const;
    Observable<int>* FindResource(std::string_view resourceName) const;
    Subscription Keep(Observable<int>& value, Observer lambda);

    IMessageBusGlobalSubscriber* _dispatcher{};
    CallFactory* _callFactory{};
    // The prices and the character warehouse are resolved when needed: they are optional, and need this controller.
    Container* _container{};
    std::vector<Subscription> _localSubscriptions;
};

class DIUserControllerInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<UserController> _userController;
};

}  // namespace Norvane::Core
