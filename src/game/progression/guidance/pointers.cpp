#include "game/progression/guidance/pointers.h"

#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/progression/guidance/targetables.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"

namespace Norvane::Kestro {

namespace {

constexpr const char* kScreenPointerTween = "ScreenPointer";
constexpr const char* kUITween = "UI";
constexpr const char* kIsVisible = "IsVisible";

}  // namespace

void ScreenPointer::Fields(FieldList& field) {
    field("pointer", _pointer);
    field("canvas", _canvas);
    field("iconRect", _iconRect);
    field("pointFx", _pointFx);
}

void ScreenPointer::ShowOver(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished) {
    if (!element) return Log::Error("Unable to show pointer over null object.");
    _element = element;
    _offset = offset;

    Tween::KillAllWithId(kScreenPointerTween);
    const Tween sequence = Tween::Sequence().WithId(kScreenPointerTween).WithTarget(this);
    if (_pointer->GetBool(kIsVisible)) {
        sequence.AppendCallback([this] { _pointer->SetBool(kIsVisible, false); }).AppendInterval(0.5f);
    }
    sequence.AppendCallback([this, isStatic, onFinished] {
        if (!_element) return;
        const Vec2 position = AimedPosition();
        RectOf(*_pointer).SetAnchoredPosition(position);
        RectOf(*_pointer).SetLocalScale({position.x > 0 ? -1 : 1, 1, 1});
        _pointer->SetBool("IsDynamic", !isStatic);
        _pointer->SetBool("IsStatic", isStatic);
        _pointer->SetBool("IsDrag", false);
        _pointer->SetBool(kIsVisible, true);
        if (onFinished) onFinished();
    });
}

void ScreenPointer::Hide() {
    Tween::KillAllWithId(kScreenPointerTween);
    _pointer->SetBool(kIsVisible, false);
}

void ScreenPointer::FixedUpdate() {
    if (_element) RectOf(*_pointer).SetAnchoredPosition(AimedPosition());
}

Vec2 ScreenPointer::AimedPosition() const {
    Transform& element = _element->GetTransform();
    const RectTransform* rect = AsRect(&element);
    const Vec3 middle = rect ? rect->TransformPoint(Vec3(rect->LocalRect().Center(), 0)) : element.Position();
    const Canvas* elementCanvas = CanvasOf(*_element);
    const Vec2 screen = WorldToScreenPoint(elementCanvas ? elementCanvas->WorldCamera() : Camera::Main(), middle);
    const Vec2 viewport = screen / Runtime::Current().ScreenSize();
    return (viewport - 0.5f) * RectOf(*_canvas).Size() + _offset;
}

ScreenPointerService::ScreenPointerService(Ref<ScreenPointer> pointer) : _pointer(std::move(pointer)) {
    _pointer->GetObject().SetActive(false);
}

void ScreenPointerService::ShowScreenPointer(SceneObject* element, Vec2 offset, bool isStatic, Action onFinished) {
    _hideSequence.Kill();
    _pointer->GetObject().SetActive(true);
    _pointer->ShowOver(element, offset, isStatic, std::move(onFinished));
}

void ScreenPointerService::HideScreenPointer(Action onFinished) {
    _hideSequence.Complete();
    _pointer->Hide();
    const auto deactivate = [pointer = _pointer, onFinished] {
        pointer->GetObject().SetActive(false);
        if (onFinished) onFinished();
    };
    _hideSequence = Tween::After(0.1f, deactivate, _pointer).WithId(kUITween);
}

void WorldPointer::Fields(FieldList& field) {
    field("animator", _animator);
    field("scaleMultiplier", _scaleMultiplier);
}

Tween WorldPointer::Restart() {
    _followingObject = nullptr;
    _offset = Vec3(0);
    _sequence.Kill();
    return _sequence = Tween::Sequence().WithId(kUITween).WithTarget(this).AppendInterval(1);
}

void WorldPointer::Show(Vec3 point, Action onFinished) {
    Restart().OnComplete(std::move(onFinished));
    PlaceAt(point);
    _animator->SetBool(kIsVisible, true);
}

void WorldPointer::Follow(Transform& object, Vec3 offset, Action onFinished) {
    Show(object.Position(), std::move(onFinished));
    _followingObject = object;
    _offset = offset;
}

void WorldPointer::Hide(Action onFinished) {
    Restart().AppendCallback([this] { GetObject().SetActive(false); }).OnComplete(std::move(onFinished));
    _animator->SetBool(kIsVisible, false);
}

void WorldPointer::Update() {
    if (_followingObject) PlaceAt(_followingObject->Position());
}

void WorldPointer::PlaceAt(Vec3 point) {
    constexpr float kTowardsCamera = 15;
    GetTransform().SetPosition(point - (_offset + kTowardsCamera * Require(Camera::Main()).GetTransform().Forward()));
}

WorldPointerService::WorldPointerService(Ref<WorldPointer> pointer) : _pointer(std::move(pointer)) {
    _pointer->GetObject().SetActive(false);
}

void WorldPointerService::ShowWorldPointer(Vec3 worldPoint, Action onFinished) {
    _pointer->GetObject().SetActive(true);
    _pointer->Show(worldPoint, std::move(onFinished));
}

void WorldPointerService::ShowWorldPointer(Transform& worldObject, Vec3 offset, Action onFinished) {
    _pointer->GetObject().SetActive(true);
    _pointer->Follow(worldObject, offset, std::move(onFinished));
}

void FocusObject::Fields(FieldList& field) {
    field("mask", _mask);
    field("horizontalPadding", _horizontalPadding);
    field("verticalPadding", _verticalPadding);
}

void FocusObject::Methods(MethodList& method) {
    method.With<std::string>("Show", [this](std::string name) { Show(name); });
    method("Hide", [this] { Hide(); });
}

void FocusObject::Show(std::string_view objectName) {
    const SceneObject* object = GetScenes().FindObject(objectName);
    if (!object) return Log::Info("Gameobject with name {} not found. Is the gameobject active in scene?", objectName);
    const RectTransform* rect = AsRect(&object->GetTransform());
    if (!rect) return Log::Info("No RectTransform found in the gameobject {}", objectName);
    GetObject().SetActive(true);
    _mask->SetPosition(rect->Position());
    _mask->SetSize(rect->Size() + 2.0f * Vec2(_horizontalPadding, _verticalPadding));
}

void PointersUseCases::InjectDependencies(Injector& inject) {
    inject(_targetableSystem, _screenPointer, _worldPointer);
}

void PointersUseCases::PointOnElement(std::string_view targetId, Vec3 offset, int type) {
    Transform* target = _targetableSystem->HasTarget(targetId) ? FindTarget(targetId) : nullptr;
    if (RectTransform* rect = AsRect(target)) {
        PointToInterface(*rect, Vec2(offset), type, nullptr);
    } else if (target) {
        PointToWorld(*target, offset, nullptr);
    }
}

void PointersUseCases::HidePointers(const Action& callback) {
    _screenPointer->HideScreenPointer(callback);
    _worldPointer->HideWorldPointer(callback);
}

Transform* PointersUseCases::FindTarget(std::string_view targetName) const {
    if (const ITargetable* target = _targetableSystem->GetTarget(targetName)) return &target->GetTransform();
    const SceneObject* namesake = GetScenes().FindObject(targetName);
    return namesake ? &namesake->GetTransform() : nullptr;
}

void PointersUseCases::PointToInterface(RectTransform& target, Vec2 offset, int type, Action callback) {
    _screenPointer->ShowScreenPointer(&target.GetObject(), offset, type != 0, std::move(callback));
}

void PointersUseCases::PointToWorld(Transform& target, Vec3 offset, Action callback) {
    _worldPointer->ShowWorldPointer(target.Position() + offset, std::move(callback));
}

void PointersShortcuts::Methods(MethodList& method) {
    method("ShowPointer", [this] { ShowPointer(); });
    method("HiderPointer", [this] { HiderPointer(); });
}

void PointersShortcuts::InjectDependencies(Injector& inject) {
    inject(_targetableSystem, _useCases);
}

std::vector<std::string> PointersShortcuts::GetTargetables() const {
    return _targetableSystem->Targetables();
}

void PointersUseCasesInstaller::Install(Container& container) {
    container.Single<PointersUseCases>();
}

void PointersModuleInstaller::Install(Container& container) {
    InstallLayers<PointersDomainInstaller, PointersServicesInstaller, PointersUseCasesInstaller>(container);
}

void Pointers::PointersModuleInstaller::Fields(FieldList& field) {
    field("screenPointer", _screenPointer);
    field("worldPointer", _worldPointer);
}

void Pointers::PointersModuleInstaller::InstallBindings(Container& container) {
    // Its use cases are the game module's.
    InstallLayers<PointersDomainInstaller, PointersServicesInstaller, BindsNothing>(container);
    container.SingleFrom<ScreenPointerService, IScreenPointerService>(
        [pointer = _screenPointer](Container&) { return std::make_shared<ScreenPointerService>(pointer); });
    container.SingleFrom<WorldPointerService, IWorldPointerService>(
        [pointer = _worldPointer](Container&) { return std::make_shared<WorldPointerService>(pointer); });
}

void RegisterPointersTypes(TypeRegistry& types) {
    types.Add<ScreenPointer, WorldPointer, NextGoalPointer, FootArrow, CutoutMaskUI, FocusObject, PointersShortcuts>();
    types.AddAs<Pointers::PointersModuleInstaller>("PointersModuleInstaller");
}

}  // namespace Norvane::Kestro
