#include "devtools/devtools_types.h"

namespace Norvane::Samples {

void RegisterDevtoolsTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Samples
