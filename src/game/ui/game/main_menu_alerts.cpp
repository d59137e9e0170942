/*
 * Decides when the badges of three main menu buttons light up and what number they carry. Each
 * condition gets its sources by injection and holds no result of its own, so a badge is as fresh
 * as its last query. For formulas and the shop the count comes first and visibility follows from
 * it. The compass condition answers yes or no and leaves the count at zero. Each condition is tied
 * to an indicator type by a template argument, and those types go into the registry at the end.
 */
#include "game/shell/production/formulas.h"
#include "game/ui/game/compass.h"
#include "game/ui/game/main_menu.h"
#include "services/statistics/statistics.h"

namespace Norvane::Kestro {

/// Counts the unlocked formulas that the player has not looked at.
class MainMenuFormulaAlertCondition : public UI::IAlertIndicatorCondition, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_statistics, _formulas); }
    bool ShouldIndicatorBeVisible() override { return GetAlertAmount() > 0; }
    int GetAlertAmount() override {
        // Only a statistic of exactly 1 marks a formula as seen. With three unlocked formulas, one
        // of them at 1 and two at 0, the amount is 2.
        const auto isUnseen = [this](const auto& formula) { return _statistics->GetInt("NEW_" + formula->Id()) != 1; };
        return static_cast<int>(std::ranges::count_if(_formulas->GetUnlockedFormulas(), isUnseen));
    }

private:
    Core::IStatisticsSystem* _statistics{};
    FormulasSearchUseCases* _formulas{};
};

/// Counts the badges inside the shop whose conditions hold.
class MainMenuShopAlertCondition : public UI::IAlertIndicatorCondition, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }
    bool ShouldIndicatorBeVisible() override { return GetAlertAmount() > 0; }
    int GetAlertAmount() override {
        const auto* shop = _uiSystem->FindController<IKestroShopMenuController>();
        // Without a shop controller, or before it has alerts, the amount is 0 and the badge stays
        // dark.
        if (!shop || !shop->Alerts()) return 0;
        return static_cast<int>(std::ranges::count_if(shop->Alerts()->AlertIndicators(), [](const auto& badge) {
            // Counts visible badges and does not add up their own amounts, so two lit badges give
            // 2 whatever numbers they show.
            return Require(dynamic_cast<IKestroAlertIndicator*>(&*badge)).IsVisible();
        }));
    }

private:
    Ref<IKestroUISystem> _uiSystem;
};

/// Lights for a running tutorial's camera point and for any open pad that asks for coins first.
class CompassAlertCondition : public UI::IAlertIndicatorCondition, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { _targets.InjectDependencies(inject); }
    bool ShouldIndicatorBeVisible() override { return _targets.LightsBadge(); }
    // Zero even while the badge is lit, so visibility must not be derived from the amount here.
    int GetAlertAmount() override { return 0; }

private:
    CompassTargets _targets;
};

class MainMenuFormulaAlertIndicator : public KestroAlertIndicator<MainMenuFormulaAlertCondition> {};
class MainMenuShopAlertIndicator : public KestroAlertIndicator<MainMenuShopAlertCondition> {};
class CompassAlertIndicator : public KestroAlertIndicator<CompassAlertCondition> {};

void RegisterMainMenuAlertTypes(TypeRegistry& types) {
    types.Add<MainMenuFormulaAlertIndicator, MainMenuShopAlertIndicator, CompassAlertIndicator>();
}

}  // namespace Norvane::Kestro
