#include "server_client/server_client_types.h"

namespace Norvane::Core {

void RegisterServerClientTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Core
