// The calls that open chests, spin, claim the rewards of the inbox and of quests, and note the player's progress.
#pragma once

#include "rules/records/reward_records.h"
#include "server_client/calls/call_base.h"

namespace Norvane::Core {

class IGameStaticModel;

// Common part of the chest calls: the game data binding and the two parameters. The constructors
// are protected, so only a derived class, which supplies the command path, can be created.
class CallChestsBase : public PlayerStateCall {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    // The number is sent as text: 90 is passed as "90", while current_level in CallProgressSet is
    // passed as an int.
    void SetTime(int time) { AddParameter("time", std::to_string(time)); }
    void SetId(std::string id) { AddParameter("id", std::move(id)); }

    // Injected and not owned; null until InjectDependencies has run.
    IGameStaticModel* gameData{};

protected:
    using PlayerStateCall::PlayerStateCall;
};

// Sits directly on CallChestsBase: it binds no prizes and posts no prize event on success.
class CallStartOpen : public CallChestsBase {
public:
    using Factory = CallCreator<CallStartOpen>;
    CallStartOpen() : CallChestsBase("/ChestsService/StartOpen") {}
};

/// Posts `EventGachaCallSuccessful` before its success callback.
class ChestPrizesCall : public CallChestsBase {
public:
    void Fields(FieldList& field) override;

    // Starts empty and is filled from the reply, before OnTerminatedOk hands it to the event.
    std::vector<GachaPrizesModel> prizes;

protected:
    using CallChestsBase::CallChestsBase;
    void OnTerminatedOk() override;
};

// This call and the three after it differ in the command path alone; reading the prizes and
// posting the event are inherited.
class CallOpenInstantly : public ChestPrizesCall {
public:
    using Factory = CallCreator<CallOpenInstantly>;
    CallOpenInstantly() : ChestPrizesCall("/ChestsService/OpenInstantly") {}
};

class CallFinishOpen : public ChestPrizesCall {
public:
    using Factory = CallCreator<CallFinishOpen>;
    CallFinishOpen() : ChestPrizesCall("/ChestsService/FinishOpen") {}
};

class CallFinishOpenFree : public ChestPrizesCall {
public:
    using Factory = CallCreator<CallFinishOpenFree>;
    // Goes to FreeChestsService, while the other prize calls for chests go to ChestsService.
    CallFinishOpenFree() : ChestPrizesCall("/FreeChestsService/FinishOpen") {}
};

class CallFinishOpenInstantly : public ChestPrizesCall {
public:
    using Factory = CallCreator<CallFinishOpenInstantly>;
    CallFinishOpenInstantly() : ChestPrizesCall("/ChestsService/FinishOpenInstantly") {}
};

/// Posts `EventGachaCallSuccessful` before its success callback.
class CallSpinLaunch : public PlayerStateCall {
public:
    using Factory = CallCreator<CallSpinLaunch>;
    CallSpinLaunch() : PlayerStateCall("/Spin/Launch") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetSpin(std::string spin) { AddParameter("spin", std::move(spin)); }
    void SetVariant(std::string variant) { AddParameter("variant", std::move(variant)); }

    // Declared here again because this class does not derive from CallChestsBase.
    IGameStaticModel* gameData{};
    std::vector<GachaPrizesModel> prizes;

protected:
    void OnTerminatedOk() override;
};

// Claims by message_id and keeps the prizes on the call. Whoever wants them has to read them from
// there, since this class posts no event of its own.
class CallInBoxClaim : public PlayerStateCall {
public:
    using Factory = CallCreator<CallInBoxClaim>;
    CallInBoxClaim() : PlayerStateCall("/InBox/Claim") {}
    void Fields(FieldList& field) override;

    void SetMessageId(std::string messageId) { AddParameter("message_id", std::move(messageId)); }

    std::vector<GachaPrizesModel> prizes;
};

// Takes the same message_id parameter as CallInBoxClaim but binds no prizes.
class CallInBoxDelete : public PlayerStateCall {
public:
    using Factory = CallCreator<CallInBoxDelete>;
    CallInBoxDelete() : PlayerStateCall("/InBox/Delete") {}

    void SetMessageId(std::string messageId) { AddParameter("message_id", std::move(messageId)); }
};

class CallInBoxRefresh : public PlayerStateCall {
public:
    using Factory = CallCreator<CallInBoxRefresh>;
    CallInBoxRefresh() : PlayerStateCall("/InBox/Refresh") {}
};

// Not a call but the nested object in the reply of CallQuestsClaim, with a Fields method of its
// own to bind the inner key.
struct QuestClaimCallData {
    void Fields(FieldList& field);

    std::vector<GachaPrizesModel> gacha;
};

// The prizes lie one level deeper than in CallInBoxClaim, at questGachaReward.gacha, and this
// class posts no prize event for them.
class CallQuestsClaim : public PlayerStateCall {
public:
    using Factory = CallCreator<CallQuestsClaim>;
    CallQuestsClaim() : PlayerStateCall("/Quests/Claim") {}
    void Fields(FieldList& field) override;

    void SetQuestGroup(std::string questGroup) { AddParameter("quest_group", std::move(questGroup)); }
    void SetQuestId(std::string questId) { AddParameter("quest_id", std::move(questId)); }
    void SetVariant(std::string variant) { AddParameter("variant", std::move(variant)); }

    QuestClaimCallData questGachaReward;
};

class CallQuestsRefresh : public PlayerStateCall {
public:
    using Factory = CallCreator<CallQuestsRefresh>;
    CallQuestsRefresh() : PlayerStateCall("/Quests/Refresh") {}
};

// Builds on CallSessionBinded, not on PlayerStateCall as the other calls here do, and adds only
// dynamicData to what that base binds.
class CallProgressSet : public CallSessionBinded {
public:
    using Factory = CallCreator<CallProgressSet>;
    // No leading slash is needed: WebCallJsonEngine strips one from a command that has it.
    CallProgressSet() : CallSessionBinded("Progress/Set") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetChapter(std::string chapter) { AddParameter("chapter", std::move(chapter)); }
    void SetCurrentLevel(int currentLevel) { AddParameter("current_level", currentLevel); }

    IGameDynamicModel* dynamicData{};
};

}  // namespace Norvane::Core
