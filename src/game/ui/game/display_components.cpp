/*
 * Holds display behaviours that react to frames, to enabling or to the shape of the screen. The
 * joystick animations share one helper that scales and fades a canvas group, while the hint counts
 * down the time spent moving and then saves that it was learned. The cinematic animation holds
 * back requests while its object is inactive and replays the last one on enabling. The canvas
 * scaler picks its match value from the screen's size and aspect.
 */
#include "game/ui/game/display_components.h"

#include "platform/camera/camera.h"
#include "platform/io/preferences.h"

namespace Norvane::Kestro {
namespace {

constexpr float kReleaseOvershoot = 1.7f;
constexpr float kHintFadeSeconds = 0.3f;

/// Appends a scaling and a fade that run together, and end on exactly that opacity.
Tween ScaleAndFade(const Tween& sequence, const Ref<CanvasGroup>& group, bool showing, float alpha, float seconds,
                   float overshoot) {
    // Showing grows to full size and hiding shrinks to the small vector, so a later Show has
    // something to grow from.
    const Vec3 scale = showing ? Vec3(1) : UI::UIAnimations::SmallVector;
    return sequence
        .Append(Tween::Scale(group->GetTransform(), scale, seconds)
                    .Eased(showing ? Ease::OutBack : Ease::InBack, overshoot))
        .Join(Tween::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds))
        .AppendCallback([group, alpha] {
            // The group is tested because it may be gone by the time the callback runs.
            if (group) group->SetAlpha(alpha);
        });
}

}  // namespace

void JoystickVisibilityAnimationOnPressed::Fields(FieldList& field) {
    field("_canvasGroup", _canvasGroup);
    field("_showDuration", _showDuration);
    field("_hideDuration", _hideDuration);
    field("_alphaOnPressed", _alphaOnPressed);
    field("_overshoot", _overshoot);
}

Tween JoystickVisibilityAnimationOnPressed::Show() {
    // The starting opacity and scale are set as the first step of the sequence, not while it is
    // being built. A press therefore starts from invisible, whatever the last animation left
    // behind.
    const Tween sequence = NewSequence().AppendCallback(Guarded(this, [this] {
        _canvasGroup->SetAlpha(0);
        _canvasGroup->GetTransform().SetLocalScale(UI::UIAnimations::SmallVector);
    }));
    return ScaleAndFade(sequence, _canvasGroup, true, _alphaOnPressed, _showDuration, _overshoot);
}

Tween JoystickVisibilityAnimationOnPressed::Hide() {
    return ScaleAndFade(NewSequence(), _canvasGroup, false, 0, _hideDuration, _overshoot);
}

void JoystickVisibilityAnimationOnReleased::Fields(FieldList& field) {
    field("_canvasGroup", _canvasGroup);
    field("_duration", _duration);
    field("_alphaOnReleased", _alphaOnReleased);
}

Tween JoystickVisibilityAnimationOnReleased::Show() {
    // Unlike the pressed animation, this one sets no starting state and moves on from the present
    // opacity and scale.
    return ScaleAndFade(NewSequence(), _canvasGroup, true, _alphaOnReleased, _duration, kReleaseOvershoot);
}

Tween JoystickVisibilityAnimationOnReleased::Hide() {
    return ScaleAndFade(NewSequence(), _canvasGroup, false, 0, _duration, kReleaseOvershoot);
}

void JoystickHint::Fields(FieldList& field) {
    field("_joystick", _joystick);
    field("_canvasGroup", _canvasGroup);
    field("_secondsToLearn", _secondsToLearn);
}

void JoystickHint::WhenStarted() {
    // The key is written once the hint has been learned and faded out, so later starts switch the
    // object off at once.
    if (GetModule<Preferences>().HasKey(kLearnedKey)) GetObject().SetActive(false);
}

void JoystickHint::Update() {
    const float deltaTime = GetClock().DeltaTime();
    const bool canMove = _joystick->IsJoystickEnabled();
    // The keys walk the player while the stick is off too, as they may during the opening shots.
    if (GetModule<InputActions>().Move() != Vec2(0)) _secondsToLearn -= deltaTime;

    // Only frames with movement input lower the count, and pauses do not reset it. With 0.6
    // seconds to learn, two separate walks of 0.3 seconds are enough.
    const bool learned = _secondsToLearn <= 0;
    const bool wanted = canMove && !learned && !_joystick->IsPointerDown();
    // A whole fade takes 0.3 seconds: a frame of 0.03 seconds moves the opacity by 0.1, up or
    // down.
    _canvasGroup->SetAlpha(_canvasGroup->Alpha() + (wanted ? deltaTime : -deltaTime) / kHintFadeSeconds);
    // Waits for the fade to end, as switching the object off sooner would cut it short and stop
    // these updates.
    if (learned && _canvasGroup->Alpha() == 0) {
        GetModule<Preferences>().SetInt(kLearnedKey, 1);
        GetObject().SetActive(false);
    }
}

void AlwaysFaceCameraWidget::LateUpdate() {
    if (const Camera* camera = Camera::Main()) GetTransform().SetRotation(camera->GetTransform().Rotation());
}

bool SafeCinematicUIAnimation::Defer(Request request) {
    // On an active object this also clears an older request, so that it cannot be replayed later.
    // On an inactive one the newest wins: Show followed by Hide leaves only Hide.
    _pending = GetObject().IsActiveInHierarchy() ? Request::None : request;
    return _pending != Request::None;
}

void SafeCinematicUIAnimation::WhenEnabled() {
    // The request is taken out before it is carried out, so it runs once. The base methods are
    // called directly, and a waiting Hide is done instantly while a waiting Show is animated.
    const Request pending = std::exchange(_pending, Request::None);
    if (pending == Request::Show) CinematicUIAnimation::Show();
    if (pending == Request::Hide) CinematicUIAnimation::HideInstantly();
}

Tween SafeCinematicUIAnimation::Show() {
    // A request that waits still returns a sequence, an empty one, so the caller has a tween to
    // work with.
    return Defer(Request::Show) ? Tween::Sequence() : CinematicUIAnimation::Show();
}

Tween SafeCinematicUIAnimation::Hide() {
    return Defer(Request::Hide) ? Tween::Sequence() : CinematicUIAnimation::Hide();
}

void SafeCinematicUIAnimation::ShowInstantly() {
    if (!Defer(Request::Show)) CinematicUIAnimation::ShowInstantly();
}

void SafeCinematicUIAnimation::HideInstantly() {
    if (!Defer(Request::Hide)) CinematicUIAnimation::HideInstantly();
}

void KestroIPadCanvasScaler::Fields(FieldList& field) {
    field("_mainCamera", _mainCamera);
    field("_canvasScaler", _canvasScaler);
    field("_mobileMatchValue", _mobileMatchValue);
    field("_tabletMatchValue", _tabletMatchValue);
}

void KestroIPadCanvasScaler::Initialize() {
    if (!_mainCamera) _mainCamera = Camera::Main();
    // A 1080 by 1920 view has an aspect of 0.5625, below 0.6, and counts as a phone. The three
    // iPad sizes are kept out even then, since the aspect may come from the camera and not from
    // the screen.
    if (IsiPhoneX() || IsGalaxy9() || IsMobileAspectRatio()) {
        if (!IsiPadPro12() && !IsiPadPro11() && !IsiPadAir2()) return AdjustForMobile();
    }
    // A screen of zero by zero without a camera gives NaN, which fails the phone comparison and
    // lands here. The scaler then keeps its present match.
    if (!std::isnan(Aspect())) AdjustForTablet();
}

float KestroIPadCanvasScaler::Aspect() const {
    const Vec2 screen = GetModule<Screen>().Size();
    return _mainCamera ? _mainCamera->Aspect() : screen.x / screen.y;
}

void KestroIPadCanvasScaler::Adjust(bool tablet) {
    _canvasScaler->SetMatchWidthOrHeight(tablet ? _tabletMatchValue : _mobileMatchValue);
    _isIPad = tablet;
}

}  // namespace Norvane::Kestro
