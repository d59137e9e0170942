/*
 * Runs a row of tabs in which selecting one deselects the rest. A tab changes its flag and starts
 * its animation, then signals; the group hears that signal, records the index, passes it on and
 * schedules the locking and unlocking of the other tabs. The group must be initialised before use,
 * since that is when it collects its tabs and listens to them.
 */
#include "services/legacy_ui/tabs.h"

#include "services/legacy_ui/ui_animations.h"

namespace Norvane::Core::UI {

void TabButton::Fields(FieldList& field) {
    ButtonBase::Fields(field);
    field("_nonSelectedArea", _nonSelectedArea);
    field("_selectedArea", _selectedArea);
    field("_resizableArea", _resizableArea);
    field("_nonSelectedWidth", _nonSelectedWidth);
    field("_selectedWidth", _selectedWidth);
}

void TabButton::InitializeInternal() {
    // The qualified name calls this class's version even if a derived tab overrides it, so
    // initialising just clears the listeners.
    TabButton::DisposeInternal();
    _isSelected = false;
}

void TabButton::DisposeInternal() {
    onSelected.Clear();
    onDeselected.Clear();
}

void TabButton::Select() {
    _isSelected = true;
    ShowSelected();
    // Signalled last, so listeners already find the tab selected.
    onSelected(*this);
}

void TabButton::Deselect() {
    _isSelected = false;
    ShowDeselected();
    onDeselected(*this);
}

Tween TabButton::Switch(CanvasGroup& shown, CanvasGroup& hidden, float startWidth, float finalWidth) {
    // Finishes a switch still under way, so that two sequences don't drive the same alphas and
    // width at once.
    _sequence.Complete();
    // With a LayoutElement the width goes to its preferred size, otherwise to the rectangle
    // itself.
    const auto resize = _resizableArea->GetComponent<LayoutElement>() ? UIAnimations::ResizeHorizontalLayout
                                                                      : UIAnimations::ResizeHorizontal;
    return _sequence = Tween::Sequence()
                           .AppendCallback(Guarded(this, [this] { _isTransitioning = true; }))
                           .Append(UIAnimations::FadeIn(shown, kSwitchDuration))
                           .Join(UIAnimations::FadeOut(hidden, kSwitchDuration))
                           .Join(resize(*_resizableArea, startWidth, finalWidth, kSwitchDuration))
                           .AppendCallback(Guarded(this, [this] { _isTransitioning = false; }));
}

void TabButton::OnClickDetected() {
    // These checks hold for clicks. Code that calls Select directly passes them by, even on a
    // locked tab.
    if (_isTransitioning || !Interactable() || _isSelected) return;
    Select();
    ButtonBase::OnClickDetected();
}

void TabButtonsGroup::Initialize() {
    const auto buttons = GetObject().GetComponentsInChildren<TabButton>(Inactive::Include);
    _buttons.assign(buttons.begin(), buttons.end());
    onTabSelected.Clear();
    for (TabButton* button : buttons) {
        button->Initialize();
        // Must follow the button's Initialize, which clears this signal.
        button->onSelected.Add({this, &TabButtonsGroup::OnTabButtonSelected});
    }
    // The listeners of onTabSelected were cleared above, so whoever subscribes after Initialize
    // misses this first selection and has to read the index instead.
    Select(0);
}

void TabButtonsGroup::Dispose() {
    for (const auto& button : _buttons) {
        if (button) button->Dispose();
    }
}

void TabButtonsGroup::Select(int index) {
    if (index >= 0 && index < std::ssize(_buttons)) _buttons[index]->Select();
}

void TabButtonsGroup::OnTabButtonSelected(TabButton& tabButton) {
    // The callbacks run after this call has returned, so they hold a Ref instead of the parameter.
    const Ref<TabButton> selected = tabButton;
    Tween::Sequence()
        .AppendCallback(Guarded(this, [this, selected] { SetOthersInteractable(selected, false); }))
        .AppendInterval(TabButton::kSwitchDuration)
        .AppendCallback(Guarded(this, [this, selected] { SetOthersInteractable(selected, true); }));
    // Set before the sequence's callbacks run, because they compare their tab with this index.
    _selectedTabButtonIndex = FindIndex(tabButton);
    if (_selectedTabButtonIndex != -1) onTabSelected(_selectedTabButtonIndex);
}

void TabButtonsGroup::SetOthersInteractable(const Ref<TabButton>& selected, bool interactable) {
    // Of two selections in one frame, the earlier must not deselect the later: no tab would be left.
    const bool superseded = selected && FindIndex(*selected) != _selectedTabButtonIndex;
    // If tabs 1 and 2 are selected in one frame, the index is 2 by the time both locks run: the
    // first stops here and the second deselects tab 1. Unlocking still goes ahead for a superseded
    // tab, since it may have locked the later one, which the later pass skips.
    if (superseded && !interactable) return;
    for (const auto& button : _buttons) {
        if (!button || button == selected) continue;
        button->SetInteractable(interactable);
        if (!interactable && button->IsSelected()) button->Deselect();
    }
}

int TabButtonsGroup::FindIndex(const TabButton& tabButton) const {
    const auto found = std::ranges::find(_buttons, &tabButton, &Ref<TabButton>::Get);
    return found == _buttons.end() ? -1 : static_cast<int>(found - _buttons.begin());
}

}  // namespace Norvane::Core::UI
