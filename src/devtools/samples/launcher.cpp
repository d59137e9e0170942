/*
 * Turns a sample's name into the scene to load first.
 */
#include "devtools/samples/launcher.h"

#include "kernel/boot/kernel.h"

namespace Norvane::Samples {

std::string SelectSample(std::string_view name) {
    constexpr int kSampleSceneId = 1;
    std::string scene = fmt::format("samples/{}", name);
    if (GetContent().ReadJson(Scenes::FileOf(scene))["app"] != Json("samples/shared/app")) return scene;

    const auto settings = GetContent().FindAsset<Core::KernelSettings>("settings/samples/KernelSettings");
    // For the name "x", scene 1 of the settings becomes "samples/x", while the answer is the scene
    // under initialSceneId.
    Require(Require(settings).GetSceneById(kSampleSceneId)).sceneName = scene;
    return settings->GetSceneById(settings->initialSceneId)->sceneName;
}

}  // namespace Norvane::Samples
