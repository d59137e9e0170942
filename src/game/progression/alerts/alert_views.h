#pragma once

// The looks of the game's alerts, and the scene components that raise them.

#include "framework/core/requirements/requirements.h"
#include "framework/world/alerts/alerts.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/screen_space.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace Norvane::Engine
namespace Norvane::UI {
class BaseButton;
class IUISystemBase;
}  // namespace Norvane::UI

namespace Norvane::Kestro {

class IScreenLayout;
class KestroDepositBehaviour;
class KestroZoneBehaviour;
class TutorialArrowAlertUseCases;

/// Stands in the scene rather than in a pool, and shows only while its requirements, if any, hold.
class KestroAnimatorAlertView : public Zandor::AnimatorAlertView {
public:
    void Fields(FieldList& field) override;

    void Show() override;
    void Hide() override;
    bool IsShown() const { return _isShown; }

private:
    Ref<Zandor::RequirementsBehaviour> _requirementsBehaviour;
    bool _isShown = false;
};

class DepositFullAlertView : public KestroAnimatorAlertView {};

/// A button over a machine or a storage, which opens its upgrades.
class UpgradeAlertView : public KestroAnimatorAlertView, public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    static std::vector<std::string> GetUpgradeTypes();

private:
    void OpenUpgrades();
    std::optional<std::string> UpgradedId() const;

    Ref<UI::BaseButton> _upgradeButton;
    std::string _upgradeType;
    Ref<KestroZoneBehaviour> _zoneBehaviour;
    Ref<KestroDepositBehaviour> _deposit;
    UI::IUISystemBase* _uiSystem{};
    Connection _clicked;
};

class ExclamationAlertView : public Zandor::AnimatorAlertView {};

class BubbleAlertView : public Zandor::AnimatorTimedAlertView {
public:
    void Fields(FieldList& field) override;
    void SetText(std::string text);

private:
    Ref<Label> _bubbleLabel;
};

/// On the root of a bubble, or a label, that faces the camera. Where it would be cut at the edge of the screen, or
/// would cover a cost sign or the arrow over one, a word or an arrow drawn over the world, a label placed before it in
/// the frame, the HUD or the player's figure, it shifts, as little as it must: in from the edge, then up or to a side,
/// or down where neither will do, by `_maxShift` pixels at most (at 960 high) beyond what brings it inside the screen,
/// so that it still reads as said by its speaker. Its `_tail` slides back along its lower edge, so as to keep pointing
/// at the speaker. While the speaker is off screen, or where no shift within reach clears all of those, the bubble
/// hides for the moment, through the canvas group on its root, rather than show cut or over anything else.
class OnScreenBubble : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    /// How much farther it has moved, in pixels, to keep off what is in its way, than what brought it inside the
    /// screen.
    float KeptOff() const { return _keptOff; }

private:
    /// What the bubble keeps off on screen: the signs, then the marks, then the bubbles placed before it this frame,
    /// then the HUD, with how many there are of the first three.
    struct InTheWay {
        std::vector<Rect> all;
        std::size_t signs = 0, marks = 0, bubbles = 0;
        bool operator==(const InTheWay&) const = default;
    };
    /// What it was last placed from, and how it was left.
    struct Placed {
        Lens seen;
        Rect local{};
        /// As far as anything could stand in its way, and what stood there.
        Rect reach{};
        InTheWay way;
        /// Whether it was left hidden, and where it shows otherwise.
        bool hidden = false;
        std::optional<Rect> drawn;
        /// Whether that placing kept the shift that it began from, so that the same again would place it the same.
        bool settled = false;
        std::uint32_t version = 0;
        float alpha = 1;
        Vec2 tail{0};
    };

    /// What lies in its way within `reach`, on screen.
    InTheWay WhatIsInTheWay(const Camera& camera, const Rect& reach) const;
    /// Whether nothing that it was placed from has changed since, nor has anything else moved it.
    bool IsAsPlaced(const Camera& camera) const;
    void Place();
    /// `measured`, when given, is what is in its way this frame.
    void PlaceAfresh(const Camera* camera, InTheWay* measured);

    Ref<RectTransform> _tail;
    Ref<CanvasGroup> _group;
    /// In pixels at 960 high: kept between the bubble and the edge of the screen, and between it and a sign.
    float _margin = 6, _gap = 4;
    float _maxShift = 40;
    /// Where it stands unmoved, and where it was last left, in its parent's space.
    std::optional<Vec3> _home, _set;
    std::optional<Vec2> _tailHome;
    Vec2 _shift{0};
    float _keptOff = 0;
    std::optional<Placed> _placed;
    IScreenLayout* _layout{};
    Connection _everyFrame;
};

/// Says its model's entity id.
class BubbleAlertController : public Zandor::BaseTimedAlertController<Zandor::AlertModel, BubbleAlertView> {
public:
    void Show() override;
};

class PlayerLevelUpAlertView : public Component {
public:
    void Fields(FieldList& field) override;
    void Show(int level);

private:
    Routine ShowForAWhile();

    Ref<Animator> _animator;
    Ref<Label> _levelLabel;
    float _showDuration = 0;
};

/// Shows its views while someone stands in the sensor.
class SensorToAlertVisibilityAdapter : public Component, public Zandor::ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override { field("_alertView", _alertView); }

    void OnTagEntered(Zandor::ISensorDetectable& detectable) override;
    void OnTagExited(Zandor::ISensorDetectable& detectable) override;

private:
    std::vector<Ref<KestroAnimatorAlertView>> _alertView;
};

/// Once its requirements hold, plays the camera point of its own unique id and raises an arrow.
class TutorialAlertBehaviour : public Component,
                               public Zandor::IComponentInitializable,
                               public Zandor::IAllRequirementsSatisfied {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    void OnAllRequirementsSatisfied() override;

private:
    Routine CheckRequirementsNextFrame();

    Ref<Zandor::RequirementsBehaviour> _requirementsBehaviour;
    bool _usePivot = false;
    Ref<Transform> _pivot;
    float _cameraForcedDuration = 2;
    TutorialArrowAlertUseCases* _tutorialUseCases{};
    Ref<Zandor::IUniqueIdProvider> _idProvider;
};

void RegisterAlertsTypes(TypeRegistry& types);

/// On a mark over the world, such as an arrow over a tree, a machine's upgrade button, the new level, a timer's dial or
/// the stand's coin: where it would be drawn over the player's figure or what it carries, `_lifted` (this object,
/// unless another is named) rises on screen, at the same depth, to stand clear over them; by `_reach` pixels at most
/// (at 960 high), and else not at all. A mark that `_givesWay` (and whose `WorldMark` gives way too, so that the signs
/// need not keep off it) instead keeps off the figure, the HUD, the signs and the arrows over them, the marks that do
/// not give way and the labels placed before it this frame, as a sign does: by the least shift within `_maxClear`
/// pixels, over the head or aside; where none clears it, it hides for the moment, shrunk to nothing in place. One that
/// `_yields`, such as the arrow over a bench, is of less use than all the rest: it never moves, and carries no
/// `WorldMark`, so that nothing else keeps off it or measures it; once all else stands where it is drawn for the frame,
/// it hides wherever it would meet any of that. It is placed from where it stands each frame, wherever something else
/// has moved it.
class KeepsOffThePlayer : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    /// How far, in pixels, it was last drawn from where it stands unmoved.
    Vec2 Moved() const { return _moved; }

private:
    void Lift();
    /// Whether, drawn there, it stands clear of all that it keeps off.
    bool IsClear(const Rect& drawn, bool nearTheFigure) const;
    /// The least shift that keeps it clear of all that it keeps off; none where nothing within reach does.
    std::optional<Vec2> ClearShift(const Rect& drawn, bool nearTheFigure) const;
    /// How far up it must rise to stand over the head of a figure that it is drawn on; 0 for none.
    float RiseOverTheFigure(const Rect& drawn) const;
    /// Shrinks it to nothing, in place, or brings it back as it was.
    void Hide(Transform& lifted, bool hidden);

    Ref<Transform> _lifted;
    float _reach = 160, _gap = 4, _maxClear = 40;
    bool _givesWay = false, _yields = false;
    /// Where it stands unlifted, and where it was last set, in its parent's space; and its own scale, while it is
    /// hidden.
    Vec3 _home{0};
    std::optional<Vec3> _set;
    std::optional<Vec3> _shownScale;
    Vec2 _shift{0}, _moved{0};
    IScreenLayout* _layout{};
    Connection _everyFrame;
};

}  // namespace Norvane::Kestro
