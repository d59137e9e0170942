#include "game/progression/guidance/pointers.h"

#include "framework/core/price_areas/price_areas.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/targetables.h"
#include "game/shell/cities/cities.h"
#include "game/shell/production/selling.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"

namespace Norvane::Kestro {

namespace {

constexpr const char* kScreenPointerTween = "ScreenPointer";
constexpr const char* kUITween = "UI";
constexpr const char* kIsVisible = "IsVisible";
constexpr std::string_view kNextGoalArrow = "NEXT_GOAL:";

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

void NextGoalPointer::Fields(FieldList& field) {
    field("guideSeconds", _guideSeconds);
    field("arrowOffset", _arrowOffset);
    field("arrowSize", _arrowSize);
    field("arrowGap", _arrowGap);
    field("arrowDepth", _arrowDepth);
    field("clearView", _clearView);
    field("edgeArrow", _edgeArrow);
    field("edgeArrowGroup", _edgeArrowGroup);
    field("canvas", _canvas);
}

void NextGoalPointer::InjectDependencies(Injector& inject) {
    inject(_priceAreaSystem, _citiesSystem, _cameraPointsSystem, _tutorialArrows);
}

void NextGoalPointer::WhenEnabled() {
    // Once the camera has moved, so that what it tells of the view is what will be drawn.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Layout, [this] { Guide(); });
}

void NextGoalPointer::Guide() {
    const auto city = _citiesSystem->CurrentLoadedCity();
    if (city.get() != _city) {
        _city = city.get();
        _secondsInCity = 0;
    }
    _secondsInCity += GetClock().DeltaTime();
    const bool isGuiding = city && _secondsInCity <= _guideSeconds && !_cameraPointsSystem->AnyCameraTransitioning();
    // A tutorial's arrow in view is enough; of those out of view, the oldest is pointed at.
    const auto tutorialArrows = isGuiding ? _tutorialArrows->ShownArrowsBut(kNextGoalArrow) : std::vector<Transform*>();
    const auto inView = std::ranges::find_if(tutorialArrows, [this](Transform* arrow) { return IsInView(*arrow); });
    Transform* tutorialArrow = inView != tutorialArrows.end() ? *inView
                               : tutorialArrows.empty()       ? nullptr
                                                              : tutorialArrows.front();
    PointAt(isGuiding && !tutorialArrow ? FindPriceArea() : nullptr);
    _target = tutorialArrow ? tutorialArrow : _priceArea.Get();
    PlaceEdgeArrow(_target.Get());
}

Transform* NextGoalPointer::FindPriceArea() const {
    for (const bool askingForMoney : {true, false}) {
        const auto areas = _priceAreaSystem->Find([askingForMoney](Zandor::IPriceAreaController& area) {
            if (area.Model()->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED) return false;
            if (!area.Visual() || !area.Visual()->GetSceneObject().IsActiveInHierarchy()) return false;
            const auto& price = area.Model()->StaticModel()->Requirements();
            return askingForMoney == (!price.empty() && price.front().ProductID == kMoneyProduct);
        });
        if (!areas.empty()) return &areas.front()->Visual()->GetSceneObject().GetTransform();
    }
    return nullptr;
}

void NextGoalPointer::PointAt(Transform* priceArea) {
    if (priceArea == _priceArea.Get() && (!priceArea || _tutorialArrows->Arrow(_arrowKey))) return;
    // Each pad has an arrow of its own key, since a key that is being hidden keeps its arrow until it has gone.
    // The arrow that leaves stays on its sign while it hides, and only then is let go.
    const Zandor::IAlertController* leaving = _arrowKey.empty() ? nullptr : _tutorialArrows->Arrow(_arrowKey);
    const float hiding = leaving ? leaving->View().GetHideDuration() : 0;
    Transform* leavingArrow = leaving ? &leaving->View().GetSceneObject().GetTransform() : nullptr;
    if (!_arrowKey.empty()) _tutorialArrows->HideAndRemoveAlert(std::exchange(_arrowKey, {}));
    if (_sign) StartRoutine(LetGo(std::exchange(_sign, nullptr), leavingArrow, hiding));
    _priceArea = priceArea;
    if (!priceArea) return;
    _arrowKey = fmt::format("{}{}", kNextGoalArrow, priceArea->GetObject().Path());
    Zandor::IAlertController& arrow = _tutorialArrows->CreateArrowAlert(_arrowKey, *priceArea, _arrowOffset);
    // On the sign, which may slide away from the pad to stay readable; at the offset from the pad without one.
    _sign = priceArea->GetObject().GetComponentInChildren<OnScreenSign>(Inactive::Include);
    if (_sign) _sign->Carry(&arrow.View().GetSceneObject().GetTransform(), _arrowSize, _arrowGap, _arrowDepth);
}

Routine NextGoalPointer::LetGo(Ref<OnScreenSign> sign, Ref<Transform> arrow, float after) {
    co_await Seconds(after);
    // Unless the sign carries another arrow by then.
    if (sign && sign->Topper() == arrow.Get()) sign->Carry(nullptr, Vec2(0), 0);
}

Transform* NextGoalPointer::PadArrow() const {
    const Zandor::IAlertController* arrow = _arrowKey.empty() ? nullptr : _tutorialArrows->Arrow(_arrowKey);
    return arrow ? &arrow->View().GetSceneObject().GetTransform() : nullptr;
}

bool NextGoalPointer::IsInView(const Transform& place) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    // The pad's sign, with the arrow on it, slides into the clear view while the pad is on screen.
    const Transform* shown = &place;
    if (&place == _priceArea.Get() && _sign && _sign->GetObject().IsActiveInHierarchy()) shown = &_sign->GetTransform();
    const auto* rect = dynamic_cast<const RectTransform*>(shown);
    const Vec3 middle = rect ? rect->TransformPoint(Vec3(rect->LocalRect().Center(), 0)) : shown->Position();
    const Vec3 seen = camera->WorldToViewportPoint(middle);
    return seen.z > 0 && seen.x >= _clearView.x && seen.y >= _clearView.y && seen.x <= _clearView.z &&
           seen.y <= _clearView.w;
}

void NextGoalPointer::PlaceEdgeArrow(Transform* target) {
    const Camera* camera = Camera::Main();
    _fromEdge = target && camera && !IsInView(*target);
    if (_fromEdge) {
        // From the middle of the clear part towards the goal (mirrored when it is behind the camera), to its edge.
        const Vec3 seen = camera->WorldToViewportPoint(target->Position());
        const Vec2 low(_clearView.x, _clearView.y), high(_clearView.z, _clearView.w);
        const Vec2 middle = (low + high) * 0.5f, half = (high - low) * 0.5f, point(seen);
        const Vec2 screen = RectOf(*_canvas).Size();
        Vec2 towards = (seen.z > 0 ? point - middle : middle - point) * screen;
        if (glm::length(towards) < 1e-3f) towards = Vec2(0, -1);
        const Vec2 reach = half * screen / glm::max(glm::abs(towards), Vec2(1e-3f));
        const Vec2 edge = middle * screen + towards * std::min(reach.x, reach.y);
        _edgeArrow->SetAnchoredPosition(edge - 0.5f * screen);
        _edgeArrow->SetLocalRotation(AngleAxis(glm::degrees(std::atan2(towards.y, towards.x)), Vec3(0, 0, 1)));
    }
    constexpr float kFadeSeconds = 0.25f;
    const float step = GetClock().DeltaTime() / kFadeSeconds;
    const float alpha = _edgeArrowGroup->Alpha();
    _edgeArrowGroup->SetAlpha(_fromEdge ? alpha + step : alpha - step);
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
    InstallLayers<Pointers::PointersDomainInstaller, Pointers::PointersServicesInstaller,
                  Pointers::PointersUseCasesInstaller>(container);
    container.SingleFrom<ScreenPointerService, IScreenPointerService>(
        [pointer = _screenPointer](Container&) { return std::make_shared<ScreenPointerService>(pointer); });
    container.SingleFrom<WorldPointerService, IWorldPointerService>(
        [pointer = _worldPointer](Container&) { return std::make_shared<WorldPointerService>(pointer); });
}

void RegisterPointersTypes(TypeRegistry& types) {
    types.Add<ScreenPointer, WorldPointer, NextGoalPointer, CutoutMaskUI, FocusObject, PointersShortcuts>();
    types.AddAs<Pointers::PointersModuleInstaller>("PointersModuleInstaller");
}

}  // namespace Norvane::Kestro
