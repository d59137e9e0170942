#include "kernel/kernel_types.h"

namespace Norvane::Core {

void RegisterKernelTypes(TypeRegistry& types) {
}

}  // namespace Norvane::Core
