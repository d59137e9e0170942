/*
 * Offers the operations on the player's friends, from inviting and accepting to removing and
 * sending gifts. The public methods share the injected call factory and the private Send, so
 * injection has to come before the first of them. They return nothing: the outcome arrives through
 * the callbacks alone, and a caller that passes no onFailure is not told of a failed call.
 */
#pragma once

#include "server_client/calls/call_base.h"

namespace Norvane::Core {

/// Sends the calls of the friends list, which only their replies change. Either callback may be empty.
class FriendsSystem : public Injectable {
public:
    using OnFailure = std::function<void(int errorCode)>;

    void InjectDependencies(Injector& inject) override { inject(_callFactory); }

    void InviteFriend(const std::string& fullNick, Action onSuccess = nullptr, OnFailure onFailure = nullptr);
    void AcceptFriend(const std::string& fullNick, const std::string& messageId, Action onSuccess = nullptr,
                      OnFailure onFailure = nullptr);
    void CancelFriend(const std::string& fullNick, const std::string& messageId, Action onSuccess = nullptr,
                      OnFailure onFailure = nullptr);
    void DeleteFriends(const std::vector<std::string>& friendsFullNicks, Action onSuccess = nullptr,
                       OnFailure onFailure = nullptr);
    void RefreshFriends(Action onSuccess = nullptr, OnFailure onFailure = nullptr);
    void SendGift(const std::string& fullNick, Action onSuccess = nullptr, OnFailure onFailure = nullptr);

private:
    void Send(CallBase& call, Action onSuccess, OnFailure onFailure);

    // Null until InjectDependencies has run.
    CallFactory* _callFactory{};
};

class DIFriendSystemInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
