// Small components that know nothing of the game.
#pragma once

#include "ui_framework/animation/visibility_animations.h"
#include "ui_framework/joystick/joystick.h"

namespace Norvane::Kestro {

class JoystickVisibilityAnimationOnPressed : public UI::TweenUIAnimation {
public:
    void Fields(FieldList& field) override;
    Tween Show() override;
    Tween Hide() override;

private:
    Ref<CanvasGroup> _canvasGroup;
    float _showDuration = 0.2f, _hideDuration = 0, _alphaOnPressed = 1, _overshoot = 1.7f;
};

class JoystickVisibilityAnimationOnReleased : public UI::TweenUIAnimation {
public:
    void Fields(FieldList& field) override;
    Tween Show() override;
    Tween Hide() override;

private:
    Ref<CanvasGroup> _canvasGroup;
    float _duration = 0.2f, _alphaOnReleased = 0.5f;
};

/// Tells a new player how to move, while the joystick is on. It goes for good once they have moved for a moment.
class JoystickHint : public Component {
public:
    static constexpr const char* kLearnedKey = "JOYSTICK_LEARNED";

    void Fields(FieldList& field) override;
    void WhenStarted() override;

private:
    void Update() override;

    Ref<UI::JoystickPositionBehaviour> _joystick;
    Ref<CanvasGroup> _canvasGroup;
    float _secondsToLearn = 0.6f;
};

class AlwaysFaceCameraWidget : public Component {
    void LateUpdate() override;
};

/// Remembers the last request made while its object is inactive, and carries it out once it is enabled.
class SafeCinematicUIAnimation : public UI::CinematicUIAnimation {
public:
    void WhenEnabled() override;
    Tween Show() override;
    Tween Hide() override;
    void ShowInstantly() override;
    void HideInstantly() override;

private:
    enum class Request { None, Show, Hide };
    /// True when the request has to wait.
    bool Defer(Request request);

    Request _pending = Request::None;
};

/// Gives a phone and a tablet each its own match between the reference width and height.
class KestroIPadCanvasScaler : public Component {
public:
    void Fields(FieldList& field) override;
    void Initialize();
    void AdjustForMobile() { Adjust(false); }
    void AdjustForTablet() { Adjust(true); }

    bool IsIPad() const { return _isIPad; }
    static bool IsiPhoneX() { return IsScreen(1125, 2436); }
    static bool IsGalaxy9() { return IsScreen(1440, 2960); }
    static bool IsiPadPro12() { return IsScreen(2048, 2732); }
    static bool IsiPadPro11() { return IsScreen(1668, 2388); }
    static bool IsiPadAir2() { return IsScreen(1536, 2048); }
    bool IsMobileAspectRatio() const { return Aspect() < kTabletAspect; }
    bool IsTabletAspectRatio() const { return Aspect() >= kTabletAspect; }

private:
    static constexpr float kTabletAspect = 0.6f;

    static bool IsScreen(float width, float height) { return GetModule<Screen>().Size() == Vec2(width, height); }
    float Aspect() const;
    void Adjust(bool tablet);

    Ref<Camera> _mainCamera;
    Ref<CanvasScaler> _canvasScaler;
    float _mobileMatchValue = 1, _tabletMatchValue = 0;
    bool _isIPad = false;
};

}  // namespace Norvane::Kestro
