/*
 * Adds the component types of the services layer to a registry, some directly and the boot and
 * legacy UI ones through their own functions.
 */
#include "services/services_types.h"

#include "services/assets/asset_manager.h"
#include "services/boot/boot_tasks.h"
#include "services/legacy_ui/ui_system.h"
#include "services/statistics/server_statistics.h"

namespace Norvane::Core {

void RegisterServicesTypes(TypeRegistry& types) {
    types.Add<DIStatisticsSystemInstaller>();
    types.Add<Atlas, CustomAtlasSettings, DIBundleInstaller>();
    RegisterBootTaskTypes(types);
    UI::RegisterLegacyUiTypes(types);
}

}  // namespace Norvane::Core
