#pragma once

// What completing a price area brings, besides the building. Each sits on the area's own object.

#include "framework/core/consequences/consequences.h"
#include "platform/engine.h"

namespace Norvane::Core {
class IAnalyticsProvider;
}
namespace Norvane::Zandor {
class ICharactersSystem;
class IEmployeesSystem;
class IPriceAreaSystem;
class VipAreaBehaviour;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IExperienceParticlesUseCases;
class IExperienceSystem;
class IKestroGoalsSystem;
class IKestroUISystem;
class IVideoSystem;
class KestroGameStaticModel;
class KestroPickupProductsUseCases;

/// Gives the experience of the area's whole price. A product that the table lacks gives none.
class PriceAreaExperienceConsequence : public Component, public Zandor::IConsequence {
public:
    void InjectDependencies(Injector& inject) override;
    void Run() override;

private:
    IExperienceSystem* _experienceSystem{};
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    KestroGameStaticModel* _staticModel{};
    IExperienceParticlesUseCases* _experienceParticles{};
};

class PriceAreaRewardsConsequence : public Component, public Zandor::IConsequence {
public:
    void InjectDependencies(Injector& inject) override;
    void Run() override;

private:
    KestroPickupProductsUseCases* _pickups{};
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
};

/// Stands back when a level-up is due, which tries an interstitial of its own; so it goes after the experience.
class PriceAreaShowInterstitialConsequence : public Component, public Zandor::IConsequence {
public:
    void Fields(FieldList& field) override { field("tryShowInterstitialDelay", _tryShowInterstitialDelay); }
    void InjectDependencies(Injector& inject) override;
    void Run() override { StartDetached(TryShowInterstitial()); }

    void OnVideoWatched() {}

private:
    Routine TryShowInterstitial();

    int _tryShowInterstitialDelay = 1;  // seconds
    IExperienceSystem* _experienceSystem{};
    IVideoSystem* _videoSystem{};
};

class ConsequenceSendCompletedPriceAreaAnalytic : public Component, public Zandor::IConsequence {
public:
    void InjectDependencies(Injector& inject) override;
    void Run() override;

private:
    Core::IAnalyticsProvider* _analytics{};
};

/// Hires nobody while a character of that type exists.
class ConsequenceTryHireUniqueEmployee : public Component, public Zandor::IConsequence {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void Run() override;

private:
    std::string _employeeType;
    Ref<Transform> _employeeSpawnPoint;  // its own object when none is named
    Zandor::IEmployeesSystem* _employeesSystem{};
    Zandor::ICharactersSystem* _charactersSystem{};
};

class ConsequenceEnableVipAreas : public Component, public Zandor::IConsequence {
public:
    void Fields(FieldList& field) override;
    void Run() override;

private:
    std::vector<Ref<Zandor::VipAreaBehaviour>> _vipAreas;
};

class ConsequenceRefreshMainMenuAlerts : public Component, public Zandor::IConsequence {
public:
    void InjectDependencies(Injector& inject) override;
    void Run() override;

private:
    IKestroUISystem* _uiSystem{};
};

class ConsequenceSendProgressGoal : public Component, public Zandor::IConsequence {
public:
    void Fields(FieldList& field) override { field("goalId", _goalId); }
    void InjectDependencies(Injector& inject) override;
    void Run() override;

private:
    std::string _goalId;
    IKestroGoalsSystem* _goalsSystem{};
};

void RegisterPriceAreaConsequencesTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
