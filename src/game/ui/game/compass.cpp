#include "game/ui/game/compass.h"

#include "game/progression/guidance/tutorial_controller.h"
#include "game/shell/production/selling.h"

namespace Norvane::Kestro {

void CompassTargets::InjectDependencies(Injector& inject) {
    inject(_priceAreaSystem, _tutorialsSystem);
}

std::string CompassTargets::TutorialPoint() const {
    for (const auto& entry : _tutorialsSystem->Tutorials()) {
        const auto* tutorial = dynamic_cast<KestroTutorialController*>(entry.Get());
        if (tutorial && tutorial->IsRunning() && !tutorial->CameraPointId().empty()) return tutorial->CameraPointId();
    }
    return {};
}

std::string CompassTargets::PriceAreaPoint(bool askingForMoney) const {
    const auto areas = _priceAreaSystem->Find([askingForMoney](Zandor::IPriceAreaController& area) {
        if (area.Model()->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED) return false;
        if (!area.Visual() || !area.Visual()->GetSceneObject().IsActiveInHierarchy()) return false;
        const auto& price = area.Model()->StaticModel()->Requirements();
        return askingForMoney == (!price.empty() && price.front().ProductID == kMoneyProduct);
    });
    return areas.empty() ? "" : areas.front()->ID();
}

}  // namespace Norvane::Kestro
