#pragma once

// The hand that points at a part of a menu, and the marker that points at a place in the world.

#include "platform/canvas/graphic.h"
#include "platform/di/layers.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::Engine {
class Animator;
class Canvas;
}  // namespace Norvane::Engine

namespace Norvane::Kestro {

class ITargetableSystem;

/// Any callback may be empty. The last request wins.
class IScreenPointerService {
public:
    virtual ~IScreenPointerService() = default;
    /// Over the middle of the element, which it follows; the offset is in canvas units.
    virtual void ShowScreenPointer(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished) = 0;
    virtual void HideScreenPointer(Action onFinished) = 0;
};

/// Any callback may be empty. The last request wins.
class IWorldPointerService {
public:
    virtual ~IWorldPointerService() = default;
    virtual void ShowWorldPointer(Vec3 worldPoint, Action onFinished) = 0;
    /// Follows the object, less the offset.
    virtual void ShowWorldPointer(Transform& worldObject, Vec3 offset, Action onFinished) = 0;
    virtual void HideWorldPointer(Action onFinished) = 0;
};

/// Moves the object of its animator, which is anchored to the middle of the canvas.
class ScreenPointer : public Component {
public:
    void Fields(FieldList& field) override;

    void ShowOver(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished);
    void Hide();

private:
    void FixedUpdate() override;
    Vec2 AimedPosition() const;

    Ref<Animator> _pointer;
    Ref<Canvas> _canvas;
    Ref<RectTransform> _iconRect;
    Ref<SceneObject> _pointFx;
    Ref<SceneObject> _element;
    Vec2 _offset{0};
};

class ScreenPointerService : public IScreenPointerService {
public:
    explicit ScreenPointerService(Ref<ScreenPointer> pointer);

    void ShowScreenPointer(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished) override;
    void HideScreenPointer(Action onFinished) override;

private:
    Ref<ScreenPointer> _pointer;
    Tween _hideSequence;
};

/// Stands well towards the camera from what it marks, so that nothing covers it.
class WorldPointer : public Component {
public:
    void Fields(FieldList& field) override;

    void Show(Vec3 point, Action onFinished);
    void Follow(Transform& object, Vec3 offset, Action onFinished);
    void Hide(Action onFinished);

private:
    void Update() override;
    void PlaceAt(Vec3 point);
    Tween Restart();

    Ref<Animator> _animator;
    float _scaleMultiplier = 0.6f;
    Tween _sequence;
    Ref<Transform> _followingObject;
    Vec3 _offset{0};
};

class WorldPointerService : public IWorldPointerService {
public:
    explicit WorldPointerService(Ref<WorldPointer> pointer);

    void ShowWorldPointer(Vec3 worldPoint, Action onFinished) override;
    void ShowWorldPointer(Transform& worldObject, Vec3 offset, Action onFinished) override;
    void HideWorldPointer(Action onFinished) override { _pointer->Hide(std::move(onFinished)); }

private:
    Ref<WorldPointer> _pointer;
};

/// The image of a focus overlay: it covers everything but its own rectangle.
class CutoutMaskUI : public Cutout {};

/// Dims the screen round one element.
class FocusObject : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;

    void Show(std::string_view objectName);
    void Hide() { GetObject().SetActive(false); }

private:
    Ref<RectTransform> _mask;
    float _horizontalPadding = 4, _verticalPadding = 4;
};

class PointersUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Type 0 is the moving hand, any other the still one. An unknown target shows nothing.
    void PointOnElement(std::string_view targetId, Vec3 offset = Vec3(0), int type = 0);
    /// The callback runs once for each of the two pointers.
    void HidePointers(const Action& callback = nullptr);
    /// The registered target, or else the object of that name.
    Transform* FindTarget(std::string_view targetName) const;
    void PointToInterface(RectTransform& target, Vec2 offset, int type, Action callback);
    void PointToWorld(Transform& target, Vec3 offset, Action callback);

private:
    ITargetableSystem* _targetableSystem{};
    IScreenPointerService* _screenPointer{};
    IWorldPointerService* _worldPointer{};
};

/// For debug controls.
class PointersShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("targetable", _targetable); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void ShowPointer() { _useCases->PointOnElement(_targetable); }
    void HiderPointer() { _useCases->HidePointers(); }
    std::vector<std::string> GetTargetables() const;

private:
    std::string _targetable;
    ITargetableSystem* _targetableSystem{};
    PointersUseCases* _useCases{};
};

// The layers of the game's pointers module. The shared module's pointers are scene objects, so its installer, which
// stands in the scene with them, binds their services itself, and its layers bind nothing.
using PointersDomainInstaller = BindsNothing;
using PointersServicesInstaller = BindsNothing;
struct PointersUseCasesInstaller {
    static void Install(Container& container);
};
struct PointersModuleInstaller {
    static void Install(Container& container);
};

namespace Pointers {

/// Stands in the scene, and binds the services of its two pointers.
class PointersModuleInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<ScreenPointer> _screenPointer;
    Ref<WorldPointer> _worldPointer;
};

}  // namespace Pointers

void RegisterPointersTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
