// Opens the genre's menus that the game has its own of, and hosts the widgets that the game's main menu lacks.
#include "devtools/ui_sample/test_menus.h"
#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/vips/vips.h"
#include "game/ui/game/main_menu_widgets.h"
#include "game/ui/genre/plain_menus.h"
#include "game/ui/genre/ui_system.h"
#include "game/ui/genre/video_multiplier.h"
#include "game/ui/genre/vip_menu.h"
#include "platform/text/format.h"
#include "platform/text/localization.h"

namespace Norvane::Samples {
namespace {

using namespace Zandor;

// Sets its three widgets up once, feeds them on each update, and opens a menu when one of them is
// clicked. It listens to all three itself.
class GenreMenusSample : public Component,
                         public IComponentInitializable,
                         public IVIPWidgetEventsListener,
                         public IVideoMultiplierWidgetEventsListener,
                         public Kestro::IMainMenuOfferWidgetEventsListener {
public:
    void Fields(FieldList& field) override {
        field("_vipWidget", _vipWidget);
        field("_multiplierWidget", _multiplierWidget);
        field("_offerWidget", _offerWidget);
        field("_offerSeconds", _offerSeconds);
    }
    void Methods(MethodList& method) override {
        method("CallVip", [this] {
            // One tick longer than the whole delay ends the wait at once: a delay of 30 gives a
            // tick of 31. In any other state the extra time would count towards something else, so
            // the button then does nothing.
            if (_vip && _vip->State() == eVipState::DELAYED) _vip->Tick(_vip->Delay() + 1);
        });
        method("ShowTestMenu", [this] { _uiSystem->ShowMenu(ZandorMenus::TEST); });
    }
    void InjectDependencies(Injector& inject) override {
        inject(_container, _uiSystem, _vipsSystem, _bonusesSystem, _bonusesUseCases);
    }

    void InitializeComponent() override {
        // `_vip` also marks that initialisation has begun; `Update` does nothing while it is null.
        _vip = _vipsSystem->GetVip(VipConstants::kMoneyControllerId);
        _vipWidget->Initialize();
        _vipWidget->SetListener(this);
        _vipWidget->SetData(_container->Create<VIPWidgetModel>(_vip));
        _vipWidget->Refresh();
        // The widget begins hidden, and `Update` shows it once the visit is active.
        _vipWidget->HideInstantly();

        _multiplierWidget->Initialize();
        // No model is set here, since `Update` supplies one each time.
        _multiplierWidget->SetListener(this);

        _offerWidget->Initialize();
        _offerWidget->SetListener(this);
        _offerWidget->SetData(_offer);
    }

    void OnVipButtonClicked(const std::string& vipId) override {
        // The menu has to know which VIP it is about before it is shown. The offer below follows
        // the same order with its texts.
        Require(_uiSystem->FindController<IZandorVipMenuController>(ZandorMenus::VIP)).SetData(vipId);
        _uiSystem->ShowMenu(ZandorMenus::VIP);
    }
    void OnVideoMultiplierButtonClicked() override { _uiSystem->ShowMenu(ZandorMenus::VIDEO_MULTIPLIER); }
    void OnOfferButtonClicked(const std::string& offerId) override {
        Require(_uiSystem->FindController<GenericMenuController>(ZandorMenus::GENERIC))
            .SetRawTexts(Localize("UI_SAMPLE_OFFER_TITLE"),
                         FormatText(Localize("UI_SAMPLE_OFFER_DESC_FORMAT"), offerId), Localize("UI_ACCEPT"));
        _uiSystem->ShowMenu(ZandorMenus::GENERIC);
    }

private:
    void Update() override {
        if (!_vip) return;
        const float deltaTime = GetClock().DeltaTime();
        _bonusesSystem->Tick(deltaTime);  // the scene's game system does not

        const bool isVisiting = _vip->State() == eVipState::ACTIVE;
        // Acts only where the wanted and the current visibility differ, so `Show` and `Hide` are
        // not repeated while they agree.
        if (isVisiting != _vipWidget->IsVisible()) isVisiting ? _vipWidget->Show() : _vipWidget->Hide();

        // The bonus is looked up each time, because it can start or run out between two updates.
        _multiplierWidget->SetData(
            std::make_shared<VideoMultiplierWidgetModel>(_bonusesUseCases->TryGetBonus<ITimedBonusController>(
                ZandorVideoMultiplierMenuModel::VIDEO_MULTIPLIER_BONUS_ID)));
        _multiplierWidget->Refresh();

        _offerSeconds = std::max(_offerSeconds - deltaTime, 0.0f);
        // Rounding up keeps the last second on display until the time is really over: 0.2 gives 1,
        // and only 0 gives 0. The clamp above keeps the value from going negative.
        _offer->remainingTime = static_cast<int>(std::ceil(_offerSeconds));
        _offerWidget->Tick(deltaTime);
    }

    Ref<VIPWidget> _vipWidget;
    Ref<VideoMultiplierWidget> _multiplierWidget;
    Ref<Kestro::MainMenuTimerOfferWidget> _offerWidget;
    float _offerSeconds = 900;

    Container* _container{};
    Ref<IZandorUISystem> _uiSystem;
    IVipsSystem* _vipsSystem{};
    IBonusesSystem* _bonusesSystem{};
    BonusesUseCases* _bonusesUseCases{};
    std::shared_ptr<IVipController> _vip;
    // Created with the component and kept for its lifetime. `Update` changes this one model in
    // place instead of handing the widget a new one.
    std::shared_ptr<Kestro::TestMainMenuOfferWidgetModel> _offer =
        std::make_shared<Kestro::TestMainMenuOfferWidgetModel>();
};

}  // namespace

void RegisterGenreMenusSampleTypes(TypeRegistry& types) {
    types.Add<GenreMenusSample>();
}

}  // namespace Norvane::Samples
