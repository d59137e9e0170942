#include "services/services_types.h"

#include "services/boot/boot_tasks.h"
#include "services/statistics/server_statistics.h"

namespace Norvane::Core {

void RegisterServicesTypes(TypeRegistry& types) {
    types.Add<DIStatisticsSystemInstaller>();
    RegisterBootTaskTypes(types);
}

}  // namespace Norvane::Core
