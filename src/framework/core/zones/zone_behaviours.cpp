/*
 * Turns scene objects into registered zones and shows their state. `CreateConfig` gathers an
 * object's ids, starting values, processor and visual, and the zone system builds a controller
 * from them. That controller drives a visual through status, level and a callback. One visual
 * switches objects and calls back before it returns; the other uses an animator and, for an
 * animated change, keeps the callback until an animation event reaches `AnimationFinished`,
 * directly or through the adapter on a child.
 */
#include "framework/core/zones/zone_behaviours.h"

#include "platform/particles/particle_system.h"
#include "platform/text/format.h"

namespace Norvane::Zandor {

void ZoneInitialValues::Fields(FieldList& field) {
    field("status", status);
    field("level", level);
}

void ZoneBehaviour::Fields(FieldList& field) {
    field("zoneType", zoneType);
    field("_initialValues", _initialValues);
}

ZoneControllerConfig ZoneBehaviour::CreateConfig() const {
    const auto& idProvider = GetObject().RequireComponent<TemplateUniqueIdProvider>();
    ZoneControllerConfig config;
    config.DebugData = DebugDataOf(*this);
    // The unique id tells this zone from others and finds its saved entry. The template id only
    // picks the static model, so many zones can share one maximum level.
    config.id = idProvider.GetUniqueId();
    config.templateId = idProvider.TemplateId;
    config.initialStatus = _initialValues.status;
    config.initialLevel = _initialValues.level;
    config.zoneType = zoneType;
    // Both are looked up on the zone's own object. `ZoneController` skips whichever is absent.
    config.processor = GetComponent<IZoneProcessor>();
    config.visual = GetComponent<IZoneVisual>();
    return config;
}

// The names are plain text, separate from the members: renaming `_unbuilt` in the code leaves the
// field "unbuilt".
void ZoneVisualActivateObjects::Fields(FieldList& field) {
    field("unbuilt", _unbuilt);
    field("built", _built);
    field("visualPerLevel", _visualPerLevel);
}

void ZoneVisualActivateObjects::SetFastStatus(eZoneStatus status, int level, Action onVisualUpdated) {
    if (_unbuilt) _unbuilt->SetActive(status == eZoneStatus::UNBUILT);
    if (_built) _built->SetActive(status == eZoneStatus::BUILT);
    // A hidden zone shows neither object, so the level objects stay as they were and no
    // consequences run.
    if (status != eZoneStatus::HIDDEN) {
        SetLevel(level);
        // HIDDEN is ruled out here, so anything but BUILT means UNBUILT.
        const Ref<SceneObject>& shown = status == eZoneStatus::BUILT ? _built : _unbuilt;
        if (shown) _consequenceRunner->RunAllConsequencesOn(shown->GetTransform());
    }
    // Called last, because the listener works on the new look: `ZonesEventsEmitter` rebuilds the
    // pathfinding from it.
    if (onVisualUpdated) onVisualUpdated();
}

void ZoneVisualActivateObjects::SetStatus(eZoneStatus status, int level, Action onVisualUpdated) {
    SetFastStatus(status, level, std::move(onVisualUpdated));
}

void ZoneVisualActivateObjects::SetLevel(int level) {
    // With three entries, level 1 shows the second alone, and level 3 switches all of them off.
    // Empty entries are skipped but still take up a level.
    for (int i = 0; i < std::ssize(_visualPerLevel); ++i) {
        if (_visualPerLevel[i]) _visualPerLevel[i]->SetActive(i == level);
    }
}

void ZoneVisualToAnimatorController::Fields(FieldList& field) {
    field("animator", _animator);
    field("triggerHidden", _triggerHidden);
    field("triggerUnbuilt", _triggerUnbuilt);
    field("triggerLvlFormat", _triggerLvlFormat);
    field("finalLevelStateName", _finalLevelStateName);
}

// Animation events reach these methods by name, so the text must match the events in the
// animations.
void ZoneVisualToAnimatorController::Methods(MethodList& method) {
    method("AnimationFinished", [this] { AnimationFinished(); });
    method.With<std::string>("PlayParticlesOnChild", [this](std::string child) { PlayParticlesOnChild(child); });
}

void ZoneVisualToAnimatorController::WhenLoaded() {
    if (!_animator) _animator = GetComponent<Animator>();
}

void ZoneVisualToAnimatorController::SetFastStatus(eZoneStatus status, int level, Action onVisualUpdated) {
    switch (status) {
        // `Play` enters the resting state directly, with no transition to wait for. By default
        // level 3 gives "lvl_3_idle".
        case eZoneStatus::BUILT: _animator->Play(FormatText(_finalLevelStateName, level)); break;
        // The trigger's name serves as a state name here, so the animator needs a state called the
        // same. The hidden case works alike.
        case eZoneStatus::UNBUILT: _animator->Play(_triggerUnbuilt); break;
        case eZoneStatus::HIDDEN: _animator->Play(_triggerHidden); break;
    }
    if (onVisualUpdated) onVisualUpdated();
}

void ZoneVisualToAnimatorController::SetStatus(eZoneStatus status, int level, Action onVisualUpdated) {
    // Stored before the trigger is set, for `AnimationFinished` to find. A second change before
    // the event replaces the first callback, which is then not called.
    _onVisualUpdated = std::move(onVisualUpdated);
    switch (status) {
        case eZoneStatus::BUILT: return SetLevel(level);
        case eZoneStatus::UNBUILT: return SetUnbuilt();
        case eZoneStatus::HIDDEN: return SetHidden();
    }
}

void ZoneVisualToAnimatorController::SetLevel(int level) {
    _animator->SetTrigger(FormatText(_triggerLvlFormat, level));
}

void ZoneVisualToAnimatorController::AnimationFinished() const {
    // Runs a copy, since the callback may lead to another `SetStatus`, which would replace the
    // stored one while it runs.
    if (const Action onVisualUpdated = _onVisualUpdated) onVisualUpdated();
}

void ZoneVisualToAnimatorController::PlayParticlesOnChild(const std::string& childName) const {
    const Transform* child = GetTransform().Find(childName);
    // A missing child and a child without particles both end in the error below, whose text tells
    // them apart.
    if (auto* particles = child ? child->GetComponent<ParticleSystem>() : nullptr) return particles->Play();
    Log::Error("Unable to find {}{} to play particles from the zone {} in ZandorZoneVisualToAnimatorController. ",
               child ? "a particle system in " : "", childName, ObjectName());
}

void ZoneAnimatorEventsAdapter::Methods(MethodList& method) {
    method("AnimationFinished", [this] { AnimationFinished(); });
}

void ZoneAnimatorEventsAdapter::WhenLoaded() {
    if (!_controller) _controller = GetObject().GetComponentInParents<ZoneVisualToAnimatorController>();
}

}  // namespace Norvane::Zandor
