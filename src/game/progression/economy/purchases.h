#pragma once

#include "app/purchases/purchases.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Core {
class INativeInAppSystem;
}
namespace Norvane::UI {
class ISoundService;
}
namespace Norvane::Zandor {
class CurrenciesUseCases;
class ISaveSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class FarmingToolsPurchaseUseCases;
class IKestrolUIEventsListener;
class IKestroUISystem;
class IManagersSystem;
class KestroParticleAnimationsUseCases;

/// Gives the player what a purchase contains, but for the gems, which the server has granted, and saves remotely.
class PurchasesEventsEmitter : public Core::IPurchasesEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void OnPurchaseInAppCancel(const std::shared_ptr<Core::InAppStaticModel>&) override { HideLoading(nullptr); }
    /// A product that the store holds a receipt for was refused as owned already: the player is told so.
    void OnPurchaseInAppError(const std::shared_ptr<Core::InAppStaticModel>& inApp) override;
    void OnPurchaseInAppSuccess(const std::shared_ptr<Core::InAppStaticModel>& inApp) override;
    void OnPurchaseInGameCancel(const std::shared_ptr<Core::InGameStaticModel>&) override {}
    void OnPurchaseInGameError(const std::shared_ptr<Core::InGameStaticModel>&) override {}
    void OnPurchaseInGameSuccess(const std::shared_ptr<Core::InGameStaticModel>& inGame) override;

    /// Gives what an earlier game scene held for a load that never ended, once this game has loaded.
    void WhenInjected() override;

private:
    /// A grant that comes while the game loads waits for the load, which would otherwise overwrite it. It is kept
    /// beyond this game scene, so that a change of scene before the load ends leaves it to the next game that loads.
    void OnceLoaded(std::shared_ptr<Core::InAppStaticModel> inApp, std::shared_ptr<Core::InGameStaticModel> inGame);
    void GiveHeldOnceLoaded();
    Routine GiveHeldWhenLoaded();
    void GrantInApp(const std::shared_ptr<Core::InAppStaticModel>& inApp);
    void GrantInGame(const std::shared_ptr<Core::InGameStaticModel>& inGame);
    void GiveResource(std::string_view resource, int amount, std::string_view itemType);
    void ShowParticles(std::string_view resource, int amount);
    void SayAlreadyOwned();
    /// Only a loading menu that is on the stack: a grant held over a change of scene, or a purchase that no menu
    /// started, has none to hide.
    void HideLoading(Action onHidden);
    Routine HideLoadingOnceShown(Action onHidden);

    IKestroUISystem* _uiSystem{};
    Zandor::CurrenciesUseCases* _currenciesUseCases{};
    Zandor::ISaveSystem* _saveSystem{};
    IManagersSystem* _managersSystem{};
    FarmingToolsPurchaseUseCases* _toolsPurchaseUseCases{};
    UI::ISoundService* _soundService{};
    KestroParticleAnimationsUseCases* _particleAnimations{};
    IKestrolUIEventsListener* _uiEventsListener{};
    Ref<Core::INativeInAppSystem> _nativeInApps;
    RoutineHandle _givingHeld;
};

using PurchasesDomainInstaller = BindsNothing;  // the app's purchase module
struct PurchasesServicesInstaller {
    static void Install(Container& container);
};
using PurchasesUseCasesInstaller = BindsNothing;
struct PurchasesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
