// The calls of the chat and of the friends list.
#pragma once

#include "server_client/calls/call_base.h"

namespace Norvane::Core {

// Binds no reply fields of its own, so it offers nothing beyond what SessionCall reads.
class CallAddMessage : public SessionCall {
public:
    using Factory = CallCreator<CallAddMessage>;
    CallAddMessage() : SessionCall("/ChatService/AddMessage") {}

    void SetChannel(std::string channel) { AddParameter("channel", std::move(channel)); }
    void SetMessage(std::string message) { AddParameter("message", std::move(message)); }
};

class CallGetHistory : public SessionCall {
public:
    using Factory = CallCreator<CallGetHistory>;
    CallGetHistory() : SessionCall("/ChatService/GetHistory") {}
    void Fields(FieldList& field) override;

    void SetChannel(std::string channel) { AddParameter("channel", std::move(channel)); }

    // Bound under the key chat_history, so a renamed member must still be listed under that key.
    std::vector<std::string> chat_history;
};

// Builds on PlayerStateCall, as do CallCancel and the calls in the Friends namespace, while
// CallInvite and the chat calls build on SessionCall.
class CallAccept : public PlayerStateCall {
public:
    using Factory = CallCreator<CallAccept>;
    CallAccept() : PlayerStateCall("Friends/Accept") {}

    void SetMessageId(std::string messageId) { AddParameter("message_id", std::move(messageId)); }
    void SetFullNick(std::string fullNick) { AddParameterOnce("nick", std::move(fullNick)); }
};

// Takes the same parameters as CallAccept; the command path alone tells the two apart.
class CallCancel : public PlayerStateCall {
public:
    using Factory = CallCreator<CallCancel>;
    CallCancel() : PlayerStateCall("Friends/Cancel") {}

    void SetMessageId(std::string messageId) { AddParameter("message_id", std::move(messageId)); }
    void SetFullNick(std::string fullNick) { AddParameterOnce("nick", std::move(fullNick)); }
};

class CallInvite : public SessionCall {
public:
    using Factory = CallCreator<CallInvite>;
    CallInvite() : SessionCall("Friends/Invite") {}

    void SetFullNick(std::string fullNick) { AddParameterOnce("nick", std::move(fullNick)); }
};

namespace Friends {

// Has to be named Friends::CallRefresh outside this namespace; it adds no parameters of its own.
class CallRefresh : public PlayerStateCall {
public:
    using Factory = CallCreator<CallRefresh>;
    CallRefresh() : PlayerStateCall("Friends/Refresh") {}
};

// The command is Friends/Delete, although the class is named CallRemove.
class CallRemove : public PlayerStateCall {
public:
    using Factory = CallCreator<CallRemove>;
    CallRemove() : PlayerStateCall("Friends/Delete") {}

    // The whole list goes under one key as a JSON array, so two nicks give one value such as
    // ["a","b"], not two parameters.
    void SetFriendsNicks(const std::vector<std::string>& friendsNicks) { AddParameter("nicks", ToJson(friendsNicks)); }
};

class CallSendGift : public PlayerStateCall {
public:
    using Factory = CallCreator<CallSendGift>;
    CallSendGift() : PlayerStateCall("Friends/SendGift") {}

    void SetFullNick(std::string fullNick) { AddParameterOnce("nick", std::move(fullNick)); }
};

}  // namespace Friends

}  // namespace Norvane::Core
