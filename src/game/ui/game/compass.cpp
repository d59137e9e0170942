#include "game/ui/game/compass.h"

#include "framework/core/currencies/currencies.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"

#include "game/progression/guidance/next_goal.h"
#include "game/progression/guidance/tutorial_controller.h"

namespace Norvane::Kestro {

void CompassTargets::InjectDependencies(Injector& inject) {
    inject(_priceAreaSystem, _tutorialsSystem, _charactersSystem, _depositsSystem, _currenciesSystem);
}

std::string CompassTargets::TutorialPoint() const {
    for (const auto& entry : _tutorialsSystem->Tutorials()) {
        const auto* tutorial = dynamic_cast<KestroTutorialController*>(entry.Get());
        if (tutorial && tutorial->IsRunning() && !tutorial->CameraPointId().empty()) return tutorial->CameraPointId();
    }
    return {};
}

std::string CompassTargets::PriceAreaPoint() const {
    const auto area =
        NextGoalArea(*_priceAreaSystem, PlayerHoldings(*_charactersSystem, *_depositsSystem, *_currenciesSystem));
    return area ? area->ID() : "";
}

bool CompassTargets::AsksForCoins() const {
    const auto area =
        NextGoalArea(*_priceAreaSystem, PlayerHoldings(*_charactersSystem, *_depositsSystem, *_currenciesSystem));
    return area && AsksForCoinsFirst(*area);
}

}  // namespace Norvane::Kestro
