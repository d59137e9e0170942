/*
 * Gathers the type registration of the app's features behind one call. Each feature adds its own
 * types to the shared registry, so a new feature needs its call here too.
 */
#include "app/app_types.h"

#include "app/ads/mediation.h"
#include "app/analytics/analytics_controller.h"
#include "app/boot/installers.h"
#include "app/notifications/local_notifications.h"
#include "app/purchases/purchases.h"
#include "app/support/support.h"
#include "app/template/example_game.h"

namespace Norvane::Core {

void RegisterAppTypes(TypeRegistry& types) {
    RegisterAdsTypes(types);
    RegisterAnalyticsTypes(types);
    RegisterBootTypes(types);
    RegisterNotificationsTypes(types);
    RegisterPurchasesTypes(types);
    RegisterSupportTypes(types);
    RegisterTemplateTypes(types);
}

}  // namespace Norvane::Core
