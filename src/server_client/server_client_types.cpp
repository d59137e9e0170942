/*
 * Makes the settings, components, login tasks and installers of the server client known to the
 * type registry, through a single function that receives the registry to fill.
 */
#include "server_client/server_client_types.h"

#include "server_client/engine/web_call_engine.h"
#include "server_client/entities/rankings.h"
#include "server_client/goals/progress_goals.h"
#include "server_client/installers/server_installers.h"
#include "server_client/login/authentication.h"
#include "server_client/login/generic_downloader.h"
#include "server_client/login/login_task.h"
#include "server_client/model/game_variable_images.h"
#include "server_client/model/user_controller.h"

namespace Norvane::Core {

void RegisterServerClientTypes(TypeRegistry& types) {
    types.Add<CoreServerSettings, RankingSettings>();
    // `UserView` is listed beside its controller because it is a component of its own, which
    // `DIUserControllerInstaller` looks for among the controller's children.
    types.Add<WebCallJsonEngine, GenericDownloader, CallGeoIp, GameVariableImageHelper, UserController, UserView>();
    types.Add<TaskLoginOrRegister, TaskStopWebCallEngine>();
    types.Add<DICoreServerInstaller, DIGameDataInstaller, DISecurityInstaller, DICharacterServiceInstaller,
              DIUserControllerInstaller, DIAuthenticationSystemInstaller, DIRankingInstaller,
              ProgressGoalsModuleInstaller>();
}

}  // namespace Norvane::Core
