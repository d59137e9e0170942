#pragma once

#include "game/shell/game/static_tables.h"
#include "platform/canvas/sprite.h"
#include "ui_framework/menus/menu_interfaces.h"

namespace Norvane::Core {
class IAssetProvider;
class INativeInAppSystem;
class IPurchasesSystem;
class NativeInApp;
}  // namespace Norvane::Core

namespace Norvane::Kestro {

using InAppRecord = std::shared_ptr<KestroInAppStaticModel>;
using InGameRecord = std::shared_ptr<KestroInGameStaticModel>;

/// What every menu that sells needs: the records, their pictures and prices, and the way to buy them.
class StoreFront : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    // An unknown id is logged, and gives null.
    InAppRecord FindInApp(std::string_view id) const;
    InGameRecord FindInGame(std::string_view id) const;
    // In the tables' order.
    std::vector<InAppRecord> InApps() const;
    std::vector<InGameRecord> InGames() const;

    std::shared_ptr<Sprite> GetIcon(const std::string& name) const;
    /// Null until the device's store has loaded it.
    std::shared_ptr<Core::NativeInApp> FindProduct(const KestroInAppStaticModel& inApp) const;
    /// Empty, with an error in the log, without the store's product.
    std::string GetStorePrice(const KestroInAppStaticModel& inApp) const;
    bool HasPurchased(const KestroInAppStaticModel& inApp) const;

    /// Shows the loading menu, which the outcome hides. An unknown id has no outcome, so it starts nothing.
    void PurchaseInApp(const std::string& id);
    void PurchaseInGame(const std::string& id);

private:
    KestroGameStaticModel* _staticModel{};
    Core::IAssetProvider* _assetProvider{};
    Ref<Core::INativeInAppSystem> _nativeInApps;
    Core::IPurchasesSystem* _purchasesSystem{};
    Ref<UI::IUISystemBase> _uiSystem;
};

/// On the loading menu's card. While the device's store works on a purchase, its own page lies over the game and waits
/// for the player, so the card fades out under it and only the page is read; it fades back once the store has said
/// yes, for the wait on the server's grant. Any other answer leaves it out of sight while the loading menu goes.
class StepsAsideForTheStore : public Component {
public:
    void InjectDependencies(Injector& inject) override;
    void WhenEnabled() override;

private:
    void Update() override;

    Ref<Core::INativeInAppSystem> _nativeInApps;
    bool _aside = false;
};

}  // namespace Norvane::Kestro
