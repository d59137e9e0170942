/*
 * Customizes a view from the game variables found in the container, and leaves it unchanged when
 * no game model resolves.
 */
#include "game/ui/genre/menu_bases.h"

#include "server_client/model/game_dynamic_model.h"
#include "services/legacy_ui/customizers.h"

namespace Norvane::Zandor {

void ApplyRemoteCustomization(Container& container, Transform& view) {
    if (const auto* variables = container.TryResolve<Core::IGameDynamicModel>()) {
        Core::UI::Customize(view.GetObject(), *variables, container);
    }
}

}  // namespace Norvane::Zandor
