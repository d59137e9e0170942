/*
 * Answers where the compass can lead and whether its badge lights. A running tutorial's camera
 * point is looked up afresh on each call, and the next price area is worked out from what the
 * player holds at that moment. The badge takes the tutorial's point first and looks through the
 * price areas only when there is none.
 */
#include "game/ui/game/compass.h"

#include "framework/core/currencies/currencies.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"

#include "game/progression/guidance/next_goal.h"
#include "game/progression/guidance/tutorial_controller.h"

namespace Norvane::Kestro {

bool CompassBadgeLights(std::string_view tutorialPoint, const Zandor::IPriceAreaSystem& areas) {
    if (!tutorialPoint.empty()) return true;
    // Read through a filter that keeps nothing, so that no pad is copied out.
    bool asksForCoins = false;
    areas.Find([&](Zandor::IPriceAreaController& area) {
        // Once one area has matched, the rest skip their tests. The visual is checked for null
        // before its scene object is asked.
        asksForCoins =
            asksForCoins || (area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && area.Visual() &&
                             area.Visual()->GetSceneObject().IsActiveInHierarchy() && AsksForCoinsFirst(area));
        return false;
    });
    return asksForCoins;
}

void CompassTargets::InjectDependencies(Injector& inject) {
    inject(_priceAreaSystem, _tutorialsSystem, _charactersSystem, _depositsSystem, _currenciesSystem);
}

std::string CompassTargets::TutorialPoint() const {
    for (const auto& entry : _tutorialsSystem->Tutorials()) {
        // The cast gives null for tutorials of another kind, which are passed over.
        const auto* tutorial = dynamic_cast<KestroTutorialController*>(entry.Get());
        if (tutorial && tutorial->IsRunning() && !tutorial->CameraPointId().empty()) return tutorial->CameraPointId();
    }
    return {};
}

std::string CompassTargets::PriceAreaPoint() const {
    const auto area =
        NextGoalArea(*_priceAreaSystem, PlayerHoldings(*_charactersSystem, *_depositsSystem, *_currenciesSystem));
    // With no next area the id is empty, which callers read as nowhere to lead.
    return area ? area->ID() : "";
}

bool CompassTargets::LightsBadge() const {
    return CompassBadgeLights(TutorialPoint(), *_priceAreaSystem);
}

}  // namespace Norvane::Kestro
