/*
 * Sends the player's inbox requests to the server and answers questions about messages from the
 * inbox that the dynamic model holds. Nothing is cached here: each read goes through Model(), so
 * it sees whatever inbox is current, and an absent inbox reads as empty. Deleting or claiming does
 * not touch the messages locally.
 */
#include "legacy/inbox/inbox_system.h"

#include "legacy/pass_on.h"
#include "server_client/model/game_dynamic_model.h"

namespace Norvane::Core {

void CoreInBoxSystem::InjectDependencies(Injector& inject) {
    inject(_dynamicModel, _callFactory);
}

void CoreInBoxSystem::Refresh(Callback<CallInBoxRefresh> onOk, Callback<CallInBoxRefresh> onFail) {
    // PassOn ties both callbacks to this system, so neither runs once the system is gone.
    Require(_callFactory->Create<CallInBoxRefresh>()).Call(PassOn(this, onOk), PassOn(this, onFail));
}

void CoreInBoxSystem::Delete(const std::string& messageId, Callback<CallInBoxDelete> onOk,
                             Callback<CallInBoxDelete> onFail) {
    const auto call = _callFactory->Create<CallInBoxDelete>();
    // The id must be set before Call sends the request.
    Require(call).SetMessageId(messageId);
    call->Call(PassOn(this, onOk), PassOn(this, onFail));
}

void CoreInBoxSystem::Claim(const std::string& messageId, Callback<CallInBoxClaim> onOk,
                            Callback<CallInBoxClaim> onFail) {
    const auto call = _callFactory->Create<CallInBoxClaim>();
    Require(call).SetMessageId(messageId);
    call->Call(PassOn(this, onOk), PassOn(this, onFail));
}

std::vector<std::string> CoreInBoxSystem::GetMessagesIds() const {
    return Model() ? Model()->messages.Keys() : std::vector<std::string>();
}

std::vector<std::string> CoreInBoxSystem::GetSortedMessagesIds() const {
    std::vector<std::string> ids = GetMessagesIds();
    // The ids come from the same inbox that GetMessage reads, so each one is expected to resolve;
    // Require throws if one does not.
    std::ranges::sort(ids, {}, [this](const std::string& id) { return Require(GetMessage(id)).expiration; });
    return ids;
}

int CoreInBoxSystem::GetMessageCount() const {
    return Model() ? Model()->message_count.Value() : 0;
}

std::shared_ptr<Message> CoreInBoxSystem::GetMessage(const std::string& messageId) const {
    const auto inbox = Model();
    if (!inbox) return nullptr;
    // An unknown id is logged but still falls through to the lookup, so callers must be ready for
    // null.
    if (!inbox->messages.Contains(messageId))
        Log::Error("#InBox# The InBoxModel does not contains a message with key: {}", messageId);
    return inbox->messages.Get(messageId);
}

std::shared_ptr<InBoxModel> CoreInBoxSystem::Model() const {
    return _dynamicModel->GetInbox();
}

}  // namespace Norvane::Core
