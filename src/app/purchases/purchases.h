// The module through which the game's screens buy things by id.
#pragma once

#include "platform/di/layers.h"
#include "platform/engine.h"
#include "server_client/model/static_records.h"

namespace Norvane::Core {

class IGameStaticModel;
class IInAppSystem;
class IInGameSystem;

/// Optional; the game binds it to hand out what was bought. A grant that went unanswered is told as a cancel.
class IPurchasesEventsEmitter {
public:
    virtual ~IPurchasesEventsEmitter() = default;
    virtual void OnPurchaseInAppCancel(const std::shared_ptr<InAppStaticModel>& inApp) = 0;
    virtual void OnPurchaseInAppError(const std::shared_ptr<InAppStaticModel>& inApp) = 0;
    virtual void OnPurchaseInAppSuccess(const std::shared_ptr<InAppStaticModel>& inApp) = 0;
    virtual void OnPurchaseInGameCancel(const std::shared_ptr<InGameStaticModel>& inGame) = 0;
    virtual void OnPurchaseInGameError(const std::shared_ptr<InGameStaticModel>& inGame) = 0;
    virtual void OnPurchaseInGameSuccess(const std::shared_ptr<InGameStaticModel>& inGame) = 0;
};

/// `onPurchased` may be empty; it runs only on success, before the emitter hears of it.
class IPurchasesSystem {
public:
    virtual ~IPurchasesSystem() = default;
    virtual void PurchaseInApp(const std::string& inAppId, Action onPurchased) = 0;
    virtual void PurchaseInGame(const std::string& inGameId, Action onPurchased) = 0;
};

class PurchaseSystem : public IPurchasesSystem, public Injectable {
public:
    static constexpr const char* kShopContext = "Shop";

    void InjectDependencies(Injector& inject) override;
    void PurchaseInApp(const std::string& inAppId, Action onPurchased) override;
    void PurchaseInGame(const std::string& inGameId, Action onPurchased) override;

private:
    IGameStaticModel* _staticModel{};
    Ref<IInAppSystem> _inAppSystem;
    IInGameSystem* _inGameSystem{};
    Ref<IPurchasesEventsEmitter> _emitter;
};

class PurchaseShortcuts : public Component {};

struct PurchasesDomainInstaller {
    static void Install(Container& container);
};
using PurchasesUseCasesInstaller = BindsNothing;  // `PurchaseShortcuts` stands in the scene
/// For the container that also binds the emitter.
struct PurchasesModuleInstaller {
    static void Install(Container& container);
};

void RegisterPurchasesTypes(TypeRegistry& types);

}  // namespace Norvane::Core
