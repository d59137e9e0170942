// A work place in the scene, staffed either by its hired worker or by whoever stands on it.
#pragma once

#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/world/sensors/sensors.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class IMobileWorker {
public:
    virtual ~IMobileWorker() = default;
    virtual bool IsMoving() const = 0;
    virtual void StartWorking() = 0;
    virtual void StopWorking() = 0;
};

/// The mark on the ground, which shows whether somebody works there.
class MobileWorkerPositionView : public Component {
public:
    void Fields(FieldList& field) override;
    void Show(bool withWorker);

private:
    Ref<SceneObject> _noWorkerVisual, _withWorkerVisual;
};

class FixedWorkerSpotBehaviour : public Component, public IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_fixedWorkerSpotSystem); }
    void InitializeComponent() override;

    bool IsHired() const { return _controller && _controller->CanWork(); }
    /// With a hired worker, or with a mobile one that stands still or is allowed to move.
    bool CanWork() const;
    void HireFixedWorker() { Require(_controller).HireWorker(); }
    /// Ignored while the spot can work.
    void SetMobileWorker(std::shared_ptr<IMobileWorker> worker);
    void RemoveMobileWorker(const std::shared_ptr<IMobileWorker>& worker);
    void StartWorking();
    void StopWorking();
    void ShowCanWork() const;

private:
    std::string _fixedWorkerSpotId;
    Ref<MobileWorkerPositionView> _workPositionView;
    bool _mobileWorkerCanMove = false;

    IFixedWorkerSpotSystem* _fixedWorkerSpotSystem{};
    std::shared_ptr<IFixedWorkerSpotController> _controller;
    std::shared_ptr<IMobileWorker> _mobileWorker;
};

/// Offers each character that enters the sensor to the spot as its mobile worker.
class SensorToFixedWorkerSpotAdapter : public Component, public ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void WhenLoaded() override;
    void OnTagEntered(ISensorDetectable& detectable) override;
    void OnTagExited(ISensorDetectable& detectable) override;

private:
    Ref<FixedWorkerSpotBehaviour> _fixedWorkerSpot;  // the nearest above when none is named
    std::string _workAnimation = "work";
    OrderedMap<std::string, std::shared_ptr<IMobileWorker>> _adapters;  // by character id
};

class FixedWorkerView : public Component, public IFixedWorkerView {
public:
    void Fields(FieldList& field) override;
    void StartWorking() override { _animator->SetTrigger(_workTrigger); }
    void StopWorking() override { _animator->SetTrigger(_stopWorkTrigger); }

private:
    Ref<Animator> _animator;
    std::string _workTrigger, _stopWorkTrigger;
};

class FixedWorkerSpotView : public Component, public IFixedWorkerSpotView {
public:
    void Fields(FieldList& field) override;
    IFixedWorkerView& GetFixedWorkerView() const override { return *_fixedWorkerView; }
    void RefreshHiredVisual(bool hasWorker, bool instant) override;

private:
    Ref<Animator> _animator;
    std::string _hiredTrigger;
    std::string _hiredClip;  // the state that shows the worker in place
    Ref<FixedWorkerView> _fixedWorkerView;
};

void RegisterFixedWorkerSpotTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
