/*
 * Fades the header in and out, writes the level and world name itself, and leaves money, gems and
 * level progress to nested widgets. Show and Hide build on one kept sequence: BeginFade ends the
 * previous fade and sets the starting alpha, FadeTo moves it, and SetVisible keeps the flag and
 * the object's active state in step. The sorting order read at initialisation is put back on
 * disposal.
 */
#include "game/ui/game/header.h"

#include "game/contracts/number_utils.h"

namespace Norvane::Kestro {
namespace {

constexpr float kFadeSeconds = 0.2f;

}  // namespace

void KestroHeaderWidget::Fields(FieldList& field) {
    field("_canvas", _canvas);
    field("_canvasGroup", _canvasGroup);
    field("_innerHeader", _innerHeader);
    field("_levelLabel", _levelLabel);
    field("_worldNameLabel", _worldNameLabel);
    field("_levelProgressBar", _levelProgressBar);
    field("_barPattern", _barPattern);
    field("_xpTarget", _xpTarget);
    field("_moneyTarget", _moneyTarget);
    field("_gemsTarget", _gemsTarget);
}

// Alpha is already 0 when the callback activates the object, so it does not flash up opaque. When
// visible already, an empty sequence comes back, which a caller can still chain.
Tween KestroHeaderWidget::Show() {
    if (_isVisible) return Tween::Sequence();
    return BeginFade(0).AppendCallback(Guarded(this, [this] { SetVisible(true); })).Append(FadeTo(1));
}

// The object stays active until the fade has ended, as deactivating it first would make it vanish
// at once. IsVisible therefore stays true during the fade.
Tween KestroHeaderWidget::Hide() {
    if (!_isVisible) return Tween::Sequence();
    return BeginFade(1).Append(FadeTo(0)).AppendCallback(Guarded(this, [this] { SetVisible(false); }));
}

void KestroHeaderWidget::HideInstantly() {
    // A fade still running is dropped first, so that its pending callback cannot activate the
    // header again afterwards.
    _sequence.Kill();
    SetVisible(false);
}

Tween KestroHeaderWidget::BeginFade(float fromAlpha) {
    // The earlier fade is brought to its end before the alpha is set, so that two fades never pull
    // at the same group.
    _sequence.Complete();
    _canvasGroup->SetAlpha(fromAlpha);
    return _sequence = Tween::Sequence();
}

Tween KestroHeaderWidget::FadeTo(float alpha) {
    return Tween::Property(_canvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, kFadeSeconds);
}

void KestroHeaderWidget::SetVisible(bool visible) {
    _isVisible = visible;
    GetObject().SetActive(visible);
}

void KestroHeaderWidget::RefreshCurrency(std::string_view currencyType) {
    if (_model) _innerHeader->RefreshCurrency(currencyType);
}

void KestroHeaderWidget::RefreshLevel() {
    if (_model) _levelLabel->SetText(_model->IsAtMax() ? "MAX" : NumberUtils::ToReadableValue(_model->Level()));
}

void KestroHeaderWidget::RefreshWorldName() {
    if (_model) _worldNameLabel->SetText(_model->WorldName());
}

void KestroHeaderWidget::InitializeInternal() {
    _innerHeader->Initialize();
    _levelProgressBar->Initialize();
    _barPattern->Initialize();
    _isVisible = GetObject().IsActiveSelf();
    _initialSortingOrder = _canvas->SortingOrder();
}

void KestroHeaderWidget::DisposeInternal() {
    _innerHeader->Dispose();
    _levelProgressBar->Dispose();
    // The next initialisation must not take a raised order for the initial one.
    ReserSortingOrder();
}

void KestroHeaderWidget::SetDataInternal(const std::shared_ptr<IKestroHeaderWidgetModel>& model) {
    _innerHeader->SetData(Require(model).ZandorHeaderModel());
    _levelProgressBar->SetData(model->LevelProgressBarModel());
}

void KestroHeaderWidget::RefreshInternal() {
    _innerHeader->Refresh();
    RefreshLevel();
    RefreshWorldName();
    RefreshLevelProgressBar();
}

}  // namespace Norvane::Kestro
