/*
 * Shows a price area's state through animator triggers and a label, measures an area by its corner
 * objects, and registers the price-area types. `OnShow` stores the model that `OnProgress` reads.
 * `OnHide` then waits, frame by frame, for the animation to report its end through
 * `OnCompletedHide`.
 */
#include "framework/core/price_areas/price_area_visuals.h"

#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/core/price_areas/price_area_settings.h"
#include "platform/animation/animator.h"
#include "platform/text/format.h"

namespace Norvane::Zandor {

void PriceAreaVisualToAnimator::Fields(FieldList& field) {
    field("_priceLabel", _priceLabel);
    field("_shownTrigger", _shownTrigger);
    field("_hideTrigger", _hideTrigger);
}

void PriceAreaVisualToAnimator::Methods(MethodList& method) {
    // Makes the method callable by name, which is how the animation event reaches it.
    method("OnCompletedHide", [this] { OnCompletedHide(); });
}

void PriceAreaVisualToAnimator::OnShow(std::shared_ptr<IPriceAreaModel> model) {
    _model = std::move(model);
    GetObject().RequireComponent<Animator>().SetTrigger(_shownTrigger);
    OnProgress();
}

void PriceAreaVisualToAnimator::OnProgress() {
    if (!_model || !_priceLabel) return;
    // Adds up all products, whatever their kind: 30 owed of one and 5 of another give 35. Before
    // the first `OnShow` there is no model, and the label keeps its text.
    double remaining = 0;
    for (const auto& [product, total] : _model->StaticModel()->Requirements()) {
        remaining += _model->GetRemainigAmount(product);
    }
    _priceLabel->SetText(FormatNumber(remaining, "000"));
}

Routine PriceAreaVisualToAnimator::OnHide() {
    // Not a routine of the visual's own, so that it ends, rather than fails its awaiter, when the visual goes.
    return RoutineFrom([self = Ref(this)]() -> Routine {
        // Raised before the trigger, so that the end event cannot come first and be overwritten.
        // There is no time limit: the wait ends with the event or with the visual.
        self->_isHiding = true;
        self->GetObject().RequireComponent<Animator>().SetTrigger(self->_hideTrigger);
        while (self && self->_isHiding) co_await NextFrame();
    });
}

void PriceAreaSizeFitter::WhenLoaded() {
    const auto descendants = GetObject().GetComponentsInChildren<Transform>(Inactive::Include);
    const auto corner = [&](std::string_view name, std::string_view otherName) -> const Transform* {
        const auto found = std::ranges::find_if(descendants, [&](const Transform* descendant) {
            return descendant->ObjectName() == name || descendant->ObjectName() == otherName;
        });
        return found == descendants.end() ? nullptr : *found;
    };
    const Transform* bottomLeft = corner("Corner_01", "BottomLeftCorner");
    const Transform* topLeft = corner("Corner_02", "TopLeftCorner");
    const Transform* topRight = corner("Corner_04", "TopRightCorner");
    // The fourth corner only has to exist; the other three give the size. With the top left at
    // (0,0,0), the top right at (4,0,0) and the bottom left at (0,0,3), the width is 4 and the
    // height 3. The positions are local, so the corners need a common parent.
    if (bottomLeft && topLeft && topRight && corner("Corner_03", "BottomRightCorner")) {
        _width = glm::distance(topLeft->LocalPosition(), topRight->LocalPosition());
        _height = glm::distance(topLeft->LocalPosition(), bottomLeft->LocalPosition());
    }
    _sensorCollider = GetObject().GetComponentInChildren<BoxCollider>();
}

void RegisterPriceAreaTypes(TypeRegistry& types) {
    types.Add<PriceAreaSettings, PriceAreaImmediateRepository, PriceAreaBehaviour, SensorToZonePriceAreaAdapter,
              RequirementsToPriceAreaBehaviour, PriceAreaVisualToAnimator, PriceAreaSizeFitter>();
    types.AddTagged<PriceAreaSystemPersistentData>();
}

}  // namespace Norvane::Zandor
