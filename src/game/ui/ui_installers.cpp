// A scene holds the installer of one UI layer: the genre's or the game's.
#include "game/progression/guidance/tutorials.h"
#include "game/ui/game/buy_button_by_id.h"
#include "game/ui/game/events_listener.h"
#include "game/ui/game/game_menus.h"
#include "game/ui/game/main_menu.h"
#include "game/ui/game/menu_queue.h"
#include "game/ui/game/on_screen_sign.h"
#include "game/ui/game/plain_menus.h"
#include "game/ui/game/sensor_adapters.h"
#include "game/ui/game/ui_settings.h"
#include "game/ui/game/ui_system.h"
#include "game/ui/genre/genre_menus.h"
#include "game/ui/genre/plain_menus.h"
#include "game/ui/genre/services.h"
#include "game/ui/genre/settings_menu.h"
#include "game/ui/genre/shop/shop_menu.h"
#include "game/ui/genre/ui_system.h"
#include "game/ui/genre/video_multiplier.h"
#include "game/ui/genre/vip_area_ui_adapter.h"
#include "game/ui/genre/vip_menu.h"
#include "game/ui/ui_types.h"

namespace Norvane::Zandor {

// Binds one UI system under both the genre's interface and the base one, so callers of either get
// the same object. It is passed in ready-made, hence Instance, while the container makes the other
// two itself.
void ZandorUIDomainInstaller::Install(Container& container, ZandorUISystem& uiSystem) {
    container.Instance<IZandorUISystem, UI::IUISystemBase>(uiSystem);
    container.Single<ZandorUIEventListener, IZandorUIEventListener>();
    container.Single<WorldToUIService, IWorldToUIService>();
}

// Binds the services behind the genre's menus. Controllers ask for them by interface, so an
// implementation can be replaced here without touching the controllers.
void ZandorUIServicesInstaller::Install(Container& container, ZandorMenuControllerRepository& repository) {
    container.Single<HeaderService, IHeaderService>();
    container.Single<FilterInputService, UI::IFilterInputService>();
    // The interface is tied to the genre's controller type; the game's installer binds the same
    // template for IKestroMenuController.
    container.Instance<UI::IMenuControllerRepository<IZandorMenuController>>(repository);
    container.Single<SoundService, UI::ISoundService>();
    container.Single<ZandorMainMenuService, IZandorMainMenuService>();
    container.Single<ShopMenuService, IShopMenuService>();
    container.Single<ZandorSettingsMenuService, IZandorSettingsMenuService>();
    container.Single<GenericMenuService, IGenericMenuService>();
    // The video multiplier and VIP menu controllers call these two services through injected
    // pointers, so both bindings are needed wherever the genre's installer serves those menus.
    container.Single<ZandorVideoMultiplierMenuService, IZandorVideoMultiplierMenuService>();
    container.Single<ZandorVipMenuService, IZandorVipMenuService>();
}

void ZandorUIModuleInstaller::Fields(FieldList& field) {
    field("_uiSystem", _uiSystem);
    field("_repository", _repository);
}

// Some of its layers take arguments, so it installs them one by one.
void ZandorUIModuleInstaller::Install(Container& container, ZandorUISystem& uiSystem,
                                      ZandorMenuControllerRepository& repository) {
    ZandorUIDomainInstaller::Install(container, uiSystem);
    ZandorUIServicesInstaller::Install(container, repository);
    ZandorUIUseCasesInstaller::Install(container);
}

// Static because RegisterGameUITypes below is what calls it, which puts the genre's types into the
// same registry as the game's.
static void RegisterGenreUITypes(TypeRegistry& types) {
    types.Add<ZandorUIModuleInstaller, ZandorUISystem, ZandorMenuControllerRepository, HeaderWidget, CurrencyWidget>();
    types.Add<ZandorMainMenuController, ZandorMainMenuView, GenericMenuController, GenericMenuView, TestMenuController,
              TestMenuView, VipAreaUIAdapter>();
    // Named by hand because Kestro has a LoadingMenuController and a LoadingMenuView as well,
    // registered below without a prefix. The prefix keeps the two pairs apart.
    types.AddAs<LoadingMenuController>("Zandor.LoadingMenuController");
    types.AddAs<LoadingMenuView>("Zandor.LoadingMenuView");
    // The widget is registered with the three states it can choose from. ZandorVideoButtonState is
    // not among them, as it defines no State() and serves as a base.
    types.Add<ZandorVideoWidget, ZandorVideoAdsState, ZandorVideoNoAdsState, ZandorVideoLoadingState>();
}

}  // namespace Norvane::Zandor

namespace Norvane::Kestro {
namespace {

// Changes the default click sound and inherits the rest. The game's installer binds it as
// UI::ISoundService, where the genre's binds plain SoundService.
class KestroSoundService : public Zandor::SoundService {
public:
    static constexpr const char* DEFAULT_CLICK = "sound_kestro_click";
    void PlayDefaultClick() override { Play(DEFAULT_CLICK); }
};

// The string parameter has no name because it is ignored: an amount reads the same whatever is
// passed with it.
class KestroNumberFormatService : public UI::INumberFormatService {
public:
    std::string ToResourceValue(double amount, const std::string&) const override {
        return NumberUtils::ToReadableValue(amount);
    }
};

// Holds queued menus back while any tutorial runs. The tutorials system is asked on every call, so
// the answer turns true again once they end, with no event to listen for.
class MenuQueueAvailableService : public IMenuQueueAvailableService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_tutorialsSystem); }
    bool CanShowMenuFromQueue() const override { return !_tutorialsSystem->IsAnyTutorialRunning(); }

private:
    ITutorialsSystem* _tutorialsSystem{};
};

}  // namespace

// The game's counterpart of ZandorUIDomainInstaller. Code that asks for UI::IUISystemBase, such as
// VipAreaUIAdapter, gets whichever system the installer in use has bound, here the KestroUISystem.
void KestroUIDomainInstaller::Install(Container& container, KestroUISystem& uiSystem) {
    container.Instance<IKestroUISystem, UI::IUISystemBase>(uiSystem);
    // The genre's implementation is used as it is, under the genre's interface, so code written
    // against that interface works in the game's layer too.
    container.Single<Zandor::WorldToUIService, Zandor::IWorldToUIService>();
    container.Single<UI::ValueCacheSystem, UI::IValueCacheSystem>();
    container.Single<MenuQueueService, IMenuQueueService>();
}

// Mixes the two layers: some services are the genre's own classes, such as FilterInputService, and
// some take their place, such as KestroSoundService. Several groups are left to installers of
// their own, which fill the same container.
void KestroUIServicesInstaller::Install(Container& container, KestroMenuControllerRepository& repository) {
    container.Single<MenuQueueAvailableService, IMenuQueueAvailableService>();
    container.Instance<UI::IMenuControllerRepository<IKestroMenuController>>(repository);
    container.Single<Zandor::FilterInputService, UI::IFilterInputService>();
    container.Single<KestroSoundService, UI::ISoundService>();
    container.Single<KestroHeaderService, IKestroHeaderService>();
    container.Single<ScreenLayout, IScreenLayout>();
    container.Single<KestroNumberFormatService, UI::INumberFormatService>();
    WorldWidgetServicesInstaller::Install(container);
    DisplayServicesInstaller::Install(container);
    // The genre's generic menu service stays bound beside the game's; they do not clash, as they
    // have different interfaces.
    container.Single<Zandor::GenericMenuService, Zandor::IGenericMenuService>();
    container.Single<KestroGenericMenuService, IKestroGenericMenuService>();
    KestroMenuServicesInstaller::Install(container);
    MainMenuServiceInstaller::Install(container);
    // One listener stands behind six interfaces, so any state it keeps is shared whichever of them
    // a caller asks for. Genre code that wants IZandorUIEventListener reaches it as well, in place
    // of the ZandorUIEventListener that the genre's installer binds.
    container
        .Single<KestrolUIEventsListener, IKestrolUIEventsListener, Zandor::IZandorUIEventListener, IBonusEventsListener,
                IPurchasesEventsListener, IFarmingToolUIEventsListener, IRotatingOrderEventsListener>();
    container.Single<VideosService, IVideosService>();
}

void KestroUIModuleInstaller::Fields(FieldList& field) {
    field("_uiSystem", _uiSystem);
    field("_repository", _repository);
}

// Some of its layers take arguments, so it installs them one by one.
void KestroUIModuleInstaller::Install(Container& container, KestroUISystem& uiSystem,
                                      KestroMenuControllerRepository& repository) {
    // The same three layers as in ZandorUIModuleInstaller. The first two bind the objects passed
    // in; the use cases need the container alone.
    KestroUIDomainInstaller::Install(container, uiSystem);
    KestroUIServicesInstaller::Install(container, repository);
    UIUseCasesInstaller::Install(container);
}

// Registers the UI types of both layers, the genre's first. A new controller, view or widget has
// to be added to one of these lists, or to a helper called from here, for this function to
// register it.
void RegisterGameUITypes(TypeRegistry& types) {
    Zandor::RegisterGenreUITypes(types);
    types.Add<KestroUIModuleInstaller, KestroUISystem, KestroMenuControllerRepository, KestroIPadCanvasScaler,
              KestroUIShortcuts, KestroHeaderWidget, UISettings, BuyButtonById, VideoButtonWidget>();
    types.Add<KestroGenericMenuController, KestroGenericMenuView, LoadingMenuController, LoadingMenuView>();
    types.Add<JoystickVisibilityAnimationOnPressed, JoystickVisibilityAnimationOnReleased, JoystickHint,
              AlwaysFaceCameraWidget, SafeCinematicUIAnimation>();
    types.Add<MainMenuController, MainMenuView, TemporalBonusWidget, TemporalBonusWidgetPool, OrderWidget,
              OrderVisibilityAnimation, PlayerDepositWidget, MainMenuOfferWidget, MainMenuTimerOfferWidget>();
    types.Add<AlertIndicatorsControllerWidget, OfferAlertIndicator>();
    // The alert and game menu types have helpers of their own that fill the same registry, so look
    // there before adding such a type here, or it may be registered twice.
    RegisterMainMenuAlertTypes(types);
    RegisterGameMenusTypes(types);
    types.Add<ProductWidget, ProductWidgetPool, ProductProgressWidget, ProductProgressWidgetPool,
              ProductProgressInProgressState, ProductProgressCompletedState, ProductProgressBarWidget,
              ProductProgressWidgetStateAnimationData, SeparatorWidget, SeparatorWidgetPool>();
    types.Add<DepositInputWidget, DepositOutputWidget, PriceAreaProductsWidget, OrderCustomerProductsWidget,
              ProductAdWidget, OnScreenSign, ScreenPart, ScreenCover, WorldMark, PlayerFigure, GroundMark, InSight>();
    // These adapters belong to the game; the genre's VipAreaUIAdapter is registered with the
    // genre's types.
    types.Add<SensorToUpgradesMenuAdapter, KestroSensorToVipAreaAdapter, SensorToUIVisibilityAdapter>();
}

}  // namespace Norvane::Kestro
