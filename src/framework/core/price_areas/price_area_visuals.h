#pragma once

#include "framework/core/price_areas/price_areas.h"
#include "platform/canvas/label.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace Norvane::Zandor {

/// Drives its object's animator, whose hide must end with the event "OnCompletedHide", and shows the sum still owed.
class PriceAreaVisualToAnimator : public Component, public IPriceAreaVisual {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;

    SceneObject& GetSceneObject() const override { return GetObject(); }
    void OnShow(std::shared_ptr<IPriceAreaModel> model) override;
    void OnProgress() override;
    Routine OnHide() override;
    void OnCompletedHide() { _isHiding = false; }

private:
    Ref<Label> _priceLabel;
    std::string _shownTrigger = "show";
    std::string _hideTrigger = "hide";
    bool _isHiding = false;
    std::shared_ptr<IPriceAreaModel> _model;
};

/// An authoring aid: measures an area by the corner objects below it.
class PriceAreaSizeFitter : public Component {
public:
    void WhenLoaded() override;

    /// Both are 0 unless all four corners are there.
    float Width() const { return _width; }
    float Height() const { return _height; }
    BoxCollider* SensorCollider() const { return _sensorCollider.Get(); }
    void SetSize() {}

private:
    float _width = 0, _height = 0;
    Ref<BoxCollider> _sensorCollider;
};

void RegisterPriceAreaTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
