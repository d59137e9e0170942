#include "devtools/devtools_types.h"

#include "devtools/demos/demos_types.h"
#include "devtools/samples/installers.h"
#include "devtools/samples/samples_types.h"

namespace Norvane::Samples {

void RegisterDevtoolsTypes(TypeRegistry& types) {
    RegisterSampleInstallerTypes(types);
    RegisterSampleGameSystemTypes(types);
    RegisterModuleSampleTypes(types);
    RegisterQueuesSampleTypes(types);
    RegisterSceneDriverTypes(types);
    RegisterFsmDemoTypes(types);
    RegisterWalkDemoTypes(types);
}

}  // namespace Norvane::Samples
