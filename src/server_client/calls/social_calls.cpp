/*
 * Binds the chat_history key of a history reply to its member.
 */
#include "server_client/calls/social_calls.h"

namespace Norvane::Core {

void CallGetHistory::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("chat_history", chat_history);
}

}  // namespace Norvane::Core
