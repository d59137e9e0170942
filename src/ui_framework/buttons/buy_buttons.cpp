/*
 * Adds a price to the button: the model's cost lines decide whether a click raises `onClick` or
 * the no-resources action, and which look, effect and sound go with it. `SetData` stores the model
 * and redraws through `OnResourcesSet`. The repeatable button moves clicking from the release into
 * `Update`, which calls `OnClickDetected` at shrinking intervals while the press lasts.
 */
#include "ui_framework/buttons/buy_buttons.h"

namespace Norvane::UI {

void ResourceWidget::Fields(FieldList& field) {
    field("_resourceImage", _resourceImage);
    field("_resourceAmountLabel", _resourceAmountLabel);
    field("_changeColor", _changeColor);
    field("_enoughLabelColor", _enoughLabelColor);
    field("_notEnoughLabelColor", _notEnoughLabelColor);
    field("_changeMaterial", _changeMaterial);
    field("_enoughIconMaterial", _enoughIconMaterial);
    field("_notEnoughIconMaterial", _notEnoughIconMaterial);
}

void ResourceWidget::RefreshInternal() {
    RefreshResourceIcon();
    RefreshCostLabel();
}

void ResourceWidget::RefreshResourceIcon() {
    if (!_resourceImage) return;
    _resourceImage->SetSprite(_model->Icon());
    if (_changeMaterial)
        _resourceImage->SetMaterial(_model->HasEnough() ? _enoughIconMaterial : _notEnoughIconMaterial);
}

void ResourceWidget::RefreshCostLabel() {
    if (!_resourceAmountLabel) return;
    _resourceAmountLabel->SetText(Require(_numberFormatService).ToResourceValue(_model->Amount(), _model->Id()));
    if (_changeColor) _resourceAmountLabel->SetColor(_model->HasEnough() ? _enoughLabelColor : _notEnoughLabelColor);
}

void BaseBuyButton::SetData(std::shared_ptr<IBuyButtonModel> model) {
    _model = std::move(model);
    OnResourcesSet();
}

// An empty price adds up to 0 and is free, as is one whose lines all cost 0.
bool BaseBuyButton::IsFree() const {
    double total = 0;
    for (const auto& line : Require(_model).ResourcesCost()) total += line->Amount();
    return total <= 0;
}

// Each line is asked on its own, so two lines for the same resource are not added up here. With no
// lines the answer is true.
bool BaseBuyButton::CheckEnoughResources() const {
    return std::ranges::all_of(Require(_model).ResourcesCost(), &IResourceModel::HasEnough);
}

void BaseBuyButton::ShowClickFxFeedback() {
    if (CheckEnoughResources()) BaseButton::ShowClickFxFeedback();
}

// A click that cannot be paid gets the default sound even when a custom one is set. The check runs
// before `onClick`, so spending in a handler does not change the sound of that click.
void BaseBuyButton::PlaySound() {
    if (CheckEnoughResources()) return BaseButton::PlaySound();
    Require(_soundService).PlayDefaultClick();
}

void BaseBuyButton::OnClickInvoke() {
    if (CheckEnoughResources()) return onClick();
    // Run from a copy, so an action that calls `SetNoResourcesAction` does not replace itself
    // while running. An unset action is skipped.
    if (const Action action = _notEnoughResourcesAction) action();
}

void BuyButton::Fields(FieldList& field) {
    BaseBuyButton::Fields(field);
    field("_resourceWidgets", _resourceWidgets);
    field("_infoLabel", _infoLabel);
    field("_changeBackground", _changeBackground);
    field("_enoughBackgroundSprite", _enough.backgroundSprite);
    field("_notEnoughBackgroundSprite", _notEnough.backgroundSprite);
    field("_enoughBackgroundColor", _enough.backgroundColor);
    field("_notEnoughBackgroundColor", _notEnough.backgroundColor);
    field("_enoughBackgroundMaterial", _enough.backgroundMaterial);
    field("_notEnoughBackgroundMaterial", _notEnough.backgroundMaterial);
    field("_changeInfo", _changeInfo);
    field("_enoughInfoLabelColor", _enough.infoLabelColor);
    field("_notEnoughInfoLabelColor", _notEnough.infoLabelColor);
}

void BuyButton::Refresh() {
    RefreshBackground();
    RefreshInfoLabel();
    RefreshResources();
}

void BuyButton::RefreshBackground() {
    if (!_changeBackground) return;
    const Look& look = CurrentLook();
    _background->SetSprite(look.backgroundSprite);
    _background->SetMaterial(look.backgroundMaterial);
    // Goes through `SetColorBackground` so that `_originalColor` follows; otherwise a tinted
    // release would bring back the earlier colour.
    SetColorBackground(look.backgroundColor);
}

void BuyButton::RefreshInfoLabel() {
    if (_changeInfo && _infoLabel) _infoLabel->SetColor(CurrentLook().infoLabelColor);
}

// Widgets and price lines are matched by position. With three widgets and two lines, the third
// widget is hidden; with two widgets and three lines, the third line is not shown but still counts
// towards whether the price can be paid.
void BuyButton::RefreshResources() {
    const auto lines = Require(_model).ResourcesCost();
    for (std::size_t i = 0; i < _resourceWidgets.size(); ++i) {
        ResourceWidget& widget = *_resourceWidgets[i];
        widget.GetObject().SetActive(i < lines.size());
        if (i >= lines.size()) continue;
        widget.SetData(lines[i]);
        widget.Refresh();
    }
}

void BuyButtonRepeatable::Fields(FieldList& field) {
    BuyButton::Fields(field);
    field("_secondClickDelay", _secondClickDelay);
    field("_startClicksDelay", _startClicksDelay);
    field("_finalClicksDelay", _finalClicksDelay);
    field("_clicksForFinalDelay", _clicksForFinalDelay);
    field("_clickFxMinDelay", _clickFxMinDelay);
    field("_clickSoundMinDelay", _clickSoundMinDelay);
}

void BuyButtonRepeatable::StartClick() {
    _clicksCount = 0;
    _timeLastClickFx = _timeLastClickSound = 0;
    // Set before the base call, which starts a press animation that lasts `_clickDelay`.
    _clickDelay = _startClicksDelay;
    BuyButton::StartClick();
}

// Replaces the base version without calling it, so a release raises neither `onClick` nor
// `onClickReleasedImmediately`.
void BuyButtonRepeatable::ReleaseClick(bool isValidClick) {
    _isPressedDown = false;
    ShowClickReleasedAnimation(isValidClick);
}

// Clicks at most once per call. With the defaults, the first click comes at once if the last one
// is at least 0.2 old, the second 0.5 later and the third 0.2 after that. From then on the delay
// shrinks: 0.182 after click 3, and 0.05 from click 25.
void BuyButtonRepeatable::Update() {
    if (!_isPressedDown) return;
    if (!Interactable()) return ReleaseClick(false);
    if (!IsPointerInside() || _isDragging) return;
    const bool second = _clicksCount == 1;
    if (GetClock().Time() < TimeLastClick() + (second ? _secondClickDelay : _clickDelay)) return;

    ++_clicksCount;
    const float pace = std::min(static_cast<float>(_clicksCount) / static_cast<float>(_clicksForFinalDelay), 1.0f);
    if (!second) _clickDelay = Lerp(_startClicksDelay, _finalClicksDelay, pace);
    OnClickDetected();
    // Asked again because a handler may have ended the press, for example by disabling the button.
    if (_isPressedDown) ShowClickDownAnimation();
    if (second) _clickDelay = _startClicksDelay;
}

// With clicks every 0.05 and a minimum gap of 0.07, every other click shows the effect. The time
// is stamped only when the effect is shown, so skipped clicks do not push the next one back.
void BuyButtonRepeatable::ShowClickFxFeedback() {
    if (GetClock().Time() - _timeLastClickFx < _clickFxMinDelay || !CheckEnoughResources()) return;
    BuyButton::ShowClickFxFeedback();
    _timeLastClickFx = GetClock().Time();
}

void BuyButtonRepeatable::PlaySound() {
    if (GetClock().Time() - _timeLastClickSound < _clickSoundMinDelay) return;
    BuyButton::PlaySound();
    _timeLastClickSound = GetClock().Time();
}

}  // namespace Norvane::UI
