/*
 * Turns shop ids into typed records and answers for each record what the device's store knows
 * about it: product, price and whether it was bought. Ids go through the static tables first, and
 * the record's sku then leads to the native product. Purchases are handed to the purchases system,
 * in-app ones behind the loading menu and in-game ones directly. The component at the end shares
 * no state with the front: it polls the last purchase result every update and fades its card by
 * it.
 */
#include "game/ui/game/shop/store_front.h"

#include "app/purchases/native_store.h"
#include "app/purchases/purchases.h"
#include "game/contracts/menu_constants.h"
#include "platform/canvas/canvas.h"
#include "services/assets/asset_provider.h"

namespace Norvane::Kestro {

void StoreFront::InjectDependencies(Injector& inject) {
    inject(_staticModel, _assetProvider, _nativeInApps, _purchasesSystem, _uiSystem);
}

InAppRecord StoreFront::FindInApp(std::string_view id) const {
    // The cast gives null for a record of another type too, so callers test one pointer for both
    // cases.
    return std::dynamic_pointer_cast<KestroInAppStaticModel>(_staticModel->GetInApp(id));
}

InGameRecord StoreFront::FindInGame(std::string_view id) const {
    return std::dynamic_pointer_cast<KestroInGameStaticModel>(_staticModel->GetInGame(id));
}

std::vector<InAppRecord> StoreFront::InApps() const {
    std::vector<InAppRecord> records;
    for (const std::string& id : _staticModel->InApps()) {
        // Ids without a usable record are skipped, so the list holds no nulls but may be shorter
        // than the table.
        if (auto record = FindInApp(id)) records.push_back(std::move(record));
    }
    return records;
}

std::vector<InGameRecord> StoreFront::InGames() const {
    std::vector<InGameRecord> records;
    for (const std::string& id : _staticModel->InGames()) {
        if (auto record = FindInGame(id)) records.push_back(std::move(record));
    }
    return records;
}

std::shared_ptr<Sprite> StoreFront::GetIcon(const std::string& name) const {
    return _assetProvider->ProvideResourceByName<Sprite>(name);
}

std::shared_ptr<Core::NativeInApp> StoreFront::FindProduct(const KestroInAppStaticModel& inApp) const {
    return _nativeInApps->NativeInApps().Get(inApp.sku);
}

std::string StoreFront::GetStorePrice(const KestroInAppStaticModel& inApp) const {
    if (const auto product = FindProduct(inApp)) return product->Price();
    Log::Error("Native inApp [{}] not found", inApp.id);
    return {};
}

bool StoreFront::HasPurchased(const KestroInAppStaticModel& inApp) const {
    return _nativeInApps->HasPurchased(inApp.sku);
}

void StoreFront::PurchaseInApp(const std::string& id) {
    if (!FindInApp(id)) return;
    // The purchase is appended to the show tween, so the loading menu is up before the store is
    // asked. The id is captured by copy because the callback outlives this call.
    _uiSystem->ShowMenu(MenuConstants::LOADING).AppendCallback(Guarded(this, [this, id] {
        _purchasesSystem->PurchaseInApp(id, nullptr);
    }));
}

void StoreFront::PurchaseInGame(const std::string& id) {
    _purchasesSystem->PurchaseInGame(id, nullptr);
}

void StepsAsideForTheStore::InjectDependencies(Injector& inject) {
    inject(_nativeInApps);
}

void StepsAsideForTheStore::WhenEnabled() {
    // A card left faded out by an earlier purchase starts fully visible again.
    _aside = false;
    GetObject().RequireComponent<CanvasGroup>().SetAlpha(1);
}

void StepsAsideForTheStore::Update() {
    constexpr float kFadeSeconds = 0.15f;
    const Core::PURCHASE_RESULT result = _nativeInApps->LastPurchaseResult();
    if (result == Core::PURCHASE_RESULT::IN_PROCESS) _aside = true;
    if (result == Core::PURCHASE_RESULT::SUCCESS) _aside = false;
    auto& group = GetObject().RequireComponent<CanvasGroup>();
    // Unscaled time keeps the fade running at any game speed. A frame of 0.03 s gives a step of
    // 0.2, so a full fade takes five such frames.
    const float step = GetClock().UnscaledDeltaTime() / kFadeSeconds;
    group.SetAlpha(group.Alpha() + (_aside ? -step : step));
}

}  // namespace Norvane::Kestro
