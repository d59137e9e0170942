/*
 * Declares the price models, the widget for one price line, and buttons that click only when the
 * price can be paid. `CheckEnoughResources` is the one answer that click, effect, sound and look
 * all rely on, so overriding it changes them together. A model has to be set before the button is
 * pressed or refreshed.
 */
#pragma once

#include "ui_framework/buttons/buttons.h"

namespace Norvane::UI {

/// One line of a price.
class IResourceModel {
public:
    virtual ~IResourceModel() = default;
    virtual std::string Id() const = 0;
    virtual std::shared_ptr<Sprite> Icon() const = 0;
    virtual double Amount() const = 0;
    /// Whether the player can pay it now.
    virtual bool HasEnough() const = 0;
};

class IBuyButtonModel {
public:
    virtual ~IBuyButtonModel() = default;
    // Asked anew for each check, several times within one click, so it should be cheap and free of
    // side effects. An empty list means free.
    virtual std::vector<std::shared_ptr<IResourceModel>> ResourcesCost() const = 0;
};

// Image and label are both optional; a missing one is skipped when the line is refreshed.
class ResourceWidget : public BaseWidget<IResourceModel> {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_numberFormatService); }

protected:
    void RefreshInternal() override;
    virtual void RefreshResourceIcon();
    virtual void RefreshCostLabel();

    INumberFormatService* _numberFormatService{};
    Ref<Image> _resourceImage;
    Ref<Label> _resourceAmountLabel;

private:
    bool _changeColor = false, _changeMaterial = false;
    Color _enoughLabelColor, _notEnoughLabelColor;
    std::string _enoughIconMaterial, _notEnoughIconMaterial;
};

/// A click that cannot be paid runs the no-resources action in place of `onClick`.
class BaseBuyButton : public BaseButton {
public:
    void SetData(std::shared_ptr<IBuyButtonModel> model);
    // An empty action is allowed: a click that cannot be paid then only plays its sound and
    // animation.
    void SetNoResourcesAction(Action action) { _notEnoughResourcesAction = std::move(action); }
    bool HasEnoughResources() const { return CheckEnoughResources(); }
    bool IsFree() const;

protected:
    void ShowClickFxFeedback() override;
    void PlaySound() override;
    void OnClickInvoke() override;
    virtual void OnResourcesSet() {}
    virtual bool CheckEnoughResources() const;

    std::shared_ptr<IBuyButtonModel> _model;

private:
    Action _notEnoughResourcesAction;
};

/// Shows its price, and whether it can be paid.
class BuyButton : public BaseBuyButton {
public:
    void Fields(FieldList& field) override;
    // `SetData` leads here through `OnResourcesSet`. The look is not updated by a click, so call
    // this again after the player's resources change.
    void Refresh();

protected:
    void OnResourcesSet() override { Refresh(); }
    virtual void RefreshBackground();
    virtual void RefreshInfoLabel();
    virtual void RefreshResources();

    std::vector<Ref<ResourceWidget>> _resourceWidgets;
    Ref<Label> _infoLabel;

private:
    struct Look {
        std::shared_ptr<Sprite> backgroundSprite;
        // Transparent by default: with `_changeBackground` or `_changeInfo` on and no colour set,
        // the background or label becomes invisible.
        Color backgroundColor{0, 0, 0, 0}, infoLabelColor{0, 0, 0, 0};
        std::string backgroundMaterial;
    };
    const Look& CurrentLook() const { return CheckEnoughResources() ? _enough : _notEnough; }

    bool _changeBackground = false, _changeInfo = false;
    Look _enough, _notEnough;
};

/// Buys again and again, ever faster, for as long as it is held. Letting go never clicks.
class BuyButtonRepeatable : public BuyButton {
public:
    void Fields(FieldList& field) override;
    int ClicksCount() const { return _clicksCount; }
    // Moves the button along its speed-up: after 24, the next click already reaches the final
    // delay at the default settings, while 1 makes the next click wait `_secondClickDelay`. A new
    // press starts from 0 again.
    void SetClicksCount(int count) { _clicksCount = count; }

protected:
    void StartClick() override;
    void ReleaseClick(bool isValidClick) override;
    void ShowClickFxFeedback() override;
    void PlaySound() override;
    // Lasts as long as the current delay, so the pulses shorten as the clicks speed up.
    Tween ShowClickDownAnimationInternal() override { return PressAnimation(_clickDelay, Ease::ThereAndBack); }

private:
    void Update() override;

    // The longer wait before the second click gives a short tap time to end after a single
    // purchase.
    float _secondClickDelay = 0.5f, _startClicksDelay = 0.2f, _finalClicksDelay = 0.05f;
    int _clicksForFinalDelay = 25;
    float _clickFxMinDelay = 0.07f, _clickSoundMinDelay = 0.07f;
    int _clicksCount = 0;
    // The wait before the next click, except before the second one, which uses
    // `_secondClickDelay`.
    float _clickDelay = 0;
    double _timeLastClickFx = 0, _timeLastClickSound = 0;
};

}  // namespace Norvane::UI
