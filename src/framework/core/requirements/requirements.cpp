/*
 * Runs unlock checks by channel. A requirement subscribes when it initialises, and a notification
 * calls its `Check`, which latches on the first success and tells the listener. When that listener
 * is a group, it looks at all its requirements and reports once none is left open. Subscriptions
 * that are satisfied, gone or throwing leave the channel after the pass.
 */
#include "framework/core/requirements/requirements.h"

#include "platform/di/layers.h"

namespace Norvane::Zandor {
namespace {

/// True when the subscription is over.
bool CheckSubscription(const RequirementCheckerConfig& subscription) {
    const Ref<IRequirement>& receiver = subscription.Receiver;
    try {
        // The receiver is tested again after the check, which may have satisfied or destroyed it.
        if (receiver && !receiver->ShouldBeRemoved()) receiver->Check();
        return !receiver || receiver->ShouldBeRemoved();
    } catch (const std::exception& error) {
        Log::Error(
            "RequirementsSystem: The receiver has caused an exception and has been removed. DebugData = {} "
            "Exception = {}",
            subscription.DebugData ? subscription.DebugData->ToString() : "", error.what());
        return true;
    }
}

}  // namespace

void RequirementsSystem::Subscribe(std::string_view channel, std::shared_ptr<RequirementCheckerConfig> checkerConfig) {
    Require(checkerConfig);
    auto& subscriptions = _receivers[channel];
    if (std::ranges::count(subscriptions, checkerConfig) == 0) subscriptions.push_back(std::move(checkerConfig));
}

void RequirementsSystem::UnSubscribe(std::string_view channel,
                                     std::shared_ptr<RequirementCheckerConfig> checkerConfig) {
    if (auto* subscriptions = _receivers.Find(channel)) std::erase(*subscriptions, checkerConfig);
}

void RequirementsSystem::Notify(std::string_view channel) {
    std::vector<std::shared_ptr<RequirementCheckerConfig>> receiversToRemove;
    for (const auto& subscription : _receivers.Get(channel)) {
        if (CheckSubscription(*subscription)) receiversToRemove.push_back(subscription);
    }
    // Removal waits until the loop is over. A subscription already taken out by a nested
    // notification is simply not found.
    for (const auto& subscription : receiversToRemove) UnSubscribe(channel, subscription);
}

void RequirementBase::InitializeComponent() {
    // A group replaces this listener through `SetRequirementSatisfied`, so it has to initialise
    // after its requirements.
    _requirementSatisfied = GetComponent<IRequirementSatisfied>();
    if (Channel().empty()) return;
    // Reusing one config object keeps a repeated initialisation from listing the requirement
    // twice, since `Subscribe` compares pointers.
    if (!_subscription) {
        _subscription = std::make_shared<RequirementCheckerConfig>(RequirementCheckerConfig{this, DebugDataOf(*this)});
    }
    _requirementsSystem->Subscribe(Channel(), _subscription);
}

bool RequirementBase::Check() {
    if (!IsMet()) return false;
    // The latch is set before the listener is told, because a group then asks each requirement for
    // `Satisfied` and would otherwise find this one still open.
    if (!std::exchange(_satisfied, true) && _requirementSatisfied) _requirementSatisfied->OnRequirementSatisfied(*this);
    return true;
}

void RequirementsBehaviour::InitializeComponent() {
    const auto requirements = GetObject().GetComponentsInChildren<IRequirement>();
    _requirements.assign(requirements.begin(), requirements.end());
    _allRequirementsSatisfied = GetComponent<IAllRequirementsSatisfied>();
    for (IRequirement* requirement : requirements) requirement->SetRequirementSatisfied(this);
}

void RequirementsBehaviour::OnRequirementSatisfied(IRequirement&) {
    if (_callListener && _allRequirementsSatisfied && AllRequirementsAreSatisfied()) {
        _allRequirementsSatisfied->OnAllRequirementsSatisfied();
    }
}

bool RequirementsBehaviour::AllRequirementsAreSatisfied() const {
    return std::ranges::all_of(_requirements, [](const auto& requirement) { return requirement->Satisfied(); });
}

// With `callListener` false, requirements met here latch silently and do not report later, so the
// caller has to read `AllRequirementsAreSatisfied` itself. The pass walks a copy, so the group's
// list may change meanwhile.
void RequirementsBehaviour::CheckAllRequirements(bool callListener) {
    _callListener = callListener;
    for (const Ref<IRequirement>& requirement : std::vector(_requirements)) requirement->Check();
    _callListener = true;
}

void RequirementsDomainInstaller::Install(Container& container) {
    container.Single<RequirementsSystem, IRequirementsSystem>();
}

void RequirementsModuleInstaller::Install(Container& container) {
    InstallLayers<RequirementsDomainInstaller>(container);
}

}  // namespace Norvane::Zandor
