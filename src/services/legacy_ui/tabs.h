#pragma once

#include "services/legacy_ui/buttons.h"

namespace Norvane::Core::UI {

/// Any release selects it; only a real click also gives the click's feedback.
class TabButton : public ButtonBase {
public:
    static constexpr float kSwitchDuration = 0.2f;

    void Fields(FieldList& field) override;

    void Select();
    void Deselect();
    Tween ShowSelected() { return Switch(*_selectedArea, *_nonSelectedArea, _nonSelectedWidth, _selectedWidth); }
    Tween ShowDeselected() { return Switch(*_nonSelectedArea, *_selectedArea, _selectedWidth, _nonSelectedWidth); }
    bool IsSelected() const { return _isSelected; }
    bool IsTransitioning() const { return _isTransitioning; }

    /// Initialising and disposing drop their listeners.
    Signal<TabButton&> onSelected, onDeselected;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void OnClickDetected() override;

private:
    Tween Switch(CanvasGroup& shown, CanvasGroup& hidden, float startWidth, float finalWidth);

    Ref<CanvasGroup> _nonSelectedArea, _selectedArea, _resizableArea;
    float _nonSelectedWidth = 0, _selectedWidth = 0;
    Tween _sequence;
    bool _isSelected = false, _isTransitioning = false;
};

/// Keeps exactly one of the tabs below it selected, and locks the others while it changes.
class TabButtonsGroup : public Component {
public:
    /// Drops the listeners of `onTabSelected`, and selects the first tab.
    void Initialize();
    void Dispose();
    /// Does nothing for an index without a tab.
    void Select(int index);
    void OnTabButtonSelected(TabButton& tabButton);
    /// -1 for a stranger.
    int FindIndex(const TabButton& tabButton) const;
    int SelectedTabButtonIndex() const { return _selectedTabButtonIndex; }

    /// Before the former tab has been deselected.
    Signal<int> onTabSelected;

private:
    void SetOthersInteractable(const Ref<TabButton>& selected, bool interactable);

    std::vector<Ref<TabButton>> _buttons;
    int _selectedTabButtonIndex = 0;
};

}  // namespace Norvane::Core::UI
