#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

class ICameraService {
public:
    virtual ~ICameraService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
};

/// The component of the main camera's object that keeps it on the player.
class IMainCameraBehaviour {
public:
    virtual ~IMainCameraBehaviour() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
};

class CameraService : public ICameraService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_mainCamera); }

    void Initialize() override { _mainCamera->Initialize(); }
    void Dispose() override;
    void Tick(float deltaTime) override { _mainCamera->Tick(deltaTime); }

private:
    Ref<IMainCameraBehaviour> _mainCamera;
};

struct CameraDomainInstaller {
    static void Install(Container& container);
};
/// Binds the service, then the scene's camera rig that it drives.
struct CameraModuleInstaller {
    static void Install(Container& container, IMainCameraBehaviour& mainCameraBehaviour);
};

}  // namespace Norvane::Zandor
