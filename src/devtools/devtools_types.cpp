/*
 * Gathers the type registrations of the samples, demos, overlay and previews into one call. Each
 * function adds the types of its own area to the same registry, so a new area needs its call added
 * to this list.
 */
#include "devtools/devtools_types.h"

#include "devtools/demos/demos_types.h"
#include "devtools/overlay/game_editor.h"
#include "devtools/previews/preview_gallery.h"
#include "devtools/samples/installers.h"
#include "devtools/samples/samples_types.h"
#include "devtools/ui_sample/test_ui_system.h"

namespace Norvane::Samples {

void RegisterDevtoolsTypes(TypeRegistry& types) {
    RegisterSampleInstallerTypes(types);
    RegisterSampleGameSystemTypes(types);
    RegisterModuleSampleTypes(types);
    RegisterQueuesSampleTypes(types);
    RegisterSceneDriverTypes(types);
    RegisterFsmDemoTypes(types);
    RegisterWalkDemoTypes(types);
    RegisterOverlayTypes(types);
    RegisterUISampleTypes(types);
    RegisterPreviewsTypes(types);
}

}  // namespace Norvane::Samples
