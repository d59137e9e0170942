// The scene components of a zone.
#pragma once

#include "framework/core/consequences/consequences.h"
#include "framework/core/zones/zones.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

/// What a zone is until its saved state is applied.
struct ZoneInitialValues {
    void Fields(FieldList& field);

    eZoneStatus status = eZoneStatus::HIDDEN;
    int level = 0;
};

/// Registers its object as a zone, with the object's `TemplateUniqueIdProvider`, processor and visual.
class ZoneBehaviour : public Component, public IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_zonesSystem); }
    void InitializeComponent() override { _controller = CreateZone(CreateConfig()); }

    /// Null until the zone is registered, which is after its first notification of the "ZONES" channel.
    const std::shared_ptr<IZoneController>& Controller() const { return _controller; }

    ZoneType zoneType;

protected:
    ZoneControllerConfig CreateConfig() const;
    /// Registers the zone with the default controller.
    virtual std::shared_ptr<IZoneController> CreateZone(const ZoneControllerConfig& config) {
        return _zonesSystem->CreateZone(config, nullptr);
    }

    IZonesSystem* _zonesSystem{};

private:
    ZoneInitialValues _initialValues;
    std::shared_ptr<IZoneController> _controller;
};

/// Shows a zone by switching objects. The consequences on the shown object run at every load and every level-up.
class ZoneVisualActivateObjects : public Component, public IZoneVisual {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_consequenceRunner); }

    void Initialize() override {}
    void Dispose() override {}
    void SetFastStatus(eZoneStatus status, int level, Action onVisualUpdated) override;
    void SetStatus(eZoneStatus status, int level, Action onVisualUpdated) override;
    void SetLevel(int level);

private:
    Ref<SceneObject> _unbuilt, _built;
    std::vector<Ref<SceneObject>> _visualPerLevel;  // from level 0
    std::shared_ptr<IConsequenceRunner> _consequenceRunner;
};

/// Shows a zone through an animator, whose transitions must end with the event "AnimationFinished".
class ZoneVisualToAnimatorController : public Component, public IZoneVisual {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void WhenLoaded() override;

    void Initialize() override {}
    void Dispose() override {}
    void SetFastStatus(eZoneStatus status, int level, Action onVisualUpdated) override;
    void SetStatus(eZoneStatus status, int level, Action onVisualUpdated) override;

    void SetLevel(int level);
    void SetHidden() { _animator->SetTrigger(_triggerHidden); }
    void SetUnbuilt() { _animator->SetTrigger(_triggerUnbuilt); }
    void AnimationFinished() const;
    /// `childName` may be a path.
    void PlayParticlesOnChild(const std::string& childName) const;

private:
    Ref<Animator> _animator;  // its own object's when none is named
    std::string _triggerHidden = "hidden";
    std::string _triggerUnbuilt = "unbuilt";
    std::string _triggerLvlFormat = "lvl_{0}";
    std::string _finalLevelStateName = "lvl_{0}_idle";
    Action _onVisualUpdated;
};

/// Passes "AnimationFinished" on from an animator that sits on a child of the zone.
class ZoneAnimatorEventsAdapter : public Component {
public:
    void Fields(FieldList& field) override { field("_controller", _controller); }
    void Methods(MethodList& method) override;
    void WhenLoaded() override;

    void AnimationFinished() const { _controller->AnimationFinished(); }

private:
    Ref<ZoneVisualToAnimatorController> _controller;  // the nearest above when none is named
};

}  // namespace Norvane::Zandor
