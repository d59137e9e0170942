// What the header shows: each value less the part of it that is still flying there.
#include "framework/core/currencies/currencies.h"
#include "framework/world/particle_animations/particle_animations.h"
#include "game/contracts/number_utils.h"
#include "game/progression/economy/currencies.h"
#include "game/progression/economy/experience.h"
#include "game/progression/guidance/particle_animations.h"
#include "game/shell/cities/cities.h"
#include "game/shell/production/price_areas.h"
#include "game/ui/game/header.h"
#include "game/ui/game/reward_flight.h"
#include "game/ui/game/ui_settings.h"
#include "platform/core/math.h"
#include "platform/text/localization.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {
namespace {

// Names the particle animation and also the value cache entry that is read for what is still in
// flight. Both uses must keep the same name, or the bar and the level-up check would not see the
// flying experience.
constexpr const char* XP_PROGRESS_FX = "xp_progress";

// Shows what is held less what is still flying to the header. With 500 held and 30 of it in flight
// it shows 470, and reaches 500 once the cache no longer holds anything back.
class KestroCurrencyWidgetModel : public Zandor::ICurrencyWidgetModel, public Injectable {
public:
    // The amount comes as a function, so that each call to Amount reads the balance of that
    // moment, and one class serves both kinds of currency controller, whose getters differ.
    KestroCurrencyWidgetModel(std::string currencyType, std::function<double()> held)
        : _currencyType(std::move(currencyType)), _held(std::move(held)) {}
    void InjectDependencies(Injector& inject) override { inject(_valueCache); }

    std::string CurrencyType() const override { return _currencyType; }
    std::shared_ptr<Sprite> GetSprite() const override { return UISettings::ResourceIcon(_currencyType); }
    std::string Amount() const override {
        return NumberUtils::ToReadableValue(_held() - _valueCache->GetValue(_currencyType));
    }

private:
    UI::IValueCacheSystem* _valueCache{};
    std::string _currencyType;
    std::function<double()> _held;
};

/// The premium currency, which the server counts in whole numbers.
class KestroCurrencyPremiumWidgetModel : public KestroCurrencyWidgetModel {
public:
    using KestroCurrencyWidgetModel::KestroCurrencyWidgetModel;
};

class ZandorHeaderWidgetModel : public Zandor::IHeaderModel, public Injectable {
public:
    explicit ZandorHeaderWidgetModel(std::vector<std::string> resourceIds) : _resourceIds(std::move(resourceIds)) {}
    void InjectDependencies(Injector& inject) override { inject(_container, _currenciesSystem); }
    // Waits for injection, since ModelFor needs both the container and the currencies system. The
    // list is built once, in the order of the ids; later changes in balance come through the
    // models themselves.
    void WhenInjected() override {
        for (const std::string& id : _resourceIds) _models.push_back(ModelFor(id));
    }
    const Zandor::CurrencyWidgetModelList& CurrencyWidgetModels() const override { return _models; }

private:
    // Looks for an ordinary currency first, then for a premium one. An id that neither lookup
    // knows still gets a placeholder, so the list keeps one entry for each id and the later ones
    // do not move up.
    std::shared_ptr<Zandor::ICurrencyWidgetModel> ModelFor(const std::string& id) const {
        if (const auto currency = _currenciesSystem->GetCurrencyController(id)) {
            return _container->Create<KestroCurrencyWidgetModel>(id, [currency] { return currency->GetAmount(); });
        }
        if (const auto premium = _currenciesSystem->GetPremiumCurrencyController(id)) {
            return _container->Create<KestroCurrencyPremiumWidgetModel>(
                id, [premium] { return premium->GetPremiumAmount(); });
        }
        return std::make_shared<Zandor::NullHeaderCurrencyWidgetModel>();
    }

    Container* _container{};
    Zandor::ICurrenciesSystem* _currenciesSystem{};
    std::vector<std::string> _resourceIds;
    Zandor::CurrencyWidgetModelList _models;
};

class LevelProgressModel : public UI::IProgressBarLabelModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_experienceSystem, _valueCache); }

    /// Experience is counted in whole points. Its particles carry shares of a point, so what is still flying is
    /// rounded as the level-up rounds it: the bar is full exactly when the level comes.
    double CurrentAmount() const override {
        // With 120 points held and 20.5 flying, the half rounds to the even 20 and the bar stands
        // at 100; with 21.5 flying it rounds to 22 and the bar stands at 98.
        return Require(_experienceSystem->Model()).Experience() - RoundHalfEven(_valueCache->GetValue(XP_PROGRESS_FX));
    }
    // Read from the experience model at each call, so the bar takes the new level's requirement
    // after a level-up without a new model.
    double MaxAmount() const override {
        return Require(_experienceSystem->Model()).LevelStaticModel().ExperienceNeeded;
    }
    std::string NumberToTextMethod(double amount) const override { return NumberUtils::ToReadableValue(amount); }

private:
    IExperienceSystem* _experienceSystem{};
    UI::IValueCacheSystem* _valueCache{};
};

// Creates its two nested models once and hands the same ones out at each call, while the level and
// the world name are read from their systems whenever they are asked for.
class KestroHeaderWidgetModel : public IKestroHeaderWidgetModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _experienceSystem, _citiesSystem); }
    void WhenInjected() override {
        // Money must stay before gems, as the header's model promises that order. The container
        // creates the nested models so that their own dependencies are injected too.
        _currencies = _container->Create<ZandorHeaderWidgetModel>(
            std::vector{std::string(CurrencyConstants::kMoney), std::string(CurrencyConstants::kGems)});
        _levelProgress = _container->Create<LevelProgressModel>();
    }

    std::shared_ptr<Zandor::IHeaderModel> ZandorHeaderModel() const override { return _currencies; }
    int Level() const override { return Require(_experienceSystem->Model()).VisualLevel(); }
    bool IsAtMax() const override { return Require(_experienceSystem->Model()).IsAtMaxLevel(); }
    // Empty while no city is loaded, so a refresh then clears the label rather than failing.
    std::string WorldName() const override {
        const auto city = _citiesSystem->CurrentLoadedCity();
        return city ? Localize(city->Model().CityNameKey(), LanguageConstants::SHEET_CITIES) : "";
    }
    std::shared_ptr<UI::IProgressBarLabelModel> LevelProgressBarModel() const override { return _levelProgress; }

private:
    Container* _container{};
    IExperienceSystem* _experienceSystem{};
    ICitiesSystem* _citiesSystem{};
    std::shared_ptr<Zandor::IHeaderModel> _currencies;
    std::shared_ptr<UI::IProgressBarLabelModel> _levelProgress;
};

/// The particle module's own listener comes first, so the value cache is up to date at each of these notices.
class ExperienceParticlesUseCases : public IExperienceParticlesUseCases,
                                    public Zandor::IParticleAnimationEventsEmitter,
                                    public Injectable {
public:
    void InjectDependencies(Injector& inject) override {
        inject(_animationsSystem, _pointsService, _uiSystem, _valueCache, _priceAreaSystem, _experienceSystem,
               _ensureExperience);
    }

    // Shows experience flying from a price area to the header; the experience itself is not added
    // here. The flight reports back through the listener methods below, which redraw the bar and
    // check for a level-up as fragments land.
    void AddExperienceProgress(const std::string& originId, double amount) override {
        SceneObject* target = _uiSystem->Header().XpTarget();
        SceneObject* origin = OriginOf(originId);
        Zandor::IParticleAnimation* animation =
            target && origin ? _animationsSystem->CreateAnimation(XP_PROGRESS_FX, "Default") : nullptr;
        // With no target, origin or animation nothing will fly and no notice will follow, so the
        // bar is redrawn at once.
        if (!animation) return _uiSystem->Header().RefreshLevelProgressBar();

        using enum Zandor::ePointScope;
        animation->SetId(originId);
        // Not delayed, so OnAnimationStarted redraws the bar as soon as the flight begins.
        animation->SetIsAppearanceDelayed(false);
        animation->SetFragmentsCount(Require(ParticleAnimationsSettings::GetSettings()).GetFragments(amount));
        // Added before Play, so that the notice of the start is not missed.
        animation->AddListener(*this);
        animation->Play(amount,
                        _pointsService->CreateOriginPoint(origin->GetComponent<RectTransform>() ? Ui : World, *origin),
                        _pointsService->CreateTargetPoint(Ui, *target));
    }

    void OnAnimationStarted(Zandor::IParticleAnimation& animation) override {
        if (!animation.IsAppearanceDelayed()) _uiSystem->Header().RefreshLevelProgressBar();
    }
    void OnAnimationFragmentsReachesTarget(Zandor::IParticleAnimation&, int) override {
        // The bar is drawn before the check, which may raise the level and with it the amount the
        // bar is measured against.
        _uiSystem->Header().RefreshLevelProgressBar();
        CheckIfLevelUp();
    }
    void OnAnimationFinished(Zandor::IParticleAnimation&) override {
        // Checks once more when the whole flight is over, and has the maximum level ensured after
        // that, so that a level-up from this flight comes first.
        CheckIfLevelUp();
        _ensureExperience->EnsureMaxLevel();
    }

private:
    // Null when the area is not found, has no visual, or has one of another type; dynamic_cast of
    // a null pointer is null as well. The caller then skips the flight.
    SceneObject* OriginOf(const std::string& priceAreaId) const {
        const auto area = _priceAreaSystem->Find(priceAreaId);
        const auto* visual = area ? dynamic_cast<KestroPriceAreaVisual*>(area->Visual()) : nullptr;
        return visual ? &visual->XpOrigin() : nullptr;
    }
    // Passes the amount still in flight as it is, with its fractions, so that the experience
    // system can leave it out of account until it lands.
    void CheckIfLevelUp() { _experienceSystem->CheckIfLevelUp(_valueCache->GetValue(XP_PROGRESS_FX)); }

    Zandor::IParticleAnimationsSystem* _animationsSystem{};
    Zandor::IParticleAnimationPointsService* _pointsService{};
    Ref<IKestroUISystem> _uiSystem;
    UI::IValueCacheSystem* _valueCache{};
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    IExperienceSystem* _experienceSystem{};
    EnsureExperienceUseCases* _ensureExperience{};
};

}  // namespace

std::shared_ptr<IKestroHeaderWidgetModel> KestroHeaderService::GetHeaderModel() {
    return _container->Create<KestroHeaderWidgetModel>();
}

// Binds one shared instance of each behind its interface, so code that asks for the interface need
// not know the class, which for the experience particles is private to this namespace.
void UIUseCasesInstaller::Install(Container& container) {
    container.Single<ExperienceParticlesUseCases, IExperienceParticlesUseCases>();
    container.Single<RewardFlightWay, Zandor::IParticleFlightWay>();
}

}  // namespace Norvane::Kestro
