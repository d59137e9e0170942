// Rewards that burst into particles on the canvas, and fly to their counter one fragment at a time.
#pragma once

#include "kernel/pools/pools.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class AudioClip;
class AudioSource;
class ParticleAttractor;
class ParticleSystem;
class RectTransform;
class Label;
}  // namespace Norvane::Engine

namespace Norvane::UI {
class ISoundService;
class IUISystemBase;
}  // namespace Norvane::UI

namespace Norvane::Zandor {

class IParticleAnimation;
class IWorldToUIService;

NAMED_ENUM(eAnimationType, Default = 0);
NAMED_ENUM(ePointScope, Ui = 0, World = 1);

class IParticleAnimationPoint {
public:
    virtual ~IParticleAnimationPoint() = default;
    /// In the local space of the UI's container.
    virtual Vec2 UIPosition() const = 0;
    virtual Vec3 WorldPosition() const = 0;
};
class IParticleAnimationOrigin : public IParticleAnimationPoint {};
class IParticleAnimationTarget : public IParticleAnimationPoint {};

using ParticleOrigin = std::shared_ptr<IParticleAnimationOrigin>;
using ParticleTarget = std::shared_ptr<IParticleAnimationTarget>;

class IParticleAnimationEventsEmitter {
public:
    virtual ~IParticleAnimationEventsEmitter() = default;
    virtual void OnAnimationStarted(IParticleAnimation& animation) = 0;
    /// The index is the order of arrival.
    virtual void OnAnimationFragmentsReachesTarget(IParticleAnimation& animation, int fragmentIndex) = 0;
    virtual void OnAnimationFinished(IParticleAnimation& animation) = 0;
};

class ParticleAnimationGlobalEventsEmitter : public IParticleAnimationEventsEmitter {
public:
    void OnAnimationStarted(IParticleAnimation&) override {}
    void OnAnimationFragmentsReachesTarget(IParticleAnimation&, int) override {}
    void OnAnimationFinished(IParticleAnimation&) override {}
};

/// The way round that the pieces of a burst take to their target where the straight way passes over what they keep
/// off: the points they pass through on the way from `from`, where the burst is thrown out, to `to`, in world space;
/// none for the straight way.
class IParticleFlightWay {
public:
    virtual ~IParticleFlightWay() = default;
    /// Asked at every frame of a flight.
    virtual std::vector<Vec3> Way(Vec3 from, Vec3 to) = 0;
};

class IParticleAnimation {
public:
    virtual ~IParticleAnimation() = default;
    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual const std::string& CurrencyType() const = 0;
    virtual std::string AnimationType() const = 0;
    virtual double Amount() const = 0;
    virtual ParticleOrigin Origin() const = 0;
    virtual ParticleTarget Target() const = 0;
    virtual bool ShouldFollowSource() const = 0;
    virtual void SetShouldFollowSource(bool follow) = 0;
    virtual int FragmentsCount() const = 0;
    virtual bool IsAppearanceDelayed() const = 0;
    virtual void SetIsAppearanceDelayed(bool delayed) = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// A listener that is not `Tracked` must outlive the animation.
    virtual void AddListener(IParticleAnimationEventsEmitter& listener) = 0;
    virtual void RemoveListener(IParticleAnimationEventsEmitter& listener) = 0;
    virtual void SetFragmentsCount(int count) = 0;
    /// The target may be null.
    virtual void Play(double amount, ParticleOrigin origin, ParticleTarget target) = 0;
    /// The fragments add up to the amount; 0 for an index that is none.
    virtual double GetCurrencyAmountInFragment(int fragmentIndex) const = 0;
};

/// The root of an animation's template, whose attractor must call "OnFragmentReachesTarget" on it.
class ParticleAnimation : public Component, public IParticleAnimation {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    const std::string& Id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    const std::string& CurrencyType() const override { return _currencyType; }
    std::string AnimationType() const override { return EnumName(_animationType); }
    double Amount() const override { return _amount; }
    ParticleOrigin Origin() const override { return _origin; }
    ParticleTarget Target() const override { return _target; }
    bool ShouldFollowSource() const override { return _shouldFollowSource; }
    void SetShouldFollowSource(bool follow) override { _shouldFollowSource = follow; }
    int FragmentsCount() const override { return _fragmentsCount; }
    bool IsAppearanceDelayed() const override { return _isAppearanceDelayed; }
    void SetIsAppearanceDelayed(bool delayed) override { _isAppearanceDelayed = delayed; }
    void Initialize() override;
    void Dispose() override;
    void AddListener(IParticleAnimationEventsEmitter& listener) override { _listeners.emplace_back(listener); }
    void RemoveListener(IParticleAnimationEventsEmitter& listener) override { std::erase(_listeners, &listener); }
    void SetFragmentsCount(int count) override;
    void Play(double amount, ParticleOrigin origin, ParticleTarget target) override;
    double GetCurrencyAmountInFragment(int fragmentIndex) const override;

    RectTransform& RectTransf() const;
    void OnFragmentReachesTarget();
    void PlayReachTargetParticles();
    bool HasAllFragmentsReachedTheTarget() const { return _fragmentsReachedCount == _fragmentsCount; }
    void RefreshOriginPosition();
    void RefreshTargetPosition();

private:
    void Update() override;
    void SplitAmount();
    void PlaySound(const Ref<AudioSource>& source);
    void Notify(const std::function<void(IParticleAnimationEventsEmitter&)>& notice);
    Routine FinishLater();

    std::string _currencyType;
    eAnimationType _animationType = eAnimationType::Default;
    Ref<ParticleSystem> _particles;
    Ref<ParticleAttractor> _attractor;
    Ref<Label> _label;
    Ref<ParticleSystem> _reachTargetParticles;
    Ref<AudioSource> _tickSound;
    bool _limitTickSounds = false;
    int _maxPlaysTickSound = 1;
    std::vector<std::shared_ptr<AudioClip>> _explosionClips;
    Ref<AudioSource> _explosionSound;

    UI::ISoundService* _soundService{};
    /// None where every burst flies straight.
    IParticleFlightWay* _flightWay{};
    std::string _id;
    double _amount = 0;
    ParticleOrigin _origin;
    ParticleTarget _target;
    bool _shouldFollowSource = false, _isAppearanceDelayed = false, _isPlaying = false;
    int _fragmentsCount = 0, _fragmentsReachedCount = 0;
    std::vector<Ref<IParticleAnimationEventsEmitter>> _listeners;
    std::vector<double> _amountInFragments;
};

class IParticleAnimationsPool {
public:
    virtual ~IParticleAnimationsPool() = default;
    /// Null, with an error in the log, when there is no such pool.
    virtual IParticleAnimation* Spawn(std::string_view currencyType, std::string_view animationType) = 0;
    virtual void Despawn(IParticleAnimation& animation) = 0;
};

/// One pool for each currency and animation type; the first template of a pair wins.
class ParticleAnimationsPool : public IParticleAnimationsPool, public Injectable {
public:
    using Templates = std::vector<Ref<ParticleAnimation>>;

    /// Binds it as an eager single.
    static void Install(Container& container, Templates templates, Ref<Transform> poolsParent);

    ParticleAnimationsPool(Templates templates, Ref<Transform> poolsParent)
        : _templates(std::move(templates)), _container(std::move(poolsParent)) {}
    void InjectDependencies(Injector& inject) override { inject(_injectionContainer); }
    void WhenInjected() override;

    IParticleAnimation* Spawn(std::string_view currencyType, std::string_view animationType) override;
    void Despawn(IParticleAnimation& animation) override;
    void UnRegisterPool(std::string_view id) { _poolsByType.Remove(id); }

private:
    using Pool = Core::InternalPool<ParticleAnimation>;
    std::shared_ptr<Pool> FindPool(std::string_view currencyType, std::string_view animationType) const;

    Templates _templates;
    Ref<Transform> _container;
    Container* _injectionContainer{};
    OrderedMap<std::string, std::shared_ptr<Pool>> _poolsByType;
};

class IParticleAnimationsSystem {
public:
    virtual ~IParticleAnimationsSystem() = default;
    virtual void Initialize() = 0;
    /// Takes back the animations in use, without telling their listeners.
    virtual void Dispose() = 0;
    /// Null when there is no pool for the pair. It returns to its pool a second after its last fragment has arrived.
    virtual IParticleAnimation* CreateAnimation(std::string_view currencyType, std::string_view animationType) = 0;
};

/// Forwards every animation's events to the bound `IParticleAnimationEventsEmitter`.
class ParticleAnimationsSystem : public IParticleAnimationsSystem,
                                 public IParticleAnimationEventsEmitter,
                                 public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_pool, _emitter); }

    void Initialize() override { _spawnedAnimation.clear(); }
    void Dispose() override;
    IParticleAnimation* CreateAnimation(std::string_view currencyType, std::string_view animationType) override;

    void OnAnimationStarted(IParticleAnimation& animation) override { _emitter->OnAnimationStarted(animation); }
    void OnAnimationFragmentsReachesTarget(IParticleAnimation& animation, int fragmentIndex) override;
    void OnAnimationFinished(IParticleAnimation& animation) override;

private:
    void Retire(IParticleAnimation& animation);

    IParticleAnimationsPool* _pool{};
    IParticleAnimationEventsEmitter* _emitter{};
    std::vector<Ref<IParticleAnimation>> _spawnedAnimation;
};

class IParticleAnimationPointsService {
public:
    virtual ~IParticleAnimationPointsService() = default;
    /// An origin whose object is gone answers the zero point; a target must outlive its animations.
    virtual ParticleOrigin CreateOriginPoint(ePointScope scope, SceneObject& object) = 0;
    virtual ParticleTarget CreateTargetPoint(ePointScope scope, SceneObject& object) = 0;
};

class ParticleAnimationPointsService : public IParticleAnimationPointsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    ParticleOrigin CreateOriginPoint(ePointScope scope, SceneObject& object) override;
    ParticleTarget CreateTargetPoint(ePointScope scope, SceneObject& object) override;

private:
    IWorldToUIService* _worldToUiService{};
    Ref<UI::IUISystemBase> _uiSystem;
};

class ParticleAnimationsTargetsService : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    /// The centre of the UI's container, whatever the id.
    ParticleTarget FindTargetForParticle(std::string_view particleId);

private:
    IParticleAnimationPointsService* _pointsService{};
    Ref<UI::IUISystemBase> _uiSystem;
};

/// How many particles show an amount. An amount of 0 or less gets none, and an error in the log.
class ParticleAnimationsAmountsService {
public:
    int CalculateFragmentsCount(std::string_view currencyType, double amount) const {
        return CalculateFragments(amount);
    }
    int CalculateFragments(double amount) const;
    int CalculateFragmentsForMoney(double amount) const { return CalculateFragments(amount); }
    int CalculateFragmentsForGems(double amount) const;
};

struct ParticleAnimationCreateInfo {
    /// Ignores a count of 0 or less.
    void SetForcedFragmentCount(int count);

    /// The currency.
    std::string Id;
    double Amount = 0;
    eAnimationType AnimationType = eAnimationType::Default;
    Ref<SceneObject> Source;
    bool ShouldFollowSource = false;
    Ref<IParticleAnimationEventsEmitter> Listener;
    int ForcedFragmentCount = -1;
    bool HasForcedFragmentCount = false;
    bool IsAppearanceDelayed = false;
    std::string RelatedIslandId;
};

class ParticleAnimationsUseCases : public Injectable {
public:
    static constexpr int kMaxFragments = 25;

    void InjectDependencies(Injector& inject) override;
    /// `onComplete` runs at once, also when there is no animation to show.
    void ShowCurrencyReward(const ParticleAnimationCreateInfo& createInfo, const Action& onComplete);
    void ShowCurrencyReward(std::string_view currencyType, double amount, SceneObject& source,
                            bool wasAppearanceDelayed, bool shouldFollowSource, std::string_view relatedIslandId,
                            const Action& onComplete);

private:
    IParticleAnimationPointsService* _pointsService{};
    ParticleAnimationsTargetsService* _targetsService{};
    IParticleAnimationsSystem* _particleAnimationsService{};
    ParticleAnimationsAmountsService* _particleAnimationsAmountsService{};
};

class ParticleAnimationsShortcuts : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_useCases); }
    void AddCurrency();

private:
    std::string _currencyType;
    double _amount = 0;
    ePointScope _originScope = ePointScope::Ui;
    Ref<SceneObject> _originElement;
    ParticleAnimationsUseCases* _useCases{};
};

struct ParticleAnimationsDomainInstaller {
    static void Install(Container& container);
};
/// The pool over the scene's templates, the points service and the events emitter.
struct ParticleAnimationsServicesInstaller {
    static void Install(Container& container, ParticleAnimationsPool::Templates templates, Ref<Transform> poolsParent);
};
struct ParticleAnimationsUseCasesInstaller {
    static void Install(Container& container);
};

class ParticleAnimationsModuleInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    ParticleAnimationsPool::Templates _animationTemplates;
    Ref<Transform> _poolsCotainer;
};

void RegisterParticleAnimationsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
