#pragma once

#include "platform/engine.h"
#include "server_client/login/geo_ip.h"
#include "server_client/security/core_server_settings.h"

namespace Norvane::Core {

/// Binds the server client and the core's calls. Its object also holds the `WebCallJsonEngine` and the
/// `GenericDownloader`. It needs the bus, JSON, analytics, assertions, the kernel's and the game's settings, the game
/// models, and the sign-in, ranking and user-controller installers.
class DICoreServerInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    std::shared_ptr<CoreServerSettings> _settings;
    /// Off for a game that binds a profile class of its own.
    bool _bindUserModel = true;
    Ref<CallGeoIp> _geoIpEngine;
};

/// Binds the core's own static and dynamic models. A game with models of its own leaves it out.
class DIGameDataInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

/// Binds nothing: the signer comes with the server client.
class DISecurityInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override {}
};

class DICharacterServiceInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace Norvane::Core
