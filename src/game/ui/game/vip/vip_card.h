// What a VIP offers, in one of five layouts, with the video button that claims it.
#pragma once

#include "game/ui/game/product_widgets.h"
#include "game/ui/game/video_button.h"
#include "ui_framework/buttons/buy_buttons.h"
#include "ui_framework/utils/rect_utils.h"

namespace Norvane::Kestro {

class IKestroBaseVipController;

// The values are written out, so reordering the names does not change them.
NAMED_ENUM(eVipCardState, MONEY = 0, GOLDENTOOL = 1, EXOSKELETON = 2, PRODUCTS = 3, LEVEL_UP_BONUS = 4);

// State tells which of the other methods matter: RewardProfits for MONEY, for example, or
// ProductModel and ProductAmount for PRODUCTS. The layouts call only those they show.
class IVipCardWidgetModel {
public:
    using eState = eVipCardState;
    virtual ~IVipCardWidgetModel() = default;
    virtual eState State() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual std::shared_ptr<Sprite> Icon() const = 0;
    virtual std::string Info() const = 0;
    virtual int TemporaryTime() const = 0;
    virtual std::shared_ptr<UI::IResourceModel> RewardProfits() const = 0;
    virtual std::shared_ptr<IProductWidgetModel> ProductModel() const = 0;
    virtual int ProductAmount() const = 0;
};

// Caches nothing: the getters read the VIP again each time, so a refresh shows its present values.
class VipCardWidgetModel : public IVipCardWidgetModel, public Injectable {
public:
    // The VIP must not be null, because the getters use it unchecked.
    explicit VipCardWidgetModel(std::shared_ptr<IKestroBaseVipController> vip) : _vip(std::move(vip)) {}
    void InjectDependencies(Injector& inject) override { inject(_container, _toolsService); }

    /// A reward that no layout is meant for is logged, and shown as money.
    eState State() const override;
    // These two are empty for the layouts that do not show them.
    std::string Title() const override;
    std::string Info() const override;
    // Gives a text key lookup for any state, though only the level up layout shows it.
    std::string Description() const override;
    // Does not test the state, so call it only when the reward is a golden tool, as that layout
    // does.
    std::shared_ptr<Sprite> Icon() const override { return _toolsService->GetGoldenToolIcon(Reward()); }
    /// In seconds.
    int TemporaryTime() const override { return ProductAmount(); }
    int ProductAmount() const override;
    /// Null unless it is money.
    std::shared_ptr<UI::IResourceModel> RewardProfits() const override;
    std::shared_ptr<IProductWidgetModel> ProductModel() const override;

private:
    // What this id names depends on the type of the VIP: a tool, a product, a bonus or a resource.
    std::string Reward() const;

    std::shared_ptr<IKestroBaseVipController> _vip;
    Container* _container{};
    IFarmingToolsService* _toolsService{};
};

class IVipCardWidgetEventsListener {
public:
    virtual ~IVipCardWidgetEventsListener() = default;
    // Comes after a video was watched to the end of its flow, not on the click; a cancelled video
    // never gets here.
    virtual void OnVipVideoWatched() = 0;
};

/// Its video button follows the availability of videos frame by frame.
class VipCardBaseState : public UI::StateWidget<eVipCardState, IVipCardWidgetModel, IVipCardWidgetEventsListener> {
public:
    void Fields(FieldList& field) override;
    // Brings the button up to date on entry, without waiting for the first tick.
    void OnStateEnter() override { _videoButton->Refresh(); }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override { _videoButton->Dispose(); }
    void SubscribeToEventsInternal() override;
    // Undoes the button's own subscription; the connection to onVideoWatched is held apart from
    // it, in _subscriptions.
    void UnSubscribeToEventsInternal() override { _videoButton->UnSubscribeToEvents(); }
    void TickInternal(float deltaTime) override;

private:
    Ref<UI::ParallaxEffect> _outlinePattern;
    Ref<VideoButtonWidget> _videoButton;
};

// Also the layout that rewards without one of their own fall back to.
class VipCardMoneyState : public VipCardBaseState {
public:
    void Fields(FieldList& field) override;
    eVipCardState State() const override { return eVipCardState::MONEY; }

protected:
    void RefreshInternal() override;

private:
    Ref<UI::ResourceWidget> _rewardProfitsWidget;
};

/// A reward that lasts for a time.
class VipCardTimedState : public VipCardBaseState {
public:
    void Fields(FieldList& field) override;

protected:
    void RefreshInternal() override;

private:
    Ref<Label> _timeLabel;
};

class VipCardGoldenToolState : public VipCardTimedState {
public:
    void Fields(FieldList& field) override;
    eVipCardState State() const override { return eVipCardState::GOLDENTOOL; }

protected:
    void RefreshInternal() override;

private:
    Ref<Image> _toolImage;
    Ref<Label> _titleLabel, _infoLabel;
};

// Shows only the remaining parts of the timed base, the time label and the video button, and so
// needs no fields or refresh of its own.
class VipCardExoskeletonState : public VipCardTimedState {
public:
    eVipCardState State() const override { return eVipCardState::EXOSKELETON; }
};

// Reads the same reward amount as the timed layouts, but prints it as a quantity.
class VipCardProductsState : public VipCardBaseState {
public:
    void Fields(FieldList& field) override;
    eVipCardState State() const override { return eVipCardState::PRODUCTS; }

protected:
    void RefreshInternal() override;

private:
    Ref<ProductWidget> _productWidget;
    Ref<Label> _productAmountLabel;
};

// Both texts depend on the VIP's id, so each VIP of this type needs its own pair of localised
// entries.
class VipCardLevelUpBonusState : public VipCardBaseState {
public:
    void Fields(FieldList& field) override;
    eVipCardState State() const override { return eVipCardState::LEVEL_UP_BONUS; }

protected:
    void RefreshInternal() override;

private:
    Ref<Label> _title, _description;
};

class VipCardWidget
    : public UI::WidgetWithStates<eVipCardState, VipCardBaseState, IVipCardWidgetModel, IVipCardWidgetEventsListener> {
protected:
    // The model names the wanted layout, and each layout names its own value through State. A new
    // value therefore needs both a layout class and a branch in VipCardWidgetModel::State.
    eVipCardState GetCurrentState() override { return _model->State(); }
};

}  // namespace Norvane::Kestro
