/*
 * Reports milestones, viewed ads and the no-ads conversion to the server. The system asks the call
 * factory for a fresh call, fills in its parameters and starts it, so parameters have to be set
 * before Call. Goals and events share one path, which adds the optional texts and the player's
 * first tag, while the two ad reports use session-bound calls without tags.
 */
#include "server_client/goals/progress_goals.h"

#include "platform/di/layers.h"
#include "platform/sdk/device.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

// Session and version are added at the moment of sending, so a caller sets just what describes the
// milestone. They must precede the base Call, which sends the request.
void GoalCall::Call(CallCallback actionOnOk, CallCallback actionOnFail) {
    AddParameter("session", _serverSettings->Session());
    AddParameter("app_version", GetDevice().appVersion);
    CallBase::Call(std::move(actionOnOk), std::move(actionOnFail));
}

void CallAdViewed::Fields(FieldList& field) {
    CallSessionBinded::Fields(field);
    // The reply's "dynamicData" is read through the injected game model, so the injection has to
    // come before the reply.
    field("dynamicData", dynamicData);
}

void CallAdViewed::InjectDependencies(Injector& inject) {
    CallSessionBinded::InjectDependencies(inject);
    inject(dynamicData);
}

void ProgressGoalsSystem::InjectDependencies(Injector& inject) {
    inject(_callFactory, _player);
}

void ProgressGoalsSystem::SendGoal(const std::string& goalId) {
    // The empty texts are dropped in Describe and both callbacks are null, so the caller learns
    // nothing of the outcome.
    SendGoalWithExtraData(goalId, "", "", "", "", nullptr, nullptr);
}

void ProgressGoalsSystem::SendGoalWithExtraData(const std::string& goalId, const std::string& extraData,
                                                const std::string& tag2, const std::string& tag3,
                                                const std::string& tag4, CallCallback onSuccess, CallCallback onFail) {
    const auto call = _callFactory->Create<CallProgressGoalReached>();
    Require(call).SetGoal(goalId);
    Describe(*call, extraData, tag2, tag3, tag4);
    call->Call(std::move(onSuccess), std::move(onFail));
}

void ProgressGoalsSystem::SendNoAdsConverted() {
    Require(_callFactory->Create<CallNoAdsConverted>()).Call();
}

void ProgressGoalsSystem::SendAdViewed(double revenue, const std::string& extra_info) {
    const auto call = _callFactory->Create<CallAdViewed>();
    Require(call).SetRevenue(revenue);
    call->SetExtraInfo(extra_info);
    call->Call();
}

void ProgressGoalsSystem::SendEventCompletedWithExtraData(const std::string& eventId, const std::string& extraData,
                                                          const std::string& tag2, const std::string& tag3,
                                                          const std::string& tag4, CallCallback onSuccess,
                                                          CallCallback onFail) {
    const auto call = _callFactory->Create<CallEventGoalCompleted>();
    Require(call).SetEvent(eventId);
    Describe(*call, extraData, tag2, tag3, tag4);
    call->Call(std::move(onSuccess), std::move(onFail));
}

// Shared by goals and events. Tag 1 comes from the player model, which is why the arguments start
// at tag 2, and it is added even when empty. The tags keep their own numbers when one is missing:
// with tag2 "a", tag3 "" and tag4 "b", the call carries player_tag_2 and player_tag_4, and "b"
// does not move up.
void ProgressGoalsSystem::Describe(GoalCall& call, const std::string& extraData, const std::string& tag2,
                                   const std::string& tag3, const std::string& tag4) const {
    if (!extraData.empty()) call.SetExtraBody(extraData);
    call.SetPlayerTag1(_player->PlayerTag1());
    if (!tag2.empty()) call.SetPlayerTag2(tag2);
    if (!tag3.empty()) call.SetPlayerTag3(tag3);
    if (!tag4.empty()) call.SetPlayerTag4(tag4);
}

void ProgressGoalsDomainInstaller::Install(Container& container) {
    // Binds the system alone; the factories of the calls it creates are bound by
    // DICoreServerInstaller.
    container.Single<ProgressGoalsSystem, IProgressGoalsSystem>();
}

void ProgressGoalsModuleInstaller::InstallBindings(Container& container) {
    InstallLayers<ProgressGoalsDomainInstaller>(container);
}

}  // namespace Norvane::Core
