/*
 * Declares the milestone calls and the system that sends them. A call type fixes its server path
 * in the constructor and its setters add named request parameters, with nothing sent until Call.
 * Goal and event reports derive from GoalCall, which adds the session itself, while the ad reports
 * rest on the session-bound base. Game code uses the interface and does not handle the calls.
 */
#pragma once

#include "server_client/calls/call_base.h"

namespace Norvane::Core {

/// A milestone report, which also names the application's own version.
class GoalCall : public CallBase {
public:
    // Adds the session and the application version, then hands both callbacks to the base. The
    // null defaults allow a report whose outcome nobody waits for.
    void Call(CallCallback actionOnOk = nullptr, CallCallback actionOnFail = nullptr) override;

    // This setter and the tag setters add what they are given, even an empty text; leaving out
    // empty ones is the work of ProgressGoalsSystem::Describe.
    void SetExtraBody(std::string extraBody) { AddParameter("extra_body", std::move(extraBody)); }
    void SetPlayerTag1(std::string playerTag1) { AddParameter("player_tag_1", std::move(playerTag1)); }
    void SetPlayerTag2(std::string playerTag2) { AddParameter("player_tag_2", std::move(playerTag2)); }
    void SetPlayerTag3(std::string playerTag3) { AddParameter("player_tag_3", std::move(playerTag3)); }
    void SetPlayerTag4(std::string playerTag4) { AddParameter("player_tag_4", std::move(playerTag4)); }

protected:
    using CallBase::CallBase;
};

// Differs from the event report in its path and in the name of its main parameter, "goal" instead
// of "event". The optional texts are the same, so one helper can fill in both.
class CallProgressGoalReached : public GoalCall {
public:
    using Factory = CallCreator<CallProgressGoalReached>;
    CallProgressGoalReached() : GoalCall("/ProgressGoal/ProgressGoalReached") {}

    void SetGoal(std::string goal) { AddParameter("goal", std::move(goal)); }
};

class CallEventGoalCompleted : public GoalCall {
public:
    using Factory = CallCreator<CallEventGoalCompleted>;
    CallEventGoalCompleted() : GoalCall("/ProgressGoal/EventGoalCompleted") {}

    void SetEvent(std::string event) { AddParameter("event", std::move(event)); }
};

// Not a GoalCall, so it carries neither the tags nor the version added there, and Describe cannot
// take it. Its free text travels as "extra_info", not as "extra_body".
class CallAdViewed : public CallSessionBinded {
public:
    using Factory = CallCreator<CallAdViewed>;
    CallAdViewed() : CallSessionBinded("/ProgressGoal/AdViewed") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetRevenue(double revenue) { AddParameter("revenue", revenue); }
    void SetExtraInfo(std::string extraInfo) { AddParameter("extra_info", std::move(extraInfo)); }

    // Set by injection and also a field of the call, so the dynamic data in the reply reaches the
    // game's model.
    IGameDynamicModel* dynamicData{};
};

// The path says it all: the call adds no parameters of its own.
class CallNoAdsConverted : public CallSessionBinded {
public:
    using Factory = CallCreator<CallNoAdsConverted>;
    CallNoAdsConverted() : CallSessionBinded("/ProgressGoal/NoAdsConverted") {}
};

/// Reports the player's milestones to the server, one call each. Empty extra data and empty tags are left out.
class IProgressGoalsSystem {
public:
    virtual ~IProgressGoalsSystem() = default;
    virtual void SendGoal(const std::string& goalId) = 0;
    // Tag 1 is missing from the arguments because the implementation takes it from the player.
    // Either callback may be null, as SendGoal itself passes two nulls.
    virtual void SendGoalWithExtraData(const std::string& goalId, const std::string& extraData, const std::string& tag2,
                                       const std::string& tag3, const std::string& tag4, CallCallback onSuccess,
                                       CallCallback onFail) = 0;
    virtual void SendNoAdsConverted() = 0;
    virtual void SendAdViewed(double revenue, const std::string& extra_info) = 0;
    virtual void SendEventCompletedWithExtraData(const std::string& eventId, const std::string& extraData,
                                                 const std::string& tag2, const std::string& tag3,
                                                 const std::string& tag4, CallCallback onSuccess,
                                                 CallCallback onFail) = 0;
};

class ProgressGoalsSystem : public IProgressGoalsSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void SendGoal(const std::string& goalId) override;
    void SendGoalWithExtraData(const std::string& goalId, const std::string& extraData, const std::string& tag2,
                               const std::string& tag3, const std::string& tag4, CallCallback onSuccess,
                               CallCallback onFail) override;
    void SendNoAdsConverted() override;
    void SendAdViewed(double revenue, const std::string& extra_info) override;
    void SendEventCompletedWithExtraData(const std::string& eventId, const std::string& extraData,
                                         const std::string& tag2, const std::string& tag3, const std::string& tag4,
                                         CallCallback onSuccess, CallCallback onFail) override;

private:
    // Takes the common base by reference, so it serves both goal and event calls. It reads the
    // player model, so it needs the injection to be done, and it has to run before the call is
    // started.
    void Describe(GoalCall& call, const std::string& extraData, const std::string& tag2, const std::string& tag3,
                  const std::string& tag4) const;

    // Both pointers are null until InjectDependencies has run, and the sending methods use them
    // without a test.
    CallFactory* _callFactory{};
    UserModel* _player{};
};

// Has no state, only a static Install, which the module installer passes on as a layer type.
struct ProgressGoalsDomainInstaller {
    static void Install(Container& container);
};

/// Stands in the scene, and installs the domain.
class ProgressGoalsModuleInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
