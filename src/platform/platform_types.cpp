#include "platform/platform_types.h"

#include "platform/audio/audio.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

void RegisterPlatformTypes(TypeRegistry& types) {
    types.Add<Transform>();
    RegisterAudioTypes(types);
}

}  // namespace Norvane::Engine
