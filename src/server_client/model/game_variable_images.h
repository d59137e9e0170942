#pragma once

#include "server_client/model/game_variables.h"

namespace Norvane::Core {

class CoreServerSettings;

/// Gives image variables their pictures, which it keeps by file name in the data folder's pictures/ for good.
/// Failures are logged, and leave the variable without one.
class GameVariableImageHelper : public Component {
public:
    void InjectDependencies(Injector& inject) override;

    /// From the cache, or else by `DownloadImage`.
    Routine Download(std::shared_ptr<GameVariableModel> model);
    Routine DownloadImage(std::shared_ptr<GameVariableModel> model);

private:
    CoreServerSettings* _serverSettings{};
};

}  // namespace Norvane::Core
