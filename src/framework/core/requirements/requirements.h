// Unlock conditions. A requirement waits on a channel, is checked whenever that is notified, and latches.
#pragma once

#include "framework/core/components/components_system.h"
#include "framework/core/shared/shared.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

struct RequirementsCommonChannels {
    static constexpr std::string_view Currency = "CURRENCY";
    static constexpr std::string_view Zones = "ZONES";
    static constexpr std::string_view Statistics = "STATISTICS";
    static constexpr std::string_view FixedWorkers = "FIXEDWORKERS";
    static constexpr std::string_view PriceAreas = "PRICEAREAS";
};

class IRequirement;

class IRequirementSatisfied {
public:
    virtual ~IRequirementSatisfied() = default;
    virtual void OnRequirementSatisfied(IRequirement& requirement) = 0;
};

class IAllRequirementsSatisfied {
public:
    virtual ~IAllRequirementsSatisfied() = default;
    virtual void OnAllRequirementsSatisfied() = 0;
};

class IRequirement {
public:
    virtual ~IRequirement() = default;
    /// True when it should leave its channel.
    virtual bool ShouldBeRemoved() const = 0;
    virtual void SetRequirementSatisfied(IRequirementSatisfied* listener) = 0;
    virtual bool Satisfied() const = 0;
    virtual bool Check() = 0;
};

/// One subscription. It ends by itself once its receiver is gone.
struct RequirementCheckerConfig {
    Ref<IRequirement> Receiver;
    std::shared_ptr<IDebugData> DebugData;
};

class IRequirementsSystem {
public:
    virtual ~IRequirementsSystem() = default;
    virtual void Initialize() = 0;
    /// A channel lists one config object once.
    virtual void Subscribe(std::string_view channel, std::shared_ptr<RequirementCheckerConfig> checkerConfig) = 0;
    virtual void UnSubscribe(std::string_view channel, std::shared_ptr<RequirementCheckerConfig> checkerConfig) = 0;
    /// Checks the channel's requirements in subscription order, and drops those that are done or that throw.
    /// Notifications may nest.
    virtual void Notify(std::string_view channel) = 0;
    virtual void Dispose() = 0;
};

class RequirementsSystem : public IRequirementsSystem {
public:
    void Initialize() override { _receivers.Clear(); }
    void Subscribe(std::string_view channel, std::shared_ptr<RequirementCheckerConfig> checkerConfig) override;
    void UnSubscribe(std::string_view channel, std::shared_ptr<RequirementCheckerConfig> checkerConfig) override;
    void Notify(std::string_view channel) override;
    void Dispose() override { _receivers.Clear(); }

private:
    OrderedMap<std::string, std::vector<std::shared_ptr<RequirementCheckerConfig>>> _receivers;
};

/// Base of the requirement components: a kind names its channel and its condition.
class RequirementBase : public Component, public IRequirement, public IComponentInitializable {
public:
    void InjectDependencies(Injector& inject) override { inject(_requirementsSystem); }
    /// Takes the listener of its own object and subscribes; nothing is checked yet.
    void InitializeComponent() override;

    bool ShouldBeRemoved() const override { return _satisfied; }
    void SetRequirementSatisfied(IRequirementSatisfied* listener) override { _requirementSatisfied = listener; }
    bool Satisfied() const override { return _satisfied; }
    /// Gives `IsMet`. The first time that it holds, latches and tells the listener.
    bool Check() override;

protected:
    /// Empty for a requirement that only its group checks.
    virtual std::string_view Channel() const = 0;
    virtual bool IsMet() = 0;

    IRequirementsSystem* _requirementsSystem{};
    bool _satisfied = false;
    Ref<IRequirementSatisfied> _requirementSatisfied;

private:
    std::shared_ptr<RequirementCheckerConfig> _subscription;
};

class IRequirementsBehaviour {
public:
    virtual ~IRequirementsBehaviour() = default;
    /// Also true before initialisation.
    virtual bool AllRequirementsAreSatisfied() const = 0;
    /// The listener is told only if allowed, and only when the last requirement becomes satisfied in this pass.
    virtual void CheckAllRequirements(bool callListener) = 0;
};

/// Groups the requirements of its object and of the active descendants, and tells the object's
/// `IAllRequirementsSatisfied` when the last of them is satisfied.
class RequirementsBehaviour : public Component,
                              public IComponentInitializable,
                              public IRequirementSatisfied,
                              public IRequirementsBehaviour {
public:
    void InitializeComponent() override;
    void OnRequirementSatisfied(IRequirement& requirement) override;
    bool AllRequirementsAreSatisfied() const override;
    void CheckAllRequirements(bool callListener) override;

private:
    std::vector<Ref<IRequirement>> _requirements;
    Ref<IAllRequirementsSatisfied> _allRequirementsSatisfied;
    bool _callListener = true;
};

struct RequirementsDomainInstaller {
    static void Install(Container& container);
};
struct RequirementsModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
