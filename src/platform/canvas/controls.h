// The engine's plain controls. They bring behaviour only; their looks are the graphics that content gives them.
#pragma once

#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/authored_event.h"

namespace Norvane::Engine {

/// Takes the selection when pressed, and pushes its "face" down while it is.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerExitHandler,
                   public ISelectHandler {
public:
    void Fields(FieldList& field) override;
    void WhenDisabled() override { SetPressed(false); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Also asks the canvas groups above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData&) override { SetPressed(false); }
    void OnPointerExit(PointerEventData&) override { SetPressed(false); }
    void OnSelect(BaseEventData&) override {}

private:
    void SetPressed(bool pressed);

    Ref<RectTransform> _face;
    float _pressDepth = 4;
    bool _interactable = true, _pressed = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    void Fields(FieldList& field) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData&) override { Click(); }
    /// Raises `onClick`, when it is interactable.
    void Click();

    AuthoredEvent onClick;
};

/// Shows one object while on and another while off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override { SetIsOnWithoutNotify(_isOn); }
    void OnPointerClick(PointerEventData& event) override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Signal<bool> onValueChanged;

private:
    Ref<SceneObject> _shownWhenOn, _shownWhenOff;
    bool _isOn = false;
};

/// Stretches its "fill" and moves its "handle" within their parents. Not interactable, it is a progress bar.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override { Show(); }
    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEventData& event) override;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const { return InverseLerp(_min, _max, _value); }
    void SetNormalizedValue(float value) { SetValue(Lerp(_min, _max, value)); }
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float value);
    void SetMaxValue(float value);

    Signal<float> onValueChanged;

private:
    void LateUpdate() override;
    void Show();

    Ref<RectTransform> _fill, _handle;
    float _value = 0, _min = 0, _max = 1, _shownValue = 0;
    bool _wholeNumbers = false, _vertical = false;
};

/// One line of text, typed at its end.
class InputField : public Selectable, public IUpdateSelectedHandler, public IDeselectHandler {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override { Show(); }
    void WhenDisabled() override;
    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData&) override { EndEdit(); }
    void OnUpdateSelected(BaseEventData& event) override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const { return _focused; }

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

private:
    void EndEdit();
    void Show();

    std::string _text;
    Ref<Label> _label;
    Ref<SceneObject> _placeholder;
    int _characterLimit = 0;
    bool _focused = false;
};

/// Shows the chosen option in its "caption". Open, it shows its "list" above everything else, with a copy of the
/// list's inactive "item" (a button with a label) for each option.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override { ShowCaption(); }
    void WhenDisabled() override;
    void OnPointerClick(PointerEventData& event) override;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    void SetValue(int index);
    /// Empty without options.
    std::string SelectedOption() const;
    bool IsOpen() const { return !_opened.empty(); }
    void Open();
    void Close();

    Signal<int> onValueChanged;

private:
    void ShowCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Label> _caption;
    Ref<SceneObject> _list, _item;
    std::vector<Ref<SceneObject>> _opened;
};

NAMED_ENUM(ScrollMovement, Elastic, Clamped, Unrestricted);

/// Moves its content within its viewport, by drags (its own, or those that others hand to it) and by the wheel.
class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    void Fields(FieldList& field) override;
    void WhenDisabled() override;
    void OnInitializePotentialDrag(PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    RectTransform* GetContent() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    /// Its own rectangle when it was given none.
    RectTransform& Viewport() const { return _viewport ? *_viewport : RectOf(*this); }
    bool Horizontal() const { return _scrolls[0]; }
    bool Vertical() const { return _scrolls[1]; }
    void SetHorizontal(bool value) { _scrolls[0] = value; }
    void SetVertical(bool value) { _scrolls[1] = value; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    void SetMovement(ScrollMovement movement) { _movement = movement; }

    /// (0, 0) shows the content's bottom left and (1, 1) its top right. Content that fits reads (0, 1).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    /// With the normalised position, late in a frame in which the content moved or changed size.
    Signal<Vec2> onValueChanged;
    Signal<> dragStarted, dragEnded;

private:
    void LateUpdate() override;
    Rect ContentBounds() const;
    /// How far the content, moved by `shift`, must go back to cover the viewport.
    Vec2 Overshoot(Vec2 shift = {}) const;
    void SetNormalized(int axis, float value);
    void Glide(float seconds);

    Ref<RectTransform> _content, _viewport;
    bool _scrolls[2] = {false, true}, _inertia = true, _dragging = false, _restless = false;
    ScrollMovement _movement = ScrollMovement::Elastic;
    float _decelerationRate = 0.135f, _elasticity = 0.1f, _wheelStep = 60;
    Vec2 _velocity{0}, _dragStart{0}, _contentStart{0}, _lastPosition{0}, _lastSize{0}, _lastViewSize{0};
};

}  // namespace Norvane::Engine
