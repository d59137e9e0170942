// Where an animation starts and ends: on a UI element, or over an object of the world.
#include "framework/world/particle_animations/particle_animations.h"
#include "framework/world/world_to_ui_service.h"
#include "platform/camera/camera.h"
#include "platform/canvas/rect_transform.h"
#include "ui_framework/menus/menu_interfaces.h"
#include "ui_framework/utils/rect_utils.h"

namespace Norvane::Zandor {
namespace {

/// Answers the zero point once its object is gone.
template <class Role>
class PointOnObject : public Role {
public:
    // The container and the camera are taken from the UI once, here; a point does not follow a
    // later change of either.
    PointOnObject(SceneObject& object, UI::IUISystemBase& ui)
        : _object(object), _viewport(ui.UIContainer()), _uiCamera(ui.UICamera()) {}
    // Read afresh at each call, so the point follows an object that moves.
    Vec3 WorldPosition() const override { return _object ? _object->GetTransform().Position() : Vec3(0); }

protected:
    Ref<SceneObject> _object;
    Ref<RectTransform> _viewport;
    Ref<Camera> _uiCamera;
};

// The role is a template parameter so that one body serves both origins and targets, which stay
// distinct types.
template <class Role>
class UIPoint : public PointOnObject<Role> {
public:
    using PointOnObject<Role>::PointOnObject;
    Vec2 UIPosition() const override {
        // Must come before RectOf, which is given the dereferenced object. The base depends on the
        // template parameter, so its members are reached through `this->`; a bare name would not
        // be looked up there.
        if (!this->_object) return Vec2(0);
        return UI::UIRectUtils::GetElementPosInViewport(RectOf(*this->_object), *this->_viewport, this->_uiCamera.Get(),
                                                        0.5f, 0.5f);
    }
};

template <class Role>
class WorldPoint : public PointOnObject<Role> {
public:
    WorldPoint(SceneObject& object, UI::IUISystemBase& ui, IWorldToUIService& worldToUiService)
        : PointOnObject<Role>(object, ui), _worldToUiService(worldToUiService) {}
    // Goes in two steps: from the world to the screen, then from the screen to the container's
    // local space, which UIPosition promises.
    Vec2 UIPosition() const override {
        const Vec2 screen = _worldToUiService.ConvertToScreenSpaceUiPosition(this->WorldPosition());
        // The conversion may give no point; the zero of the container's space then takes its
        // place.
        return ScreenPointToLocalPoint(*this->_viewport, screen, this->_uiCamera.Get()).value_or(Vec2(0));
    }

private:
    // A plain reference: the service must outlive the points made with it.
    IWorldToUIService& _worldToUiService;
};

using ParticleAnimationUIOrigin = UIPoint<IParticleAnimationOrigin>;
using ParticleAnimationUITarget = UIPoint<IParticleAnimationTarget>;
using ParticleAnimationWorldOrigin = WorldPoint<IParticleAnimationOrigin>;
using ParticleAnimationWorldTarget = WorldPoint<IParticleAnimationTarget>;

}  // namespace

void ParticleAnimationPointsService::InjectDependencies(Injector& inject) {
    inject(_worldToUiService, _uiSystem);
}

ParticleOrigin ParticleAnimationPointsService::CreateOriginPoint(ePointScope scope, SceneObject& object) {
    if (scope == ePointScope::Ui) return std::make_shared<ParticleAnimationUIOrigin>(object, *_uiSystem);
    // A scope outside the two named values yields null rather than a point.
    if (scope != ePointScope::World) return nullptr;
    return std::make_shared<ParticleAnimationWorldOrigin>(object, *_uiSystem, *_worldToUiService);
}

ParticleTarget ParticleAnimationPointsService::CreateTargetPoint(ePointScope scope, SceneObject& object) {
    if (scope == ePointScope::Ui) return std::make_shared<ParticleAnimationUITarget>(object, *_uiSystem);
    if (scope != ePointScope::World) return nullptr;
    return std::make_shared<ParticleAnimationWorldTarget>(object, *_uiSystem, *_worldToUiService);
}

void ParticleAnimationsTargetsService::InjectDependencies(Injector& inject) {
    inject(_pointsService, _uiSystem);
}

ParticleTarget ParticleAnimationsTargetsService::FindTargetForParticle(std::string_view) {
    // The container is its own element here: its middle is measured in its own space.
    return _pointsService->CreateTargetPoint(ePointScope::Ui, _uiSystem->UIContainer().GetObject());
}

}  // namespace Norvane::Zandor
