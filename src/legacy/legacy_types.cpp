#include "legacy/legacy_types.h"

#include "legacy/sales/sales.h"
#include "legacy/warehouses/warehouses.h"

namespace Norvane::Core {

void RegisterLegacyTypes(TypeRegistry& types) {
    types.Add<DIWarehousesInstaller, DIFactoriesInstaller, FunnelSystemInstaller>();
}

}  // namespace Norvane::Core
