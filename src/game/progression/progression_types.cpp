/*
 * Tells the type registry about progression's types in a single call. Areas with a register
 * function of their own add their types to the registry passed on to them, and the remaining types
 * are added directly afterwards. A new type has to take one of these two ways to be registered by
 * this call.
 */
#include "game/progression/progression_types.h"

#include "game/progression/ads/video.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/consequences.h"
#include "game/progression/economy/currencies.h"
#include "game/progression/economy/experience.h"
#include "game/progression/economy/main_customer.h"
#include "game/progression/economy/managers.h"
#include "game/progression/economy/vip_behaviours.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/particle_animations.h"
#include "game/progression/guidance/pointers.h"
#include "game/progression/guidance/targetables.h"
#include "game/progression/guidance/tutorial_kinds.h"
#include "game/progression/orders/goals.h"
#include "game/progression/orders/orders.h"
#include "game/progression/requirements/requirements.h"

namespace Norvane::Kestro {

void RegisterProgressionTypes(TypeRegistry& types) {
    RegisterExperienceTypes(types);
    RegisterPriceAreaConsequencesTypes(types);
    RegisterMainCustomerTypes(types);
    RegisterBonusesTypes(types);
    RegisterManagersTypes(types);
    RegisterTutorialsTypes(types);
    RegisterCameraPointsTypes(types);
    RegisterPointersTypes(types);
    // Covers the customer's two components and the debug shortcuts.
    RegisterOrdersTypes(types);
    RegisterRequirementsTypes(types);
    RegisterAlertsTypes(types);
    types.Add<CurrenciesShortcut, KestroVipAreaUIAdapter, VipConversorBehaviour>();
    types.Add<Targetable, TaskInjectTargetables, TaskRegisterTargetables>();
    // Registered under a fixed name, so whatever looks it up by that text depends on its spelling.
    types.AddAs<ParticleAnimationsModuleInstaller>("Kestro.ParticleAnimationsModuleInstaller");
    types.AddTagged<GoalsSystemPersistentData>();
    types.AddTagged<VideoSystemPersistentData>();
}

}  // namespace Norvane::Kestro
