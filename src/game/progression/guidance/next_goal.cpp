#include "game/progression/guidance/next_goal.h"

#include "game/shell/production/selling.h"

namespace Norvane::Kestro {

bool AsksForCoinsFirst(const Zandor::IPriceAreaController& area) {
    const auto& price = area.Model()->StaticModel()->Requirements();
    return !price.empty() && price.front().ProductID == kMoneyProduct;
}

std::shared_ptr<Zandor::IPriceAreaController> NextGoalArea(const Zandor::IPriceAreaSystem& areas) {
    std::shared_ptr<Zandor::IPriceAreaController> first;
    for (const auto& area : areas.Find([](Zandor::IPriceAreaController& area) {
             return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && area.Visual() &&
                    area.Visual()->GetSceneObject().IsActiveInHierarchy();
         })) {
        if (AsksForCoinsFirst(*area)) return area;
        if (!first) first = area;
    }
    return first;
}

}  // namespace Norvane::Kestro
