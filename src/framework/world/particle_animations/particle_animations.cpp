/*
 * Plays bursts of currency particles that fly from an origin to a target, and reports each
 * fragment that lands. The use case picks origin, target and fragment count, then gets an
 * animation from the system, which takes it out of a pool and listens to it. When the fragments
 * have landed, the animation waits a second and reports its end; the system passes that on to the
 * shared emitter and puts the animation back. An animation must be initialized and given its
 * fragment count before Play, which divides the amount by that count.
 */
#include "framework/world/particle_animations/particle_animations.h"

#include "kernel/utils/number_format.h"
#include "platform/audio/audio.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/particles/particle_system.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Zandor {
namespace {

// The key under which WhenInjected stores a pool and FindPool looks it up; both have to build it
// here or nothing is found.
std::string PoolId(std::string_view currencyType, std::string_view animationType) {
    return fmt::format("{}_{}", currencyType, animationType);
}

int FragmentsOf(double amount, std::string_view unit) {
    // Written as a negation so that NaN ends up here too. The 0 returned becomes one fragment
    // later, in SetFragmentsCount.
    if (!(amount > 0)) {
        Log::Error("Trying to calculate fragments for incorrect amount of {}{}.", amount, unit);
        return 0;
    }
    // Small amounts get a fragment per whole unit: 14.9 gives 14, and 0.5 would give 0 but is
    // raised to 1.
    if (amount < 15) return std::max(1, static_cast<int>(amount));
    // Each bound is exclusive and the list must stay in rising order, as the first match wins: 49
    // gives 15, 50 gives 20, and 2500 falls through to 100.
    constexpr std::pair<double, int> kSteps[] = {{50, 15}, {200, 20}, {400, 30}, {800, 40}, {2500, 50}};
    for (const auto& [below, fragments] : kSteps) {
        if (amount < below) return fragments;
    }
    return 100;
}

}  // namespace

void ParticleAnimation::Fields(FieldList& field) {
    field("_currencyType", _currencyType);
    field("_animationType", _animationType);
    field("_particles", _particles);
    field("_attractor", _attractor);
    field("_label", _label);
    field("_reachTargetParticles", _reachTargetParticles);
    field("_tickSound", _tickSound);
    field("_limitTickSounds", _limitTickSounds);
    field("_maxPlaysTickSound", _maxPlaysTickSound);
    field("_explosionClips", _explosionClips);
    field("_explosionSound", _explosionSound);
}

// OnFragmentReachesTarget is offered by name; each call stands for one landed fragment, and these
// calls are what bring an animation to its end.
void ParticleAnimation::Methods(MethodList& method) {
    method("OnFragmentReachesTarget", [this] { OnFragmentReachesTarget(); });
    method("PlayReachTargetParticles", [this] { PlayReachTargetParticles(); });
}

void ParticleAnimation::InjectDependencies(Injector& inject) {
    inject(_soundService);
    inject.Optional(_flightWay);
}

RectTransform& ParticleAnimation::RectTransf() const {
    return RectOf(*this);
}

void ParticleAnimation::Initialize() {
    _attractor->SetEnabled(false);
    _isPlaying = false;
    // Drawn anew for each use of a pooled animation. No index is valid in an empty list, so a
    // template needs at least one clip.
    _explosionSound->SetClip(_explosionClips.at(GetRandom().Range(0, static_cast<int>(_explosionClips.size()))));
}

void ParticleAnimation::Dispose() {
    if (_attractor) _attractor->SetEnabled(false);
    // A pooled animation is used again, so listeners and amounts from this run must not reach the
    // next one.
    _listeners.clear();
    _amountInFragments.clear();
}

void ParticleAnimation::SetFragmentsCount(int count) {
    if (count <= 0) Log::Error("Trying to set {} fragments to {}. Forcing 1.", _currencyType, count);
    _fragmentsCount = std::max(count, 1);
    _particles->SetBurstCount(_fragmentsCount);
}

// Places origin and target before the attractor is switched on and the particles start, so that no
// fragment heads for the previous run's target. Listeners are told last, when the amounts are
// split and the animation counts as playing.
void ParticleAnimation::Play(double amount, ParticleOrigin origin, ParticleTarget target) {
    _amount = amount;
    _origin = std::move(origin);
    _target = std::move(target);
    _label->SetText(Core::DoubleExtensions::ToDotSeparated(amount, "N2"));
    _fragmentsReachedCount = 0;
    RefreshOriginPosition();
    RefreshTargetPosition();
    _attractor->SetEnabled(true);
    SplitAmount();
    _particles->Play();
    PlaySound(_explosionSound);
    _isPlaying = true;
    Notify([this](auto& listener) { listener.OnAnimationStarted(*this); });
}

void ParticleAnimation::SplitAmount() {
    _amountInFragments.assign(_fragmentsCount, _amount / _fragmentsCount);
    // Equal parts rarely add up exactly in floating point, as with 10 split in 3, so what rounding
    // leaves over goes to the last fragment.
    double rest = _amount;
    for (const double fragment : _amountInFragments) rest -= fragment;
    if (!_amountInFragments.empty()) _amountInFragments.back() += rest;
}

double ParticleAnimation::GetCurrencyAmountInFragment(int fragmentIndex) const {
    // An index outside the split gives 0 instead of failing, so a listener may ask about any
    // landing, also after Dispose.
    return fragmentIndex >= 0 && fragmentIndex < std::ssize(_amountInFragments) ? _amountInFragments[fragmentIndex] : 0;
}

void ParticleAnimation::Update() {
    if (!_isPlaying) return;
    if (_shouldFollowSource) RefreshOriginPosition();
    RefreshTargetPosition();
}

void ParticleAnimation::RefreshOriginPosition() {
    if (_origin) RectTransf().SetAnchoredPosition(_origin->UIPosition());
}

void ParticleAnimation::RefreshTargetPosition() {
    if (!_target) return;
    // Comes before the way is worked out, which reads the attractor's new position. Without a
    // flight way service, an empty way is set.
    _attractor->GetTransform().SetPosition(_target->WorldPosition());
    // Chosen again as the target moves, or what lies between comes or goes.
    std::vector<Vec3> way;
    if (_flightWay) way = _flightWay->Way(RectTransf().Position(), _attractor->GetTransform().Position());
    _attractor->SetWay(std::move(way));
}

void ParticleAnimation::OnFragmentReachesTarget() {
    // Listeners get the index from 0, matching GetCurrencyAmountInFragment, while the sound limit
    // uses the raised count: with a limit of 3, the landings with index 0, 1 and 2 are heard.
    const int index = _fragmentsReachedCount++;
    if (!_limitTickSounds || _fragmentsReachedCount <= _maxPlaysTickSound) PlaySound(_tickSound);
    PlayReachTargetParticles();
    Notify([&](auto& listener) { listener.OnAnimationFragmentsReachesTarget(*this, index); });
    if (HasAllFragmentsReachedTheTarget()) StartRoutine(FinishLater());
}

void ParticleAnimation::PlayReachTargetParticles() {
    _reachTargetParticles->Play();
}

void ParticleAnimation::PlaySound(const Ref<AudioSource>& source) {
    // The audio source only says which clip is meant; the sound service plays it by name. A source
    // without a clip fails in Require.
    _soundService->Play(Require(source->Clip()).Name());
}

void ParticleAnimation::Notify(const std::function<void(IParticleAnimationEventsEmitter&)>& notice) {
    // Walks a copy, because a listener may change the list: at the end of an animation the system
    // removes itself and Dispose clears the rest. Those still in the copy are told all the same.
    for (const auto& listener : std::vector(_listeners)) {
        if (listener) notice(*listener);
    }
}

Routine ParticleAnimation::FinishLater() {
    co_await Seconds(1);
    // Cleared before the notice, since the system answers it by handing the animation back to the
    // pool. Until then Update goes on following the target.
    _isPlaying = false;
    Notify([this](auto& listener) { listener.OnAnimationFinished(*this); });
}

void ParticleAnimationsPool::Install(Container& container, Templates templates, Ref<Transform> poolsParent) {
    const auto make = [=](Container&) { return std::make_shared<ParticleAnimationsPool>(templates, poolsParent); };
    container.SingleFrom<ParticleAnimationsPool, IParticleAnimationsPool>(make).Eager();
}

void ParticleAnimationsPool::WhenInjected() {
    for (const auto& original : _templates) {
        const std::string id = PoolId(original->CurrencyType(), original->AnimationType());
        // The first template of a currency and animation type wins; later ones with the same pair
        // are passed over.
        if (_poolsByType.Contains(id)) continue;
        RectTransform& parent =
            RectOf(SceneObject::Create<RectTransform>(original->ObjectName() + "_Pool", _container.Get()));
        // Anchors at opposite corners and no extra size make the pool's parent fill the
        // container's rectangle.
        parent.SetAnchors(Vec2(0), Vec2(1));
        parent.SetSizeDelta(Vec2(0));
        _poolsByType.Add(id, std::make_shared<Pool>(original, parent, 1, *_injectionContainer));
    }
}

std::shared_ptr<ParticleAnimationsPool::Pool> ParticleAnimationsPool::FindPool(std::string_view currencyType,
                                                                               std::string_view animationType) const {
    auto pool = _poolsByType.Get(PoolId(currencyType, animationType));
    // A missing pool is logged here once for both callers: Spawn then gives null, and Despawn does
    // nothing.
    if (!pool)
        Log::Error("No pool found for currency animation for currency {} of type {}", currencyType, animationType);
    return pool;
}

IParticleAnimation* ParticleAnimationsPool::Spawn(std::string_view currencyType, std::string_view animationType) {
    const auto pool = FindPool(currencyType, animationType);
    return pool ? &pool->Spawn() : nullptr;
}

void ParticleAnimationsPool::Despawn(IParticleAnimation& animation) {
    if (const auto pool = FindPool(animation.CurrencyType(), animation.AnimationType())) {
        pool->Despawn(dynamic_cast<ParticleAnimation*>(&animation));
    }
}

void ParticleAnimationsSystem::Dispose() {
    // Taken out of the member first, because Retire erases from that list and would upset the
    // walk. The newest animation goes first.
    const auto inUse = std::exchange(_spawnedAnimation, {});
    for (auto animation = inUse.rbegin(); animation != inUse.rend(); ++animation) {
        if (*animation) Retire(**animation);
    }
}

IParticleAnimation* ParticleAnimationsSystem::CreateAnimation(std::string_view currencyType,
                                                              std::string_view animationType) {
    IParticleAnimation* animation = _pool->Spawn(currencyType, animationType);
    // Null when there is no pool for the pair, so callers have to check before they set anything
    // up.
    if (!animation) return nullptr;
    animation->Initialize();
    animation->AddListener(*this);
    _spawnedAnimation.emplace_back(animation);
    return animation;
}

void ParticleAnimationsSystem::OnAnimationFragmentsReachesTarget(IParticleAnimation& animation, int fragmentIndex) {
    _emitter->OnAnimationFragmentsReachesTarget(animation, fragmentIndex);
}

void ParticleAnimationsSystem::OnAnimationFinished(IParticleAnimation& animation) {
    // The emitter is told first, while the animation still has its fragment amounts; Retire clears
    // them.
    _emitter->OnAnimationFinished(animation);
    Retire(animation);
}

// Shared by a normal end and by Dispose. The pool comes last, since from then on the animation may
// be handed out again and must no longer be listened to or listed.
void ParticleAnimationsSystem::Retire(IParticleAnimation& animation) {
    animation.RemoveListener(*this);
    animation.Dispose();
    std::erase(_spawnedAnimation, &animation);
    _pool->Despawn(animation);
}

int ParticleAnimationsAmountsService::CalculateFragments(double amount) const {
    return FragmentsOf(amount, "");
}

int ParticleAnimationsAmountsService::CalculateFragmentsForGems(double amount) const {
    // The steps are the same as for other currencies; the unit shows only in the error for a bad
    // amount.
    return FragmentsOf(amount, " gems");
}

void ParticleAnimationCreateInfo::SetForcedFragmentCount(int count) {
    // A count of 0 or less leaves the request as it was, so the number is still worked out from
    // the amount.
    if (count <= 0) return;
    HasForcedFragmentCount = true;
    ForcedFragmentCount = count;
}

void ParticleAnimationsUseCases::InjectDependencies(Injector& inject) {
    inject(_pointsService, _targetsService, _particleAnimationsService, _particleAnimationsAmountsService);
}

void ParticleAnimationsUseCases::ShowCurrencyReward(const ParticleAnimationCreateInfo& createInfo,
                                                    const Action& onComplete) {
    SceneObject& source = *createInfo.Source;
    // A source with a rectangle transform counts as part of the UI, any other as an object in the
    // world.
    const ePointScope scope = AsRect(&source.GetTransform()) ? ePointScope::Ui : ePointScope::World;
    ParticleOrigin origin = _pointsService->CreateOriginPoint(scope, source);
    ParticleTarget target = _targetsService->FindTargetForParticle(createInfo.Id);

    if (auto* animation =
            _particleAnimationsService->CreateAnimation(createInfo.Id, EnumName(createInfo.AnimationType))) {
        const int fragments = createInfo.HasForcedFragmentCount
                                  ? createInfo.ForcedFragmentCount
                                  : _particleAnimationsAmountsService->CalculateFragments(createInfo.Amount);
        // Has to come before Play, which sends OnAnimationStarted at once.
        if (createInfo.Listener) animation->AddListener(*createInfo.Listener);
        animation->SetIsAppearanceDelayed(createInfo.IsAppearanceDelayed);
        animation->SetShouldFollowSource(createInfo.ShouldFollowSource);
        // The cap holds for a forced count as well as for a computed one.
        animation->SetFragmentsCount(std::min(fragments, kMaxFragments));
        animation->Play(createInfo.Amount, std::move(origin), std::move(target));
    }
    // Runs as soon as the animation has been started, not when the particles land, and also when
    // none could be created. Whoever needs the landing or the end has to use the listener.
    if (onComplete) onComplete();
}

void ParticleAnimationsUseCases::ShowCurrencyReward(std::string_view currencyType, double amount, SceneObject& source,
                                                    bool wasAppearanceDelayed, bool shouldFollowSource,
                                                    std::string_view relatedIslandId, const Action& onComplete) {
    // Fields that are not set below keep their defaults, so this overload sets neither a forced
    // count nor a listener.
    ParticleAnimationCreateInfo createInfo;
    createInfo.Id = currencyType;
    createInfo.Amount = amount;
    createInfo.Source = source;
    createInfo.IsAppearanceDelayed = wasAppearanceDelayed;
    createInfo.ShouldFollowSource = shouldFollowSource;
    createInfo.RelatedIslandId = relatedIslandId;
    ShowCurrencyReward(createInfo, onComplete);
}

void ParticleAnimationsShortcuts::Fields(FieldList& field) {
    field("currencyType", _currencyType);
    field("amount", _amount);
    field("_originScope", _originScope);
    field("_originElement", _originElement);
}

void ParticleAnimationsShortcuts::Methods(MethodList& method) {
    method("AddCurrency", [this] { AddCurrency(); });
}

void ParticleAnimationsShortcuts::AddCurrency() {
    // Dereferences the origin element, so that has to be set before the shortcut is used.
    _useCases->ShowCurrencyReward(_currencyType, _amount, *_originElement, false, false, {}, nullptr);
}

void ParticleAnimationsModuleInstaller::Fields(FieldList& field) {
    field("_animationTemplates", _animationTemplates);
    field("_poolsCotainer", _poolsCotainer);
}

void ParticleAnimationsDomainInstaller::Install(Container& container) {
    container.Single<ParticleAnimationsSystem, IParticleAnimationsSystem>();
}

void ParticleAnimationsServicesInstaller::Install(Container& container, ParticleAnimationsPool::Templates templates,
                                                  Ref<Transform> poolsParent) {
    ParticleAnimationsPool::Install(container, std::move(templates), std::move(poolsParent));
    container.Single<ParticleAnimationPointsService, IParticleAnimationPointsService>();
    container.Single<ParticleAnimationGlobalEventsEmitter, IParticleAnimationEventsEmitter>();
}

void ParticleAnimationsUseCasesInstaller::Install(Container& container) {
    container.Single<ParticleAnimationsTargetsService>();
    container.Single<ParticleAnimationsUseCases>();
    container.Single<ParticleAnimationsAmountsService>();
}

// Some of its layers take arguments, so it installs them one by one.
void ParticleAnimationsModuleInstaller::InstallBindings(Container& container) {
    ParticleAnimationsDomainInstaller::Install(container);
    ParticleAnimationsServicesInstaller::Install(container, _animationTemplates, _poolsCotainer);
    ParticleAnimationsUseCasesInstaller::Install(container);
}

void RegisterParticleAnimationsTypes(TypeRegistry& types) {
    types.Add<ParticleAnimation, ParticleAnimationsShortcuts, ParticleAnimationsModuleInstaller>();
}

}  // namespace Norvane::Zandor
