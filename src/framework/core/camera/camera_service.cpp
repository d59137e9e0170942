#include "framework/core/camera/camera_service.h"

#include "platform/di/layers.h"

namespace Norvane::Zandor {

void CameraService::Dispose() {
    // While a scene unloads, the camera may go before whoever disposes the service.
    if (_mainCamera) _mainCamera->Dispose();
}

void CameraDomainInstaller::Install(Container& container) {
    container.Single<CameraService, ICameraService>();
}

void CameraModuleInstaller::Install(Container& container, IMainCameraBehaviour& mainCameraBehaviour) {
    InstallLayers<CameraDomainInstaller>(container);
    container.Instance<IMainCameraBehaviour>(mainCameraBehaviour);
}

}  // namespace Norvane::Zandor
