// What the main menu is made of: timed-bonus bars, the order card, the carried products and the offer buttons.
#pragma once

#include "game/ui/game/display_components.h"
#include "game/ui/game/world_widgets.h"

namespace Norvane::Core {
// A declaration is enough because this header only holds a pointer to it; the source file includes
// the full type.
class INativeInAppSystem;
}

namespace Norvane::Kestro {

// What one bar needs to know. Timed bonuses and golden tools each have their own implementation,
// and the widget treats them alike.
class ITemporalBonusWidgetModel {
public:
    virtual ~ITemporalBonusWidgetModel() = default;
    /// A bonus id or a tool type.
    virtual std::string Id() const = 0;
    // May be null, as for a bonus that has no settings row.
    virtual std::shared_ptr<Sprite> BonusIcon() const = 0;
    /// Seconds left of the total.
    virtual std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const = 0;
};

// Takes the icon and the progress model once, when its data is set. After that only the progress
// bar is refreshed, so a changed icon needs a new SetData.
class TemporalBonusWidget : public UI::BaseWidget<ITemporalBonusWidgetModel> {
public:
    void Fields(FieldList& field) override;

protected:
    void SetDataInternal(const std::shared_ptr<ITemporalBonusWidgetModel>& model) override;
    void RefreshInternal() override { _progressBar->Refresh(); }
    // The time left falls without any event to announce it, so the bar is read again at each tick.
    void TickInternal(float) override { Refresh(); }

private:
    Ref<Image> _bonusImage;
    Ref<UI::ProgressBarWidget> _progressBar;
};

/// Active only while it holds a bar.
class TemporalBonusWidgetPool : public UI::WidgetPool<TemporalBonusWidget, ITemporalBonusWidgetModel> {
public:
    // Null when no bar has the id. The pool keeps the bar, so the pointer should not be held
    // beyond its despawn.
    TemporalBonusWidget* Find(std::string_view id) const;

protected:
    void InitializeInternal() override;
    // This hook and the next rely on Widgets() already reflecting the change: the first spawn must
    // find the list filled to switch the pool on, and the last despawn must find it empty to
    // switch it off.
    void SpawnWidgetInternal(TemporalBonusWidget&) override { RefreshVisibility(); }
    void DespawnWidgetInternal() override { RefreshVisibility(); }

private:
    void RefreshVisibility() { GetObject().SetActive(!Widgets().empty()); }
};

// The card reads the products and the reward when its data is set, but the time left at each tick
// as well, so TimeLeft should stay cheap.
class IOrderWidgetModel {
public:
    virtual ~IOrderWidgetModel() = default;
    virtual ProductProgressModels Products() const = 0;
    virtual float TimeLeft() const = 0;
    // Null when there is no order or no reward; RewardAmount is then 0.
    virtual std::shared_ptr<Sprite> RewardIcon() const = 0;
    virtual int RewardAmount() const = 0;
};

class IOrderWidgetEventsListener {
public:
    virtual ~IOrderWidgetEventsListener() = default;
    virtual void OnOrderButtonClicked() = 0;
};

/// When the main menu returns, the card is back in its resting look without replaying its entry.
class OrderVisibilityAnimation : public SafeCinematicUIAnimation {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    // Enter plays the first state and remembers the second as the one to come back to.
    Tween Show() override { return Enter(_showState, _idleState); }
    // A started order has its own pair of states, so it also rests in a different look from one
    // that has just been created.
    Tween ShowAsStarted() { return Enter(_showArrivedState, _idleArrivedState); }
    // Like HideInstantly, it has to record the hidden state, or the next enable would bring the
    // card back.
    Tween Hide() override;
    void HideInstantly() override;

private:
    Tween Enter(std::string entryState, std::string restingState);

    std::string _showArrivedState = "ShowArrived", _idleArrivedState = "IdleArrived";
    // The look to restore on enable. Empty until the first show or hide.
    std::string _currentState;
};

// Setting the data fills the card but does not show it. The owner does that through
// VisibilityAnimation(), so the contents can be in place before the entry plays.
class OrderWidget : public UI::BaseWidget<IOrderWidgetModel, IOrderWidgetEventsListener> {
public:
    void Fields(FieldList& field) override;
    OrderVisibilityAnimation& VisibilityAnimation() const { return *_visibilityAnimation; }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    void SetDataInternal(const std::shared_ptr<IOrderWidgetModel>& model) override;
    // Refreshes the rows that exist. A different set of products or another reward appears only
    // after a new SetData.
    void RefreshInternal() override { _productsPool->RefreshWidgets(); }
    void TickInternal(float) override { RefreshTimeLeft(); }

private:
    void RefreshTimeLeft();

    Ref<UI::BaseButton> _button;
    Ref<ProductProgressWidgetPool> _productsPool;
    Ref<Label> _timeLeftLabel, _rewardAmountLabel;
    Ref<Image> _rewardImage;
    Ref<OrderVisibilityAnimation> _visibilityAnimation;
};

/// The products that the player carries. A while after a drag it scrolls back to the top.
class PlayerDepositWidget : public ProductWidgetPool, public IBeginDragHandler, public IEndDragHandler {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    /// Products that are shown already keep their places.
    void Refresh();
    // Stops a waiting or running return, so that the list is not pulled away while the player
    // drags it.
    void OnBeginDrag(PointerEventData&) override { _resetSequence.Kill(); }
    void OnEndDrag(PointerEventData& event) override;

private:
    IDepositsService* _depositsService{};
    Ref<ScrollView> _scrollView;
    // Counted from the end of the latest drag, as each drag starts the wait afresh.
    float _resetPositionDelay = 3;
    Tween _resetSequence;
};

class IMainMenuOfferWidgetModel {
public:
    virtual ~IMainMenuOfferWidgetModel() = default;
    virtual std::string OfferId() const = 0;
    /// In seconds.
    virtual int RemainingTime() const = 0;
};

struct TestMainMenuOfferWidgetModel : IMainMenuOfferWidgetModel {
    std::string OfferId() const override { return offerId; }
    int RemainingTime() const override { return remainingTime; }

    std::string offerId;
    int remainingTime = 0;
};

class IMainMenuOfferWidgetEventsListener {
public:
    virtual ~IMainMenuOfferWidgetEventsListener() = default;
    virtual void OnOfferButtonClicked(const std::string& offerId) = 0;
};

/// Hides itself, when refreshed, once its store product has been bought.
class MainMenuOfferWidget : public UI::BaseWidget<IMainMenuOfferWidgetModel, IMainMenuOfferWidgetEventsListener> {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    const std::string& OfferId() const { return _offerId; }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override { _button->Dispose(); }
    void SubscribeToEventsInternal() override;
    void RefreshInternal() override;

private:
    Core::INativeInAppSystem* _nativeInAppSystem{};
    // The offer id goes to the listener on a click, while the SKU is what the store is asked
    // about. Both are bound as fields and do not come from the model.
    std::string _offerId, _sku;
    Ref<UI::BaseButton> _button;
};

class MainMenuTimerOfferWidget : public MainMenuOfferWidget {
public:
    // Must include the base's fields, or the ids and the button would stay unbound.
    void Fields(FieldList& field) override;

protected:
    void TickInternal(float deltaTime) override;

private:
    Ref<Label> _timerLabel;
};

}  // namespace Norvane::Kestro
