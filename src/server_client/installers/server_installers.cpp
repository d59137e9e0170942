/*
 * Fills the dependency container with the server client: settings, clock, web engine, signer, call
 * factory and the factories of the individual calls. The other two installers add the game models
 * and the character call, so that a game can choose them separately. The core installer works from
 * its own fields and from components on its own object, so both must be in place before it
 * installs. Controllers elsewhere then receive these bindings through injection.
 */
#include "server_client/installers/server_installers.h"

#include "server_client/calls/account_calls.h"
#include "server_client/calls/building_calls.h"
#include "server_client/calls/purchase_calls.h"
#include "server_client/calls/reward_calls.h"
#include "server_client/calls/social_calls.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/engine/web_call_events_handler.h"
#include "server_client/entities/rankings.h"
#include "server_client/goals/progress_goals.h"
#include "server_client/login/call_user_controller.h"
#include "server_client/login/generic_downloader.h"
#include "server_client/login/login_calls.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/security/call_security.h"

namespace Norvane::Core {

void DICoreServerInstaller::Fields(FieldList& field) {
    // The settings pointer starts out null and InstallBindings dereferences it, so this field must
    // be filled before installing.
    field("settings", _settings);
    field("BindUserModel", _bindUserModel);
    field("GeoIpEngine", _geoIpEngine);
}

void DICoreServerInstaller::InstallBindings(Container& container) {
    container.Instance<CoreServerSettings>(_settings);
    // Clears the decrypted data held by the settings object at each install, before the services
    // below are bound. The object is shared, so data decrypted earlier would otherwise stay in it.
    _settings->ClearDecryptedData();
    container.Single<ServerTimeController, ITimeProvider>();
    container.Single<WebCallDefaultScheduler, IWebCallScheduler>();
    // The engine is a component that already stands on this object, so that instance is bound
    // instead of letting the container make one. The downloader below is handled the same way.
    container.Instance<WebCallJsonEngine, IWebCallEngine>(GetObject().RequireComponent<WebCallJsonEngine>());
    container.Single<WebCallJsonEngineEventsHandler, IWebCallEngineEventsHandler>().Eager();
    container.Single<CallSecuritySigner, ISecuritySigner>();
    container.Instance<GenericDownloader, IGenericDownloader>(GetObject().RequireComponent<GenericDownloader>());
    container.Single<CallFactory>().Eager();
    container.Single<CallUserController, ICallUserController>();
    // Controllers make their calls by type through CallFactory; the account and ranking calls they
    // ask for are in this list. A new call type created that way needs its factory bound too.
    BindCallFactories<CallGameDataRefresh, CallEcho, CallUserRegister, CallUserUpdateToken, CallUserLogin, CallTestTid,
                      CallUpdateNick, CallUpdateLink, CallCheckLink, CallRefreshRanking, CallUserFillWarehouse,
                      CallUserConvertResource, CallResolveAttribution, CallInApp, CallInGame, CallProgressSet,
                      CallSpinLaunch, CallAddMessage, CallGetHistory, CallQuestsClaim, CallQuestsRefresh,
                      CallInBoxRefresh, CallInBoxClaim, CallInBoxDelete, CallChangeAvatar, CallPurchaseSale,
                      CallRefreshSales, CallPurchaseIncrementalSale, CallRefreshIncrementalSales, CallStartOpen,
                      CallOpenInstantly, CallFinishOpen, CallFinishOpenFree, CallFinishOpenInstantly>(container);
    // Binds the object behind the reference, so the field must point to an engine by now.
    container.Instance<CallGeoIp, ICallGeoIp>(*_geoIpEngine);
    // With the flag off, UserModel has to be bound elsewhere for those that inject it, such as
    // ProgressGoalsSystem.
    if (_bindUserModel) container.Single<UserModel>();
    // These serve ProgressGoalsSystem, which has an installer of its own; without that installer
    // the factories are bound but the system is not.
    BindCallFactories<CallAdViewed, CallNoAdsConverted, CallProgressGoalReached, CallEventGoalCompleted>(container);
}

void DIGameDataInstaller::InstallBindings(Container& container) {
    container.Single<GameStaticModel, IGameStaticModel>().Eager();
    container.Single<GameDynamicModel, IGameDynamicModel>().Eager();
}

void DICharacterServiceInstaller::InstallBindings(Container& container) {
    BindCallFactories<CallCharacterEvolve>(container);
}

}  // namespace Norvane::Core
