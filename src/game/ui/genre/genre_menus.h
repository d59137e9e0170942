// The genre's shop, settings, VIP and video-multiplier menus, as a scene and its content know them.
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

void RegisterGenreMenusTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
