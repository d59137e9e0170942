#pragma once

// Money and gems that fly to the header. What is still in the air stands in the value cache, so the counter climbs as
// the particles land.

#include "framework/world/particle_animations/particle_animations.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

namespace Norvane::UI {
class IValueCacheSystem;
}

namespace Norvane::Kestro {

class IKestroUISystem;

struct ParticlesAmountSetting {
    void Fields(FieldList& field);

    /// The row applies below this.
    int maxAmount = 0;
    int particlesAmount = 0;
};

class ParticleAnimationsSettings : public Core::ProjectWideSettings<ParticleAnimationsSettings> {
public:
    void Fields(FieldList& field) override { field("SpawnAmounts", SpawnAmounts); }

    /// How many particles show that amount.
    int GetFragments(double amount) const;

    std::vector<ParticlesAmountSetting> SpawnAmounts;
};

class KestroParticleAnimationsTargetsUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// The header's counter of that currency, or else the UI's container.
    Zandor::ParticleTarget FindTargetForParticle(std::string_view particleId);

private:
    Zandor::IParticleAnimationPointsService* _pointsService{};
    IKestroUISystem* _uiSystem{};
};

class KestroParticleAnimationsUseCases : public Zandor::IParticleAnimationEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Shows nothing for a currency without a pool.
    void ShowCurrencyReward(const Zandor::ParticleAnimationCreateInfo& createInfo);
    void ShowCurrencyReward(std::string_view currencyType, double amount, SceneObject& source,
                            bool wasAppearanceDelayed, bool shouldFollowSource, std::string_view relatedIslandId);

    void OnAnimationStarted(Zandor::IParticleAnimation& animation) override;
    void OnAnimationFragmentsReachesTarget(Zandor::IParticleAnimation& animation, int fragmentIndex) override;
    void OnAnimationFinished(Zandor::IParticleAnimation&) override {}

private:
    Zandor::IParticleAnimationPointsService* _pointsService{};
    KestroParticleAnimationsTargetsUseCases* _targetsService{};
    Zandor::IParticleAnimationsSystem* _particleAnimationsService{};
    IKestroUISystem* _uiSystem{};
};

/// Hears of every animation, the experience's too.
class KestroParticleAnimationGlobalEventsEmitter : public Zandor::IParticleAnimationEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void OnAnimationStarted(Zandor::IParticleAnimation& animation) override;
    void OnAnimationFragmentsReachesTarget(Zandor::IParticleAnimation& animation, int fragmentIndex) override;
    void OnAnimationFinished(Zandor::IParticleAnimation&) override {}

private:
    UI::IValueCacheSystem* _valueCacheSystem{};
};

/// In content: "Kestro.ParticleAnimationsModuleInstaller".
class ParticleAnimationsModuleInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Zandor::ParticleAnimationsPool::Templates _animationTemplates;
    Ref<Transform> _poolsContainer;
};

}  // namespace Norvane::Kestro
