#pragma once

// Money and gems that fly to the header. What is still in the air stands in the value cache, so the counter climbs as
// the particles land.

#include "framework/world/particle_animations/particle_animations.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

#include <span>

namespace Norvane::UI {
class IUISystemBase;
class IValueCacheSystem;
}  // namespace Norvane::UI

namespace Norvane::Kestro {

class IKestroUISystem;
class IScreenLayout;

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

/// Where a burst thrown out at `origin` on screen, whose pieces fly up to `reach` pixels from it before they fly to
/// `target`, starts so that none passes over the counts the player reads (`counts`), in pixels from the bottom left:
/// where it stands, unless that burst or its flight meets one of them; else just above, or beside, the count it meets,
/// the nearest place from which the burst flies clear of them all; else where it stands.
Vec2 StartClearOfTheCounts(Vec2 origin, Vec2 target, std::span<const Rect> counts, float reach);

/// The framework's points, but for a burst over the world, such as the experience that a pad being paid gives or the
/// coins it pays out: it starts clear of the count of the pad that the player stands on, and of the counts beside
/// where it is thrown out, which a pad opened in its place may stand on, so that nothing flies over what the player
/// reads as they pay.
class KestroParticleAnimationPointsService : public Zandor::ParticleAnimationPointsService {
public:
    /// How far from where it is thrown out a piece of a burst flies at most, with half its size, in pixels at 960 high.
    static constexpr float kBurstReach = 130;

    void InjectDependencies(Injector& inject) override;
    Zandor::ParticleOrigin CreateOriginPoint(Zandor::ePointScope scope, SceneObject& object) override;

private:
    Zandor::IWorldToUIService* _worldToUi{};
    Ref<UI::IUISystemBase> _ui;
    IKestroUISystem* _kestroUi{};
    IScreenLayout* _layout{};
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
