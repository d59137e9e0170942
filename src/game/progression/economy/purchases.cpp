/*
 * Turns a completed purchase into goods. Success events pass through OnceLoaded, which grants at
 * once if the save is loaded and nothing is queued. Otherwise the grant joins a list kept in a
 * runtime module, and a single routine drains that list in order once the load has ended. Both
 * grant paths add currency, save, and report to the UI listener; the in-app path also hires
 * managers, may unlock a tool, and reports only after the loading menu has been dealt with.
 */
#include "game/progression/economy/purchases.h"

#include "app/purchases/native_store.h"
#include "framework/core/save/save_system.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/menus.h"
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
           _particleAnimations, _uiEventsListener, _nativeInApps);
}

namespace {

/// The grants that wait for a game to finish loading. They live as long as the runtime, so that a change of scene
/// before the load ends (a restart while the server's copy of the save is out of reach) does not drop them.
struct HeldPurchaseGrants {
    // The callers fill one pointer and pass null for the other, so a set inApp marks an in-app
    // product, and otherwise inGame is read.
    struct Grant {
        std::shared_ptr<Core::InAppStaticModel> inApp;
        std::shared_ptr<Core::InGameStaticModel> inGame;

        std::string Name() const {
            return inApp ? fmt::format("inApp {}", Require(inApp).id) : fmt::format("inGame {}", Require(inGame).id);
        }
    };
    std::vector<Grant> grants;
};

}  // namespace

void PurchasesEventsEmitter::OnPurchaseInAppSuccess(const std::shared_ptr<Core::InAppStaticModel>& inApp) {
    OnceLoaded(inApp, nullptr);
}

void PurchasesEventsEmitter::OnPurchaseInAppError(const std::shared_ptr<Core::InAppStaticModel>& inApp) {
    // A null product counts as not owned, and the loading menu then closes without a message.
    const bool owned = inApp && _nativeInApps->HasPurchased(inApp->sku);
    HideLoading(owned ? Guarded(this, [this] { SayAlreadyOwned(); }) : Action());
}

void PurchasesEventsEmitter::SayAlreadyOwned() {
    auto* message = _uiSystem->FindController<IKestroGenericMenuController>(MenuConstants::GENERIC);
    if (!message) return Log::Error("#InApp# No menu can say that a product is owned already");
    message->SetLocalizationKeys("UI_ALREADY_OWNED_TITLE", "UI_ALREADY_OWNED_MESSAGE", "UI_ACCEPT", "",
                                 LanguageConstants::SHEET_UI);
    _uiSystem->ShowMenu(MenuConstants::GENERIC);
}

void PurchasesEventsEmitter::OnPurchaseInGameSuccess(const std::shared_ptr<Core::InGameStaticModel>& inGame) {
    OnceLoaded(nullptr, inGame);
}

void PurchasesEventsEmitter::WhenInjected() {
    // This scene's emitter starts with an idle handle, so grants left in the list need a new
    // routine to give them.
    if (!GetModule<HeldPurchaseGrants>().grants.empty()) GiveHeldOnceLoaded();
}

void PurchasesEventsEmitter::OnceLoaded(std::shared_ptr<Core::InAppStaticModel> inApp,
                                        std::shared_ptr<Core::InGameStaticModel> inGame) {
    // Being loaded is not enough: while older grants are still queued, a new one goes behind them,
    // so that purchases are given in the order they came.
    if (_saveSystem->IsLoaded() && GetModule<HeldPurchaseGrants>().grants.empty()) {
        return inApp ? GrantInApp(inApp) : GrantInGame(inGame);
    }
    // The arguments are moved away here, so the log line reads the stored grant. It must do so
    // before GiveHeldOnceLoaded, whose routine erases grants from the list.
    const HeldPurchaseGrants::Grant& held =
        GetModule<HeldPurchaseGrants>().grants.emplace_back(std::move(inApp), std::move(inGame));
    Log::Info("#InApp# Holding the purchase {} until the game has loaded", held.Name());
    GiveHeldOnceLoaded();
}

void PurchasesEventsEmitter::GiveHeldOnceLoaded() {
    // One routine serves the whole list. A grant added while it runs is picked up by its loop, so
    // a second one is not started.
    if (!_givingHeld.IsRunning()) _givingHeld = StartDetached(GiveHeldWhenLoaded());
}

Routine PurchasesEventsEmitter::GiveHeldWhenLoaded() {
    co_await Until([this] { return _saveSystem->IsLoaded(); });
    // Each grant leaves the list before it is given, so that one that fails is neither given twice nor in the way.
    std::vector<HeldPurchaseGrants::Grant>& grants = GetModule<HeldPurchaseGrants>().grants;
    while (!grants.empty()) {
        // A copy, not a reference: the erase on the next line destroys or overwrites the front
        // element, while the name and the models are still needed.
        const HeldPurchaseGrants::Grant grant = grants.front();
        grants.erase(grants.begin());
        Log::Info("#InApp# Giving the purchase {}, held until the game had loaded", grant.Name());
        CallAndLog([&] { grant.inApp ? GrantInApp(grant.inApp) : GrantInGame(grant.inGame); });
    }
}

void PurchasesEventsEmitter::GrantInApp(const std::shared_ptr<Core::InAppStaticModel>& inApp) {
    constexpr int kSlots = 3;
    // The cast is to a reference, so a model of another type throws here, before anything has been
    // given.
    const auto& pack = dynamic_cast<const KestroInAppStaticModel&>(Require(inApp));
    // A pack may use fewer than three slots: GiveResource ignores one with an empty resource or an
    // amount of 0.
    for (int slot = 0; slot < kSlots; ++slot) {
        GiveResource(pack.GetResourceType(slot), pack.GetResourceAmount(slot), CurrencyConstants::kItemTypeInApp);
        ShowParticles(pack.GetResourceType(slot), pack.GetResourceAmount(slot));
    }
    for (const std::string& manager : pack.managers) _managersSystem->HireManager(manager);
    if (!pack.golden_tool.empty()) _toolsPurchaseUseCases->UnlockGoldTool(pack.golden_tool);
    // The save comes after the currencies, managers and tool, so that it covers the whole pack.
    _saveSystem->Save(true, nullptr);
    _soundService->Play("sound_kestro_reward");
    // The id is captured by value because the callback can run after this method has returned,
    // when the reference to the pack may no longer be valid.
    HideLoading(Guarded(this, [this, id = pack.id] { _uiEventsListener->OnPurchaseInAppSuccess(id); }));
}

// No loading menu is involved here, so the listener is told directly instead of through
// HideLoading.
void PurchasesEventsEmitter::GrantInGame(const std::shared_ptr<Core::InGameStaticModel>& inGame) {
    const Core::InGameStaticModel& item = Require(inGame);
    GiveResource(item.result_resource, item.amount_result, CurrencyConstants::kItemTypeInGame);
    _saveSystem->Save(true, nullptr);
    ShowParticles(item.result_resource, item.amount_result);
    _uiEventsListener->OnPurchaseInGameSuccess(item.id);
}

void PurchasesEventsEmitter::GiveResource(std::string_view resource, int amount, std::string_view itemType) {
    // Gems are left out because the server has granted them already, and adding them here would
    // count them twice. A slot of 500 gems adds nothing, while 500 of another resource adds 500.
    if (resource.empty() || amount <= 0 || resource == CurrencyConstants::kGems) return;
    _currenciesUseCases->AddCurrency(resource, amount, itemType, "none");
}

void PurchasesEventsEmitter::ShowParticles(std::string_view resource, int amount) {
    // A resource that is not a currency gets no particles.
    if (!CurrencyConstants::IsCurrency(resource)) return;
    _particleAnimations->ShowCurrencyReward(resource, amount, _uiSystem->UIContainer().GetObject(), false, false, {});
}

void PurchasesEventsEmitter::HideLoading(Action onHidden) {
    StartDetached(HideLoadingOnceShown(std::move(onHidden)));
}

// A menu that is still appearing refuses to hide, so a quick answer would leave the loading screen up for good.
Routine PurchasesEventsEmitter::HideLoadingOnceShown(Action onHidden) {
    const Ref loading(_uiSystem->FindController<IKestroMenuController>(MenuConstants::LOADING));
    co_await While([loading] { return loading && loading->View().IsTransitioning(); });
    // The menu may have gone during the wait, so it is tested again. With nothing to hide, the
    // callback still has to run, or the purchase would never be reported to the listener.
    if (!loading || std::ranges::count(_uiSystem->MenusInStack(), loading.Get()) == 0) {
        if (onHidden) onHidden();
        co_return;
    }
    // The callback is tied to the end of the hide, so a message that it opens comes after the
    // loading menu has closed.
    _uiSystem->HideMenu(MenuConstants::LOADING).OnComplete(std::move(onHidden));
}

void PurchasesServicesInstaller::Install(Container& container) {
    container.Single<PurchasesEventsEmitter, Core::IPurchasesEventsEmitter>();
}

void PurchasesModuleInstaller::Install(Container& container) {
    // Only the services layer binds anything; the other two are aliases of BindsNothing.
    InstallLayers<PurchasesDomainInstaller, PurchasesServicesInstaller, PurchasesUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
