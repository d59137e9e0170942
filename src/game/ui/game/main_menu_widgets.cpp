/*
 * Binds, fills and updates the pieces of the heads-up screen. Fields ties each widget to its named
 * parts, initialization readies the children, and setting a model fills them; ticks and refreshes
 * then read the changing values again. Clicks travel the other way, from a button's signal to the
 * widget's listener. The order card's animation also remembers where it came to rest, so that
 * enabling it again can restore that look.
 */
#include "game/ui/game/main_menu_widgets.h"

#include "app/purchases/native_store.h"
#include "game/contracts/number_utils.h"
#include "kernel/utils/time_format.h"

namespace Norvane::Kestro {
namespace {

constexpr float kScrollBackSeconds = 0.3f;

}  // namespace

void TemporalBonusWidget::Fields(FieldList& field) {
    field("_bonusImage", _bonusImage);
    field("_progressBar", _progressBar);
}

void TemporalBonusWidget::SetDataInternal(const std::shared_ptr<ITemporalBonusWidgetModel>& model) {
    _bonusImage->SetSprite(Require(model).BonusIcon());
    // The bar needs its model before the Refresh below, which is passed straight on to it.
    _progressBar->SetData(model->ProgressBarModel());
    Refresh();
}

TemporalBonusWidget* TemporalBonusWidgetPool::Find(std::string_view id) const {
    // Matches on the model's id, so bonus ids and tool types go through the same search.
    const auto found = std::ranges::find(Widgets(), id, [](const auto& bar) { return bar->Model()->Id(); });
    return found == Widgets().end() ? nullptr : found->Get();
}

void TemporalBonusWidgetPool::InitializeInternal() {
    WidgetPool::InitializeInternal();
    // Spawning and despawning are the other moments that update visibility, so a pool that starts
    // empty has to be switched off here.
    RefreshVisibility();
}

void OrderVisibilityAnimation::Fields(FieldList& field) {
    SafeCinematicUIAnimation::Fields(field);
    field("_showArrivedState", _showArrivedState);
    field("_idleArrivedState", _idleArrivedState);
}

void OrderVisibilityAnimation::WhenEnabled() {
    // A card that was never shown, or was last hidden, has no resting look to restore and is left
    // to the base class.
    if (_currentState.empty() || _currentState == _hiddenState) return SafeCinematicUIAnimation::WhenEnabled();
    // The resting state serves as entry and as rest. Both parameters are copies, so Enter can
    // overwrite _currentState without disturbing them. For a started order both are "IdleArrived"
    // by default, and the arrival is not played again.
    Enter(_currentState, _currentState);
}

// The base Show works with _showState, so the wanted entry is swapped in for that one call and the
// configured state is swapped back after it. Without the second swap, a plain Show after
// ShowAsStarted would begin with the arrived entry. With the defaults, ShowAsStarted enters
// through "ShowArrived" and records "IdleArrived".
Tween OrderVisibilityAnimation::Enter(std::string entryState, std::string restingState) {
    _currentState = std::move(restingState);
    std::swap(_showState, entryState);
    const Tween show = SafeCinematicUIAnimation::Show();
    std::swap(_showState, entryState);
    return show;
}

Tween OrderVisibilityAnimation::Hide() {
    // Recorded at once and not when the tween ends, so a card that is disabled halfway through
    // hiding does not come back as shown.
    _currentState = _hiddenState;
    return SafeCinematicUIAnimation::Hide();
}

void OrderVisibilityAnimation::HideInstantly() {
    _currentState = _hiddenState;
    SafeCinematicUIAnimation::HideInstantly();
}

void OrderWidget::Fields(FieldList& field) {
    field("_button", _button);
    field("_productsPool", _productsPool);
    field("_timeLeftLabel", _timeLeftLabel);
    field("_rewardImage", _rewardImage);
    field("_rewardAmountLabel", _rewardAmountLabel);
    field("_visibilityAnimation", _visibilityAnimation);
}

void OrderWidget::InitializeInternal() {
    _button->Initialize();
    _productsPool->Initialize();
    _visibilityAnimation->Initialize();
    // Comes after the animation's own Initialize. The card then stays hidden until its owner asks
    // for it.
    _visibilityAnimation->HideInstantly();
}

void OrderWidget::DisposeInternal() {
    _button->Dispose();
    _productsPool->Dispose();
    _visibilityAnimation->Dispose();
}

void OrderWidget::SubscribeToEventsInternal() {
    _subscriptions += _button->onClick.Connect([this] { _listener->OnOrderButtonClicked(); });
}

void OrderWidget::SetDataInternal(const std::shared_ptr<IOrderWidgetModel>& model) {
    // The same card serves one order after another, and without this the new products would be
    // added below the old ones.
    _productsPool->DespawnWidgets();
    _productsPool->SpawnWidgets(Require(model).Products());
    RefreshTimeLeft();
    _rewardImage->SetSprite(model->RewardIcon());
    _rewardAmountLabel->SetText(NumberUtils::ToReadableValue(model->RewardAmount()));
}

void OrderWidget::RefreshTimeLeft() {
    // Ticks can come before the first order is set, when there is no model to read.
    if (_model) _timeLeftLabel->SetText(Core::FloatExtensions::ToShortReadableTime(_model->TimeLeft(), 2));
}

void PlayerDepositWidget::Fields(FieldList& field) {
    ProductWidgetPool::Fields(field);
    field("_scrollView", _scrollView);
    field("_resetPositionDelay", _resetPositionDelay);
}

void PlayerDepositWidget::InjectDependencies(Injector& inject) {
    ProductWidgetPool::InjectDependencies(inject);
    inject(_depositsService);
}

void PlayerDepositWidget::Refresh() {
    // Begins with a copy of all shown rows and strikes off each one whose product is still
    // carried; what remains is removed at the end. With A, B and C shown and B, C and D carried, B
    // and C are updated in place, D is added last and A goes. The copy also lets the last loop
    // despawn rows without walking the pool's own list.
    std::vector<Ref<ProductWidget>> stale = Widgets();
    for (const auto& model : _depositsService->GetPlayerDepositProductsModels()) {
        const auto shown =
            std::ranges::find(stale, model->ProductId(), [](const auto& row) { return row->Model()->ProductId(); });
        if (shown == stale.end()) {
            // Puts the new row after those already shown, whatever place the spawned widget had.
            SpawnWidget(model).GetTransform().SetAsLastSibling();
        } else {
            (*shown)->SetData(model);
            stale.erase(shown);
        }
    }
    for (const auto& row : stale) DespawnWidget(*row);
}

void PlayerDepositWidget::OnEndDrag(PointerEventData&) {
    // Ends an earlier return first, so that two of them never move the list together.
    _resetSequence.Kill();
    // A normalized position of 1 is the top. By default the list rests for 3 seconds and then
    // takes 0.3 to get there.
    _resetSequence = Tween::Property(_scrollView, &ScrollView::VerticalNormalizedPosition,
                                     &ScrollView::SetVerticalNormalizedPosition, 1, kScrollBackSeconds)
                         .Delayed(_resetPositionDelay);
}

void MainMenuOfferWidget::Fields(FieldList& field) {
    field("_offerId", _offerId);
    field("_sku", _sku);
    field("_button", _button);
}

void MainMenuOfferWidget::InjectDependencies(Injector& inject) {
    inject(_nativeInAppSystem);
}

void MainMenuOfferWidget::InitializeInternal() {
    _button->Initialize();
    SetData(std::make_shared<TestMainMenuOfferWidgetModel>());
}

void MainMenuOfferWidget::SubscribeToEventsInternal() {
    _subscriptions += _button->onClick.Connect([this] { _listener->OnOfferButtonClicked(_offerId); });
}

void MainMenuOfferWidget::RefreshInternal() {
    // Sets the state both ways, so a refresh also brings the button back if the store does not
    // report the product as bought.
    GetObject().SetActive(!_nativeInAppSystem->HasPurchased(_sku));
}

void MainMenuTimerOfferWidget::Fields(FieldList& field) {
    MainMenuOfferWidget::Fields(field);
    field("_timerLabel", _timerLabel);
}

void MainMenuTimerOfferWidget::TickInternal(float) {
    if (_model) _timerLabel->SetText(NumberUtils::ToReadableValue(_model->RemainingTime()));
}

}  // namespace Norvane::Kestro
