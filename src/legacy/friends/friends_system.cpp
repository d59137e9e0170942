/*
 * Turns each friends operation into a single server call. The methods take a new call from the
 * factory, fill in the nicks and message ids it needs, and hand it to Send, which connects the
 * caller's callbacks to the reply. Nothing is stored here between operations, so one does not wait
 * for another.
 */
#include "legacy/friends/friends_system.h"

#include "server_client/calls/social_calls.h"

namespace Norvane::Core {

void FriendsSystem::InviteFriend(const std::string& fullNick, Action onSuccess, OnFailure onFailure) {
    const auto call = _callFactory->Create<CallInvite>();
    Require(call).SetFullNick(fullNick);
    Send(*call, onSuccess, onFailure);
}

void FriendsSystem::AcceptFriend(const std::string& fullNick, const std::string& messageId, Action onSuccess,
                                 OnFailure onFailure) {
    const auto call = _callFactory->Create<CallAccept>();
    // Require stands at the first use of the call, and the plain dereferences below it rely on
    // that.
    Require(call).SetFullNick(fullNick);
    call->SetMessageId(messageId);
    Send(*call, onSuccess, onFailure);
}

void FriendsSystem::CancelFriend(const std::string& fullNick, const std::string& messageId, Action onSuccess,
                                 OnFailure onFailure) {
    const auto call = _callFactory->Create<CallCancel>();
    Require(call).SetFullNick(fullNick);
    call->SetMessageId(messageId);
    Send(*call, onSuccess, onFailure);
}

void FriendsSystem::DeleteFriends(const std::vector<std::string>& friendsFullNicks, Action onSuccess,
                                  OnFailure onFailure) {
    const auto call = _callFactory->Create<Friends::CallRemove>();
    // The whole list travels in one call, so the caller gets one answer for all the nicks and not
    // one for each.
    Require(call).SetFriendsNicks(friendsFullNicks);
    Send(*call, onSuccess, onFailure);
}

void FriendsSystem::RefreshFriends(Action onSuccess, OnFailure onFailure) {
    Send(Require(_callFactory->Create<Friends::CallRefresh>()), onSuccess, onFailure);
}

void FriendsSystem::SendGift(const std::string& fullNick, Action onSuccess, OnFailure onFailure) {
    const auto call = _callFactory->Create<Friends::CallSendGift>();
    Require(call).SetFullNick(fullNick);
    Send(*call, onSuccess, onFailure);
}

void FriendsSystem::Send(CallBase& call, Action onSuccess, OnFailure onFailure) {
    // Captured by value, because the reply may come after Send has returned and its parameters are
    // gone.
    const auto succeeded = [onSuccess](CallBase&) {
        if (onSuccess) onSuccess();
    };
    // Of the finished call only the error code is passed on. The test is needed because calling an
    // empty std::function throws.
    const auto failed = [onFailure](CallBase& done) {
        if (onFailure) onFailure(done.errorCode);
    };
    call.Call(Guarded(this, succeeded), Guarded(this, failed));
}

void DIFriendSystemInstaller::InstallBindings(Container& container) {
    container.Single<FriendsSystem>().Eager();
    // Lists the call types that the methods above create; keep the two in step when an operation
    // is added.
    BindCallFactories<CallInvite, CallAccept, Friends::CallRemove, CallCancel, Friends::CallRefresh,
                      Friends::CallSendGift>(container);
}

}  // namespace Norvane::Core
