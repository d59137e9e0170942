// VIPs are visitors that turn up now and then, stay for a limited time, and offer a reward. None of this is saved.
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

// A BaseVipController starts out as DELAYED.
NAMED_ENUM(eVipState, DELAYED = 0, READY = 1, ACTIVE = 2, INACTIVE = 3);

struct VipConstants {
    static constexpr std::string_view kMoneyControllerId = "VIP_MONEY";
};

// The fixed description of a VIP. Getters are const and return by value, so a caller holds copies
// and no reference into the model.
class IVipStaticModel {
public:
    virtual ~IVipStaticModel() = default;
    virtual std::string Id() const = 0;
    virtual std::string Type() const = 0;
    /// In seconds.
    virtual int DelayBetweenActivations() const = 0;
    virtual std::string Reward() const = 0;
    virtual int RewardAmount() const = 0;
    virtual std::string ClaimResource() const = 0;
    virtual int ClaimAmount() const = 0;
    virtual bool ShouldAppearInUI() const = 0;
};

// BaseVipController inherits this virtually. A game can therefore derive its own interface from
// this one and combine it with the base class, and the result still has a single IVipController
// part.
class IVipController {
public:
    virtual ~IVipController() = default;
    virtual std::string Id() const = 0;
    virtual eVipState State() const = 0;
    /// Seconds between two visits.
    virtual float Delay() = 0;
    /// Of the reward; set at activation.
    virtual double Amount() const = 0;
    virtual bool IsClaimable() const = 0;
    // Not const, unlike `IsClaimable`, so an implementation may update itself while it answers.
    virtual bool ShouldActivate() = 0;
    // BaseVipController leaves this one and `Id` open, so a concrete VIP has to supply both
    // besides the pure hooks.
    virtual bool ShouldDeactivatePrematurely() = 0;
    /// From 1 down to 0.
    virtual float ActiveTimeRemainingPercentage() const = 0;
    virtual float RemainingActiveTime() const = 0;
    virtual float MaxActiveTime() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void Calculate() = 0;
    virtual bool HasExceededMaximumActiveTime() const = 0;
    /// Gives the reward and ends the visit, also when giving it fails.
    virtual void Claim() = 0;
    virtual void Dismiss() = 0;
};
using VipList = std::vector<std::shared_ptr<IVipController>>;

class IVipsDataProvider {
public:
    virtual ~IVipsDataProvider() = default;
    virtual bool CanBeNotified() = 0;
    virtual float MaxActiveTime() = 0;
    virtual bool ShouldActivateWithID(std::string_view id) = 0;
};

class IVipsTutorialsService {
public:
    virtual ~IVipsTutorialsService() = default;
    virtual bool IsAnyTutorialRunning() = 0;
};

// Ownership of the new controllers is shared with the caller through the returned list.
class IVipsFactory {
public:
    virtual ~IVipsFactory() = default;
    virtual VipList CreateVips() = 0;
};

// Listeners get the controller by reference and can read its state during the call. One that needs
// it for longer should hold the shared pointer from `IVipsSystem::GetVip` instead.
class IVipsEventsEmitter {
public:
    virtual ~IVipsEventsEmitter() = default;
    virtual void OnVipDelayed(IVipController& vip) = 0;
    virtual void OnVipReady(IVipController& vip) = 0;
    /// Before the new active time is set.
    virtual void OnVipActivated(IVipController& vip) = 0;
    virtual void OnVipDeactivated(IVipController& vip) = 0;
    virtual void OnVipDismissed(IVipController& vip) = 0;
    virtual void OnVipTimeout(IVipController& vip) = 0;
};

/// Cycles through delayed, ready (while it may not come yet), active, and delayed again.
class BaseVipController : public virtual IVipController, public Injectable {
public:
    static constexpr float kCheckAgainTime = 1;

    void InjectDependencies(Injector& inject) override { inject(_eventsEmitter, _dataProvider); }

    eVipState State() const override { return _state; }
    float Delay() override;
    double Amount() const override { return _amount; }
    bool IsClaimable() const override { return true; }
    bool ShouldActivate() override;
    // With 45 seconds left of 60 this gives 0.75. The maximum is the divisor, so the data provider
    // has to return more than zero. It is asked anew at each call: if it changes to 90 during the
    // visit, the same 45 seconds give 0.5.
    float ActiveTimeRemainingPercentage() const override { return _remainingActiveTime / MaxActiveTime(); }
    float RemainingActiveTime() const override { return _remainingActiveTime; }
    float MaxActiveTime() const override { return _dataProvider->MaxActiveTime(); }
    void Initialize() override;
    // Subclasses clean up in the `DisposeInternal` hook, which does nothing by default.
    void Dispose() override { DisposeInternal(); }
    void Tick(float deltaTime) override;
    void Calculate() override;
    // Also true before the first visit, because the remaining time starts at 0. Read it together
    // with `State()`.
    bool HasExceededMaximumActiveTime() const override { return _remainingActiveTime <= 0; }
    void Claim() override;
    void Dismiss() override;

protected:
    // Virtual, so that a subclass can adjust or observe the amount before `Amount()` returns it.
    virtual void SetAmount(double amount) { _amount = amount; }
    virtual bool ShouldActivateInternal() = 0;
    virtual float DelayInternal() = 0;
    // The hooks with an empty body are optional. The pure ones decide when a VIP comes, what it
    // gives and how much, so each concrete VIP must define them.
    virtual void DisposeInternal() {}
    virtual void InitializeInternal() {}
    virtual void ActivateInternal() {}
    virtual void ClaimInternal() = 0;
    /// Sets the amount.
    virtual void CalculateInternal() = 0;

    void Activate();
    void Deactivate();

    // Both pointers are null until `InjectDependencies` has run and are not owned here.
    // `MaxActiveTime` and the percentage dereference the provider, so they may not be called
    // earlier.
    IVipsEventsEmitter* _eventsEmitter{};
    IVipsDataProvider* _dataProvider{};

private:
    void EnterDelay();
    void Ready();
    void TickActive(float deltaTime);
    void TimeOut();

    eVipState _state = eVipState::DELAYED;
    double _amount = 0;
    float _activateRemainingTime = 0;
    float _remainingActiveTime = 0;
    float _checkAgainRemainingTime = 0;
};

/// A place in the scene where a VIP appears.
class IVipArea {
public:
    virtual ~IVipArea() = default;
    // Ties the area to a controller by its id. Several areas may name the same VIP.
    virtual std::string VipId() const = 0;
    virtual void OnCharacterInside() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ShowInstantly() = 0;
    virtual void HideInstantly() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

class IVipAreaService {
public:
    virtual ~IVipAreaService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// A snapshot of those that still exist, in the order of registration.
    virtual std::vector<Ref<IVipArea>> GetRegisteredVipAreas(std::string_view vipId) const = 0;
    virtual void ShowVipAreas(std::string_view vipId) = 0;
    virtual void HideVipAreas(std::string_view vipId) = 0;
    /// Registering an area again does nothing.
    virtual void RegisterVipArea(IVipArea& vipArea) = 0;
    virtual void UnregisterVipArea(IVipArea& vipArea) = 0;
};

class VipAreaService : public IVipAreaService {
public:
    // Clears on both ends, so that nothing is carried over from an earlier run. Areas must
    // register after this call, since those registered before it are dropped.
    void Initialize() override { _vipAreas.Clear(); }
    void Dispose() override { _vipAreas.Clear(); }
    std::vector<Ref<IVipArea>> GetRegisteredVipAreas(std::string_view vipId) const override;
    void ShowVipAreas(std::string_view vipId) override;
    void HideVipAreas(std::string_view vipId) override;
    void RegisterVipArea(IVipArea& vipArea) override;
    void UnregisterVipArea(IVipArea& vipArea) override;

private:
    // From a VIP's id to its areas, a list because one VIP may have several.
    OrderedMap<std::string, std::vector<Ref<IVipArea>>> _vipAreas;
};

class IVipsSystem {
public:
    virtual ~IVipsSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// No time passes for the VIPs while a tutorial runs.
    virtual void Tick(float deltaTime) = 0;
    // The list shares ownership, so a controller in it stays alive for as long as the caller keeps
    // it.
    virtual VipList GetVips(const std::function<bool(IVipController&)>& filter) const = 0;

    /// The first with this id, or null.
    std::shared_ptr<IVipController> GetVip(std::string_view vipId) const;
    /// The first of this type, or null.
    template <class T>
    std::shared_ptr<T> GetVip() const {
        // Matches by the object's real type, so a class derived from T counts too. The cast has to
        // be dynamic: BaseVipController has IVipController as a virtual base, and C++ allows no
        // static_cast down from one.
        const VipList found = GetVips([](IVipController& vip) { return dynamic_cast<T*>(&vip) != nullptr; });
        // `front()` on an empty vector is undefined, hence the test first.
        return found.empty() ? nullptr : std::dynamic_pointer_cast<T>(found.front());
    }
};

class VipsSystem : public virtual IVipsSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_factory, _tutorialsService, _vipAreaService); }

    void Initialize() override;
    void Dispose() override;
    void Tick(float deltaTime) override;
    VipList GetVips(const std::function<bool(IVipController&)>& filter) const override;

private:
    // The three services are injected, not owned, and are null until then.
    IVipsFactory* _factory{};
    IVipsTutorialsService* _tutorialsService{};
    IVipAreaService* _vipAreaService{};
    VipList _controllers;
};

}  // namespace Norvane::Zandor
