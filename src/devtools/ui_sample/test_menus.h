// The menus of the UI samples. Only their scenes name their classes.
#pragma once

#include "platform/engine.h"

namespace Norvane::Samples {

void RegisterGadgetsMenuTypes(TypeRegistry& types);
void RegisterBuyButtonsMenuTypes(TypeRegistry& types);
/// With the haptics panel.
void RegisterMiscellaneousUtilsTypes(TypeRegistry& types);
void RegisterGenreMenusSampleTypes(TypeRegistry& types);

}  // namespace Norvane::Samples
