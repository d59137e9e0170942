#include "game/progression/guidance/particle_animations.h"

#include "game/contracts/ui_system.h"
#include "game/progression/economy/currencies.h"
#include "platform/canvas/rect_transform.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {

void ParticlesAmountSetting::Fields(FieldList& field) {
    field("maxAmount", maxAmount);
    field("particlesAmount", particlesAmount);
}

int ParticleAnimationsSettings::GetFragments(double amount) const {
    for (const ParticlesAmountSetting& row : SpawnAmounts) {
        if (amount < row.maxAmount) return std::min(SaturatingCast(amount), row.particlesAmount);
    }
    return SpawnAmounts.empty() ? 1 : SpawnAmounts.back().particlesAmount;
}

void KestroParticleAnimationsTargetsUseCases::InjectDependencies(Injector& inject) {
    inject(_pointsService, _uiSystem);
}

Zandor::ParticleTarget KestroParticleAnimationsTargetsUseCases::FindTargetForParticle(std::string_view particleId) {
    SceneObject* counter = nullptr;
    if (particleId == CurrencyConstants::kMoney) counter = _uiSystem->Header().MoneyTarget();
    if (particleId == CurrencyConstants::kGems) counter = _uiSystem->Header().GemsTarget();
    return _pointsService->CreateTargetPoint(Zandor::ePointScope::Ui,
                                             counter ? *counter : _uiSystem->UIContainer().GetObject());
}

void KestroParticleAnimationsUseCases::InjectDependencies(Injector& inject) {
    inject(_pointsService, _targetsService, _particleAnimationsService, _uiSystem);
}

void KestroParticleAnimationsUseCases::ShowCurrencyReward(const Zandor::ParticleAnimationCreateInfo& createInfo) {
    SceneObject& source = *createInfo.Source;
    const auto scope = AsRect(&source.GetTransform()) ? Zandor::ePointScope::Ui : Zandor::ePointScope::World;
    const auto origin = _pointsService->CreateOriginPoint(scope, source);
    const auto target = _targetsService->FindTargetForParticle(createInfo.Id);
    auto* animation = _particleAnimationsService->CreateAnimation(createInfo.Id, EnumName(createInfo.AnimationType));
    if (!animation) return;

    const int count = createInfo.HasForcedFragmentCount
                          ? createInfo.ForcedFragmentCount
                          : Require(ParticleAnimationsSettings::GetSettings()).GetFragments(createInfo.Amount);
    if (createInfo.Listener) animation->AddListener(*createInfo.Listener);
    animation->SetIsAppearanceDelayed(createInfo.IsAppearanceDelayed);
    animation->SetFragmentsCount(count);
    animation->AddListener(*this);
    animation->Play(createInfo.Amount, origin, target);
}

void KestroParticleAnimationsUseCases::ShowCurrencyReward(std::string_view currencyType, double amount,
                                                          SceneObject& source, bool wasAppearanceDelayed,
                                                          bool shouldFollowSource, std::string_view relatedIslandId) {
    ShowCurrencyReward({.Id = std::string(currencyType),
                        .Amount = amount,
                        .Source = source,
                        .ShouldFollowSource = shouldFollowSource,
                        .IsAppearanceDelayed = wasAppearanceDelayed,
                        .RelatedIslandId = std::string(relatedIslandId)});
}

void KestroParticleAnimationsUseCases::OnAnimationStarted(Zandor::IParticleAnimation& animation) {
    if (!animation.IsAppearanceDelayed()) _uiSystem->Header().RefreshCurrency(animation.CurrencyType());
}

void KestroParticleAnimationsUseCases::OnAnimationFragmentsReachesTarget(Zandor::IParticleAnimation& animation, int) {
    _uiSystem->Header().RefreshCurrency(animation.CurrencyType());
}

void KestroParticleAnimationGlobalEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_valueCacheSystem);
}

void KestroParticleAnimationGlobalEventsEmitter::OnAnimationStarted(Zandor::IParticleAnimation& animation) {
    if (!animation.IsAppearanceDelayed()) _valueCacheSystem->AddValue(animation.CurrencyType(), animation.Amount());
}

void KestroParticleAnimationGlobalEventsEmitter::OnAnimationFragmentsReachesTarget(
    Zandor::IParticleAnimation& animation, int fragmentIndex) {
    _valueCacheSystem->ReleaseValue(animation.CurrencyType(), animation.GetCurrencyAmountInFragment(fragmentIndex));
}

void ParticleAnimationsModuleInstaller::Fields(FieldList& field) {
    field("_animationTemplates", _animationTemplates);
    field("_poolsContainer", _poolsContainer);
}

void ParticleAnimationsModuleInstaller::InstallBindings(Container& container) {
    container.Single<Zandor::ParticleAnimationsSystem, Zandor::IParticleAnimationsSystem>();
    Zandor::ParticleAnimationsPool::Install(container, _animationTemplates, _poolsContainer);
    container.Single<Zandor::ParticleAnimationPointsService, Zandor::IParticleAnimationPointsService>();
    container.Single<KestroParticleAnimationGlobalEventsEmitter, Zandor::IParticleAnimationEventsEmitter>();
    container.Single<KestroParticleAnimationsTargetsUseCases>();
    container.Single<KestroParticleAnimationsUseCases>();
    container.Single<Zandor::ParticleAnimationsAmountsService>();
}

}  // namespace Norvane::Kestro
