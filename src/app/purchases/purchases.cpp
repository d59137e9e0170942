/*
 * Looks up a pack or item by id, passes it to the system that buys it, and turns the outcome into
 * onPurchased and one of the emitter's events. Packs are judged by the result of the server call,
 * items by a PURCHASE_RESULT.
 */
#include "app/purchases/purchases.h"

#include "app/purchases/in_apps.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {

void PurchaseSystem::InjectDependencies(Injector& inject) {
    inject(_staticModel, _inAppSystem, _inGameSystem);
    // Stays null where the container binds no emitter, so both callbacks test it before use.
    inject.Optional(_emitter);
}

void PurchaseSystem::PurchaseInApp(const std::string& inAppId, Action onPurchased) {
    const auto pack = _staticModel->GetInApp(inAppId);
    // An unknown id ends here with a log entry; neither onPurchased nor the emitter hears of it.
    if (!pack) return Log::Error("Tried to purchase inapp with non existent id {}", inAppId);

    // The declared type picks the Purchase overload that hands over the call itself, whose result
    // is finer than a PURCHASE_RESULT.
    const OnPurchaseEnds ended = Guarded(this, [this, pack, onPurchased](CallInApp& call) {
        const bool granted = call.result == CallBase::RESULT_OK;
        if (granted && onPurchased) onPurchased();
        if (!_emitter) return;
        if (granted) return _emitter->OnPurchaseInAppSuccess(pack);
        if (call.result == CallBase::RESULT_CALL_ERROR) return _emitter->OnPurchaseInAppError(pack);
        // Takes every result other than the two above, so a device cancel and an unavailable store
        // both end up here.
        _emitter->OnPurchaseInAppCancel(pack);
    });
    _inAppSystem->Purchase(pack, kShopContext, ended);
}

void PurchaseSystem::PurchaseInGame(const std::string& inGameId, Action onPurchased) {
    const auto item = _staticModel->GetInGame(inGameId);
    if (!item) return Log::Error("Tried to purchase inGame with non existent id {}", inGameId);

    // The values IN_PROCESS and PURCHASING_UNAVAILABLE would match none of the tests and raise no
    // event.
    const auto ended = [this, item, onPurchased](PURCHASE_RESULT result) {
        if (result == PURCHASE_RESULT::SUCCESS && onPurchased) onPurchased();
        if (!_emitter) return;
        if (result == PURCHASE_RESULT::SUCCESS) _emitter->OnPurchaseInGameSuccess(item);
        if (result == PURCHASE_RESULT::ERROR) _emitter->OnPurchaseInGameError(item);
        if (result == PURCHASE_RESULT::CANCEL) _emitter->OnPurchaseInGameCancel(item);
    };
    _inGameSystem->Purchase(item, kShopContext, Guarded(this, ended));
}

void PurchasesDomainInstaller::Install(Container& container) {
    container.Single<PurchaseSystem, IPurchasesSystem>();
}

void PurchasesModuleInstaller::Install(Container& container) {
    InstallLayers<PurchasesDomainInstaller, PurchasesUseCasesInstaller>(container);
}

void RegisterPurchasesTypes(TypeRegistry& types) {
    types.Add<InAppSettings, NativeInAppStoreSystem, InAppSystem, TaskInitNativeInApps, DIInAppInstaller,
              PurchaseShortcuts>();
}

}  // namespace Norvane::Core
