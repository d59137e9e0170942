#include "game/progression/economy/purchases.h"

#include "framework/core/save/save_system.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/ui_events.h"
#include "game/contracts/ui_system.h"
#include "game/progression/economy/currencies.h"
#include "game/progression/economy/managers.h"
#include "game/progression/guidance/particle_animations.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/static_tables.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {

void PurchasesEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_uiSystem, _currenciesUseCases, _saveSystem, _managersSystem, _toolsPurchaseUseCases, _soundService,
           _particleAnimations, _uiEventsListener);
}

void PurchasesEventsEmitter::OnPurchaseInAppSuccess(const std::shared_ptr<Core::InAppStaticModel>& inApp) {
    OnceLoaded([this, inApp] { GrantInApp(inApp); });
}

void PurchasesEventsEmitter::OnPurchaseInGameSuccess(const std::shared_ptr<Core::InGameStaticModel>& inGame) {
    OnceLoaded([this, inGame] { GrantInGame(inGame); });
}

void PurchasesEventsEmitter::OnceLoaded(Action grant) {
    if (_saveSystem->IsLoaded()) return grant();
    Log::Info("Granting the purchase once the game has loaded");
    StartDetached(GrantOnceLoaded(std::move(grant)));
}

Routine PurchasesEventsEmitter::GrantOnceLoaded(Action grant) {
    co_await Until([this] { return _saveSystem->IsLoaded(); });
    grant();
}

void PurchasesEventsEmitter::GrantInApp(const std::shared_ptr<Core::InAppStaticModel>& inApp) {
    constexpr int kSlots = 3;
    const auto& pack = dynamic_cast<const KestroInAppStaticModel&>(Require(inApp));
    for (int slot = 0; slot < kSlots; ++slot) {
        GiveResource(pack.GetResourceType(slot), pack.GetResourceAmount(slot), CurrencyConstants::kItemTypeInApp);
        ShowParticles(pack.GetResourceType(slot), pack.GetResourceAmount(slot));
    }
    for (const std::string& manager : pack.managers) _managersSystem->HireManager(manager);
    if (!pack.golden_tool.empty()) _toolsPurchaseUseCases->UnlockGoldTool(pack.golden_tool);
    _saveSystem->Save(true, nullptr);
    _soundService->Play("sound_kestro_reward");
    HideLoading(Guarded(this, [this, id = pack.id] { _uiEventsListener->OnPurchaseInAppSuccess(id); }));
}

void PurchasesEventsEmitter::GrantInGame(const std::shared_ptr<Core::InGameStaticModel>& inGame) {
    const Core::InGameStaticModel& item = Require(inGame);
    GiveResource(item.result_resource, item.amount_result, CurrencyConstants::kItemTypeInGame);
    _saveSystem->Save(true, nullptr);
    ShowParticles(item.result_resource, item.amount_result);
    _uiEventsListener->OnPurchaseInGameSuccess(item.id);
}

void PurchasesEventsEmitter::GiveResource(std::string_view resource, int amount, std::string_view itemType) {
    if (resource.empty() || amount <= 0 || resource == CurrencyConstants::kGems) return;
    _currenciesUseCases->AddCurrency(resource, amount, itemType, "none");
}

void PurchasesEventsEmitter::ShowParticles(std::string_view resource, int amount) {
    if (!CurrencyConstants::IsCurrency(resource)) return;
    _particleAnimations->ShowCurrencyReward(resource, amount, _uiSystem->UIContainer().GetObject(), false, false, {});
}

void PurchasesEventsEmitter::HideLoading(Action onHidden) {
    StartDetached(HideLoadingOnceShown(std::move(onHidden)));
}

// A menu that is still appearing refuses to hide, so a quick answer would leave the loading screen up for good.
Routine PurchasesEventsEmitter::HideLoadingOnceShown(Action onHidden) {
    const Ref loading(_uiSystem->FindController<UI::IMenuController>(MenuConstants::LOADING));
    co_await While([loading] { return loading && loading->View().IsTransitioning(); });
    _uiSystem->HideMenu(MenuConstants::LOADING).OnComplete(std::move(onHidden));
}

void PurchasesServicesInstaller::Install(Container& container) {
    container.Single<PurchasesEventsEmitter, Core::IPurchasesEventsEmitter>();
}

void PurchasesModuleInstaller::Install(Container& container) {
    InstallLayers<PurchasesDomainInstaller, PurchasesServicesInstaller, PurchasesUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
