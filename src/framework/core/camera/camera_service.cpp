#include "framework/core/camera/camera_service.h"

namespace Norvane::Zandor {

void CameraService::Dispose() {
    // While a scene unloads, the camera may go before whoever disposes the service.
    if (_mainCamera) _mainCamera->Dispose();
}

void CameraModuleInstaller::Install(Container& container, IMainCameraBehaviour& mainCameraBehaviour) {
    container.Single<CameraService, ICameraService>();
    container.Instance<IMainCameraBehaviour>(mainCameraBehaviour);
}

}  // namespace Norvane::Zandor
