// One line of the upgrades menu: a bonus or a tool, with the price of its next level.
#pragma once

#include "game/ui/game/buy_button_by_id.h"
#include "game/ui/game/card_menus.h"
#include "game/ui/game/display_services.h"
#include "ui_framework/widgets/state_widgets.h"

namespace Norvane::Core {
class IStatisticsSystem;
}
namespace Norvane::Zandor {
class IBonusController;
}

namespace Norvane::Kestro {

class IFarmingToolController;
class ITargetable;

// Selects the face of a card. The bonus and tool models both choose between UNLOCKED and MAX by
// comparing the level with its maximum; neither of them reports LOCKED.
NAMED_ENUM(eUpgradeState, LOCKED = 0, UNLOCKED = 1, MAX = 2);

// What a card may ask about its item. The faces work through this interface alone, so bonuses and
// tools share the same widgets.
class IUpgradeWidgetModel {
public:
    using eState = eUpgradeState;

    virtual ~IUpgradeWidgetModel() = default;
    virtual eState State() const = 0;
    // Has to be stable for an item: it forms the key of the seen mark, the buy button's name and
    // the guidance target, and it is what clicks report.
    virtual std::string Id() const = 0;
    virtual int Level() const = 0;
    /// Asking marks it as seen; this model goes on calling it new until it is bought or levelled up.
    virtual bool IsNew() = 0;
    virtual std::string Title() const = 0;
    virtual std::shared_ptr<Sprite> UpgradeIcon() const = 0;
    virtual std::string Description() const = 0;
    // The unlocked face reads this at each refresh, and again when the player lacks resources, so
    // the price follows the level.
    virtual std::shared_ptr<UI::IBuyButtonModel> Cost() const = 0;
    virtual bool IsGolden() const = 0;
    // Tells whether the golden slot appears at all, while IsGolden tells whether it is already
    // filled. A tool may show the slot without being golden.
    virtual bool ShowGoldenSpot() const = 0;
    // Sent along with the id on a buy click, so that the listener can tell which kind of item the
    // id belongs to.
    virtual std::string UpgradeType() const = 0;
};

/// Asks its kind for state, texts, icon and cost at every read.
class UpgradeWidgetModel : public IUpgradeWidgetModel, public Injectable {
public:
    // Has to run before IsNew or GetCost, as both use pointers that are null until then.
    void InjectDependencies(Injector& inject) override;
    // Final, like the other public reads that forward: a new kind of item implements the protected
    // Get methods and leaves these alone.
    eState State() const final { return GetState(); }
    bool IsNew() override;
    std::string Title() const final { return GetTitle(); }
    std::shared_ptr<Sprite> UpgradeIcon() const final { return GetUpgradeIcon(); }
    std::string Description() const final { return GetDescription(); }
    std::shared_ptr<UI::IBuyButtonModel> Cost() const final { return GetCost(); }

protected:
    virtual eState GetState() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual std::shared_ptr<Sprite> GetUpgradeIcon() const = 0;
    virtual std::shared_ptr<UI::IBuyButtonModel> GetCost() const = 0;

    // Not owned. The kinds pass it to BuyButtonModel::Of when they build a price.
    Container* _container{};

private:
    Core::IStatisticsSystem* _statistics{};
    // Becomes true when this model's own first ask finds no seen mark. From then on IsNew compares
    // levels and leaves the statistics alone.
    bool _wasNew = false;
    /// The level at which this model found itself new.
    int _newAtLevel = 0;
};

// Adapts a bonus: state, level and price come from the controller's model, texts from the bonuses
// sheet and the icon from the bonuses settings.
class UpgradeWidgetBonusModel : public UpgradeWidgetModel {
public:
    // Shares ownership of the controller, so the bonus stays alive as long as its card's model.
    explicit UpgradeWidgetBonusModel(std::shared_ptr<Zandor::IBonusController> bonus) : _bonus(std::move(bonus)) {}

    std::string Id() const override;
    int Level() const override;
    // Bonuses have no golden form, so their cards also keep the slot hidden.
    bool IsGolden() const override { return false; }
    bool ShowGoldenSpot() const override { return false; }
    std::string UpgradeType() const override { return MenuConstants::UPGRADES_TYPE_BONUS; }

protected:
    eState GetState() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::shared_ptr<Sprite> GetUpgradeIcon() const override;
    std::shared_ptr<UI::IBuyButtonModel> GetCost() const override;

private:
    std::shared_ptr<Zandor::IBonusController> _bonus;
};

// Adapts a farming tool. Its name and icon come from the tools service, so this kind needs that
// service injected besides what the base takes.
class UpgradeWidgetFarmingToolModel : public UpgradeWidgetModel {
public:
    explicit UpgradeWidgetFarmingToolModel(std::shared_ptr<IFarmingToolController> tool) : _tool(std::move(tool)) {}
    void InjectDependencies(Injector& inject) override;

    std::string Id() const override;
    int Level() const override;
    bool IsGolden() const override;
    bool ShowGoldenSpot() const override;
    std::string UpgradeType() const override { return MenuConstants::UPGRADES_TYPE_FARMING_TOOLS; }

protected:
    eState GetState() const override;
    std::string GetTitle() const override { return _toolsService->GetToolName(Id()); }
    /// Of the first stat that the next level changes.
    std::string GetDescription() const override;
    std::shared_ptr<Sprite> GetUpgradeIcon() const override { return _toolsService->GetToolIcon(Id()); }
    std::shared_ptr<UI::IBuyButtonModel> GetCost() const override;

private:
    std::shared_ptr<IFarmingToolController> _tool;
    IFarmingToolsService* _toolsService{};
};

// Receives the clicks of the cards. It gets ids and not models, so it has to look the item up
// itself.
class IUpgradeWidgetEventsListener {
public:
    virtual ~IUpgradeWidgetEventsListener() = default;
    virtual void OnBuyButtonClicked(const std::string& id, const std::string& upgradeType) = 0;
    // The id is that of the clicked card, whether tool or bonus. The cost is a reference into a
    // freshly built price, so it should not be kept after the call.
    virtual void OnBuyWithoutResourcesButtonClicked(const std::string& bonusId, const UI::IResourceModel& cost) = 0;
    // Raised by faces that carry a golden button; the id alone is enough, as golden slots appear
    // on tools and not on bonuses.
    virtual void OnGoldUpgradeButtonClicked(const std::string& id) = 0;
};

/// The icon, the title and, for a face that has a holder for it, the golden slot.
class UpgradeBaseState : public UI::StateWidget<eUpgradeState, IUpgradeWidgetModel, IUpgradeWidgetEventsListener> {
public:
    void Fields(FieldList& field) override;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    void RefreshInternal() override;

private:
    Ref<Image> _upgradeImage;
    Ref<Label> _titleLabel;
    // These go together: a face without the holder leaves the other two untouched, but one with
    // the holder must have both, as they are used without a test.
    Ref<SceneObject> _goldenBackground, _goldenButtonHolder, _goldenAcquiredMark;
    // Optional on its own, even where there is a holder, so each use tests it first.
    Ref<UI::BaseButton> _goldenUpgradeButton;
};

/// A face that also tells the level, and what the next one brings.
class UpgradeDescribedState : public UpgradeBaseState {
public:
    void Fields(FieldList& field) override;

protected:
    void RefreshInternal() override;

private:
    Ref<Label> _descriptionLabel, _levelLabel;
};

// Adds nothing to the described face, so a locked card shows its level and description but has no
// buy button.
class UpgradeLockedState : public UpgradeDescribedState {
public:
    eUpgradeState State() const override { return eUpgradeState::LOCKED; }
};

/// Its buy button is named "Buy_<id>", and is the target of that id for the guidance.
class UpgradeUnlockedState : public UpgradeDescribedState {
public:
    void Fields(FieldList& field) override;
    eUpgradeState State() const override { return eUpgradeState::UNLOCKED; }

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SubscribeToEventsInternal() override;
    void RefreshInternal() override;

private:
    // After a refresh exactly one of the two is active: the "new" tab in place of the level tab.
    Ref<SceneObject> _levelTab, _newTab;
    Ref<BuyButtonById> _buyButton;
    Ref<ITargetable> _targetable;
};

// Built on the base face and not on the described one, so it shows no level, description or price.
// A maxed tool is therefore not asked here for the stats of a level beyond its last.
class UpgradeMaxState : public UpgradeBaseState {
public:
    eUpgradeState State() const override { return eUpgradeState::MAX; }
};

class UpgradeWidgetStateAnimationData : public UI::StateAnimationData<eUpgradeState> {};

// Shows the face that matches the model's state. Since the state is computed at each read, an
// upgrade to the last level moves the card from the unlocked face to the max one when the state is
// next read.
class UpgradeWidget : public UI::WidgetWithStatesAnimated<eUpgradeState, UpgradeBaseState, IUpgradeWidgetModel,
                                                          IUpgradeWidgetEventsListener> {
public:
    // Has to match the name of a trigger in the card's animator.
    static constexpr std::string_view TRIGGER_SHOW = "Show";

    void Fields(FieldList& field) override;
    void PlayShowAnimation() { _appearAnimator->SetTrigger(TRIGGER_SHOW); }

protected:
    // Uses the model without a null test, so the card needs its data before its state is asked
    // for.
    eUpgradeState GetCurrentState() override { return _model->State(); }

private:
    Ref<Animator> _appearAnimator;
};

class UpgradeWidgetPool : public CardPool<UpgradeWidget, IUpgradeWidgetModel, IUpgradeWidgetEventsListener> {
public:
    UpgradeWidgetPool() : CardPool(4) {}
};

}  // namespace Norvane::Kestro
