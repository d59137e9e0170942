/*
 * Gathers the type registrations of the framework's core behind one call. Most areas bring a
 * Register function of their own, and the few types added directly at the end complete the set.
 * The only thing passed along is the registry, which each step fills in turn.
 */
#include "framework/core/core_types.h"

#include "framework/core/bonuses/bonus_services.h"
#include "framework/core/camera/camera_behaviours.h"
#include "framework/core/consequences/consequence_components.h"
#include "framework/core/currencies/currency_services.h"
#include "framework/core/price_areas/price_area_visuals.h"
#include "framework/core/requirements/requirement_components.h"
#include "framework/core/save/persistables.h"
#include "framework/core/save/save_services.h"
#include "framework/core/shared/animator_scripts.h"
#include "framework/core/statistics/statistics.h"
#include "framework/core/timed_jobs/timed_job_views.h"
#include "framework/core/vips/vip_area_behaviours.h"
#include "framework/core/zones/zone_services.h"

namespace Norvane::Zandor {

// Keeps no state between calls, so each registry that needs these types must be passed in itself.
void RegisterFrameworkCoreTypes(TypeRegistry& types) {
    RegisterSharedTypes(types);
    RegisterAnimatorScriptTypes(types);
    RegisterPersistableTypes(types);
    RegisterRequirementsTypes(types);
    RegisterConsequencesTypes(types);
    RegisterCameraBehaviourTypes(types);
    RegisterCurrenciesTypes(types);
    RegisterBonusesTypes(types);
    RegisterTimedJobsTypes(types);
    RegisterZonesTypes(types);
    RegisterPriceAreaTypes(types);
    RegisterVipsTypes(types);
    RegisterFixedWorkerSpotTypes(types);
    types.Add<ZandorSaveSettings>();
    // The persistent records of the systems go in through AddTagged, unlike the settings above.
    types.AddTagged<StatisticsSystemPersistentData>();
    types.AddTagged<EmployeesSystemPersistentData>();
}

}  // namespace Norvane::Zandor
