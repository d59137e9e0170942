/*
 * Turns pointer and key events into the state of buttons, toggles, sliders, text fields and
 * dropdowns. Selectable supplies the press and the question whether input is allowed, and the
 * others build on it. A value goes through one setter that checks it, updates what is shown and
 * only then calls the listeners, so a listener finds the control already up to date. The dropdown
 * builds its list from buttons on opening and takes them down again on closing.
 */
#include "platform/canvas/controls.h"

#include "platform/input/event_system.h"

namespace Norvane::Engine {
namespace {

constexpr int kDropdownOrder = 30000;

// In UTF-8 every byte after a letter's first has the form 10xxxxxx. Of the two bytes of "é", C3
// starts a letter and A9 does not, so counting starts counts code points, not bytes.
bool StartsLetter(char byte) {
    return (byte & 0xC0) != 0x80;
}

void DropLastLetter(std::string& text) {
    while (!text.empty() && !StartsLetter(text.back())) text.pop_back();
    // The loop has removed the trailing bytes; this takes the first byte, so "é" goes as a whole
    // and no broken UTF-8 stays behind.
    if (!text.empty()) text.pop_back();
}

/// Makes the object a canvas of its own, above every other.
void RaiseToTop(SceneObject& object, int order) {
    // An existing canvas is reused, as the dropdown's list comes through here on every opening.
    auto* canvas = object.GetComponent<Canvas>();
    if (!canvas) canvas = &object.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer("Overlay");
    canvas->SetSortingOrder(order);
}

}  // namespace

void Selectable::Fields(FieldList& field) {
    field("interactable", _interactable);
    field("face", _face);
    field("pressDepth", _pressDepth);
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    // Lets the face up again if it was held down at that moment.
    if (!value) SetPressed(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && GroupsAllowInteraction(GetObject());
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (event.button != MouseButton::Left || !IsInteractable()) return;
    GetModule<EventSystem>().SetSelected(&GetObject());
    SetPressed(true);
}

void Selectable::SetPressed(bool pressed) {
    // The face is moved by a difference, so a repeated call must not move it twice. With a depth
    // of 4, a face at y 10 goes to 6 and back to 10.
    if (std::exchange(_pressed, pressed) == pressed || !_face) return;
    _face->SetAnchoredPosition(_face->AnchoredPosition() + Vec2(0, pressed ? -_pressDepth : _pressDepth));
}

void Button::Fields(FieldList& field) {
    Selectable::Fields(field);
    field("onClick", onClick);
}

void Button::OnPointerClick(PointerEventData& event) {
    if (event.button == MouseButton::Left) Click();
}

void Button::Click() {
    // Checked here and not just in the pointer handler, since Click can also be called directly.
    if (IsActiveAndEnabled() && IsInteractable()) onClick();
}

void Toggle::Fields(FieldList& field) {
    Selectable::Fields(field);
    field("isOn", _isOn);
    field("shownWhenOn", _shownWhenOn);
    field("shownWhenOff", _shownWhenOff);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (event.button == MouseButton::Left && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    if (_shownWhenOn) _shownWhenOn->SetActive(on);
    if (_shownWhenOff) _shownWhenOff->SetActive(!on);
}

void Slider::Fields(FieldList& field) {
    Selectable::Fields(field);
    field("fill", _fill);
    field("handle", _handle);
    field("value", _value);
    field("min", _min);
    field("max", _max);
    field("wholeNumbers", _wholeNumbers);
    field("vertical", _vertical);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // The value jumps to the touched place at once, without waiting for a drag.
    OnDrag(event);
}

void Slider::OnDrag(PointerEventData& event) {
    if (event.button != MouseButton::Left || !IsInteractable()) return;
    // Anchors are fractions of the parent's rectangle, so the pointer is measured in the parent of
    // the handle or, without one, of the fill.
    const RectTransform* track = _handle ? _handle->ParentRect() : _fill ? _fill->ParentRect() : nullptr;
    if (!track) track = &RectOf(*this);
    const auto point = ScreenPointToLocalPoint(*track, event.position, event.PressCamera());
    const Rect area = track->LocalRect();
    const int axis = _vertical ? 1 : 0;
    // On a track from -100 to 100, a point at 50 gives 0.75. Without a point on the track's plane
    // the value stays.
    if (point) SetNormalizedValue(InverseLerp(area.min[axis], area.max[axis], (*point)[axis]));
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compared after rounding and clamping, so setting 12 on a slider already at its maximum of 10
    // calls no one.
    if (_value != before) onValueChanged(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // NaN would slip through the comparisons, so it becomes the minimum. With whole numbers from 0
    // to 10, 3.6 becomes 4 and 12 becomes 10.
    _value = std::isnan(value) ? _min : std::max(_min, std::min(_wholeNumbers ? std::round(value) : value, _max));
    Show();
}

void Slider::SetMinValue(float value) {
    _min = value;
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _max = value;
    // Clamps the value to the new range and redraws even if it stays: 5 of 10 becomes 5 of 20, so
    // the handle moves to a quarter while no listener is called.
    SetValue(_value);
}

void Slider::LateUpdate() {
    if (_value != _shownValue) Show();  // an animator wrote the field
}

void Slider::Show() {
    _shownValue = _value;
    const auto along = [this](Vec2 anchor) {
        anchor[_vertical ? 1 : 0] = NormalizedValue();
        return anchor;
    };
    // Both anchors move together, so the handle travels without stretching. The fill below moves
    // only its far anchor and so grows.
    if (_handle) _handle->SetAnchors(along(_handle->AnchorMin()), along(_handle->AnchorMax()));
    if (!_fill) return;
    // An image with a fill method is cut off by its amount and keeps its rectangle.
    if (auto* image = _fill->GetComponent<Image>(); image && image->GetFillMethod() != FillMethod::None) {
        image->SetFillAmount(NormalizedValue());
    } else {
        _fill->SetAnchorMax(along(_fill->AnchorMax()));
    }
}

void InputField::Fields(FieldList& field) {
    Selectable::Fields(field);
    field("text", _text);
    field("label", _label);
    field("placeholder", _placeholder);
    field("characterLimit", _characterLimit);
}

void InputField::WhenDisabled() {
    Selectable::WhenDisabled();
    if (_focused) GetModule<EventSystem>().SetSelected(nullptr);
    EndEdit();
}

void InputField::OnSelect(BaseEventData&) {
    _focused = true;
    GetModule<Input>().SetEditingText(true);
    Show();
}

void InputField::OnUpdateSelected(BaseEventData& event) {
    event.Use();
    const Input& input = GetModule<Input>();
    std::string text = _text;
    // Backspace acts on the old text, before this frame's typing is added.
    if (input.WasKeyTyped(Key::Backspace)) DropLastLetter(text);
    SetText(text + input.TypedText());
    if (input.WasKeyPressed(Key::Return) || input.WasBackPressed()) GetModule<EventSystem>().SetSelected(nullptr);
}

// Counts letters, not bytes, and drops them from the end: with a limit of 3, "abcd" becomes "abc".
// A limit of 0 or less means none.
void InputField::SetText(std::string text) {
    while (_characterLimit > 0 && std::ranges::count_if(text, StartsLetter) > _characterLimit) DropLastLetter(text);
    if (text == _text) return;
    _text = text;
    Show();
    // Listeners get the local string, which stays the same even if one of them sets the text
    // again.
    onValueChanged(text);
}

void InputField::EndEdit() {
    // Ends an edit once, however many ways lead here, so onEndEdit is not called twice for it.
    if (!std::exchange(_focused, false)) return;
    GetModule<Input>().SetEditingText(false);
    Show();
    // A copy, since a listener may well clear the field while it is being called.
    onEndEdit(std::string(_text));
}

void InputField::Show() {
    if (_placeholder) _placeholder->SetActive(_text.empty() && !_focused);
    if (!_label) return;
    // What the user types is shown as it is, markup included.
    _label->SetRichText(false);
    _label->SetText(_focused ? _text + "|" : _text);
}

void Dropdown::Fields(FieldList& field) {
    Selectable::Fields(field);
    field("options", _options);
    field("value", _value);
    field("caption", _caption);
    field("list", _list);
    field("item", _item);
}

void Dropdown::WhenDisabled() {
    Selectable::WhenDisabled();
    Close();
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (event.button == MouseButton::Left && IsInteractable()) Open();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Open items carry indices into the old options, so they must go first.
    Close();
    _options = std::move(options);
    // Falls back to the first option without calling onValueChanged.
    if (_value >= std::ssize(_options)) _value = 0;
    ShowCaption();
}

void Dropdown::SetValue(int index) {
    if (index == _value || index < 0 || index >= std::ssize(_options)) return;
    _value = index;
    ShowCaption();
    onValueChanged(index);
}

std::string Dropdown::SelectedOption() const {
    return _value >= 0 && _value < std::ssize(_options) ? _options[_value] : std::string();
}

void Dropdown::ShowCaption() {
    if (_caption) _caption->SetText(SelectedOption());
}

void Dropdown::Open() {
    if (IsOpen() || _options.empty()) return;
    for (int index = 0; index < std::ssize(_options); ++index) {
        SceneObject& item = Instantiate(*_item, _item->GetTransform().Parent());
        _opened.push_back(item);
        item.SetName(_options[index]);
        Require(item.GetComponentInChildren<Label>()).SetText(_options[index]);
        item.RequireComponent<Button>().onClick.Add(Guarded(this, [this, index] {
            // Closed before the value is set, so that a listener finds the list closed and may
            // replace the options.
            Close();
            SetValue(index);
        }));
        item.SetActive(true);
    }
    // A touch anywhere else closes the list.
    SceneObject& blocker = SceneObject::Create<RectTransform>("Blocker", &GetTransform());
    _opened.push_back(blocker);
    // Far larger than the dropdown it hangs under, so that it covers the screen around it.
    RectOf(blocker).SetSize(Vec2(1e5f));
    blocker.AddComponent<TouchArea>();
    blocker.AddComponent<Button>().onClick.Add({this, &Dropdown::Close});
    // One below the list: items get their touches first, and the blocker takes the rest.
    RaiseToTop(blocker, kDropdownOrder - 1);
    RaiseToTop(*_list, kDropdownOrder);
    _list->SetActive(true);
}

void Dropdown::Close() {
    if (_list) _list->SetActive(false);
    // The member is emptied before anything is taken down, so a call to Close from within finds
    // nothing left to do.
    for (const Ref<SceneObject>& object : std::exchange(_opened, {})) {
        if (object) object->SetActive(false);
        Destroy(object);
    }
}

}  // namespace Norvane::Engine
