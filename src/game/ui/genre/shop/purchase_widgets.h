// The contract between the shop and its cards, and the genre's plain cards.
#pragma once

#include "platform/canvas/label.h"
#include "ui_framework/buttons/buttons.h"

namespace Norvane::Zandor {

// Two places decide on this value: the shop service makes an in-game model for whatever isn't
// IN_APP, while the shop controller ignores a click of a type it doesn't know. A third value needs
// a branch in both.
NAMED_ENUM(ePurchaseType, IN_APP = 0, IN_GAME = 1);

class IPurchaseWidgetModel {
public:
    virtual ~IPurchaseWidgetModel() = default;
    // The shop controller buys under this id when the card is clicked.
    virtual std::string Id() const = 0;
    /// May be null.
    virtual std::shared_ptr<Sprite> Icon() const = 0;
    virtual std::string Price() const = 0;
};

// Adds no members: the type alone tells the two kinds apart, for the casts in InAppModel and
// InGameModel.
class IInAppPurchaseWidgetModel : public IPurchaseWidgetModel {};
class IInGamePurchaseWidgetModel : public IPurchaseWidgetModel {};

class IPurchaseWidgetEventsListener {
public:
    virtual ~IPurchaseWidgetEventsListener() = default;
    // The reference is to the model the card holds; copy what must outlive the call.
    virtual void OnBuyButtonClicked(ePurchaseType purchaseType, IPurchaseWidgetModel& widgetModel) = 0;
};

// What the service and the sections need of a card, whatever its model type.
class IPurchaseWidget {
public:
    virtual ~IPurchaseWidget() = default;
    virtual SceneObject& CardObject() const = 0;
    /// Tells which table the card's id belongs to.
    virtual ePurchaseType Type() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void SetData(std::shared_ptr<IPurchaseWidgetModel> model) = 0;
    virtual void Refresh() = 0;
    virtual void SetListener(Ref<IPurchaseWidgetEventsListener> listener) = 0;
    virtual void SubscribeToEvents() = 0;
    virtual void UnSubscribeToEvents() = 0;
};

/// A card with a buy button and a price. It keeps a model only when that is a `MODEL`.
template <class MODEL>
class PurchaseWidgetBase : public UI::BaseWidget<MODEL, IPurchaseWidgetEventsListener>, public IPurchaseWidget {
    using Base = UI::BaseWidget<MODEL, IPurchaseWidgetEventsListener>;

public:
    void Fields(FieldList& field) override {
        field("_purchaseButton", _purchaseButton);
        field("_priceLabel", _priceLabel);
    }

    SceneObject& CardObject() const override { return this->GetObject(); }
    // A function inherited from BaseWidget doesn't implement the pure virtual of the same name in
    // IPurchaseWidget, so each one needs forwarding like this.
    void Initialize() override { Base::Initialize(); }
    void Dispose() override { Base::Dispose(); }
    using Base::SetData;
    // Cards are filled through the interface, where the model's exact type is unknown, so it is
    // cast at run time; a mismatch reaches Base as null.
    void SetData(std::shared_ptr<IPurchaseWidgetModel> model) override {
        Base::SetData(std::dynamic_pointer_cast<MODEL>(model));
    }
    void Refresh() override { Base::Refresh(); }
    void SetListener(Ref<IPurchaseWidgetEventsListener> listener) override { Base::SetListener(listener); }
    void SubscribeToEvents() override { Base::SubscribeToEvents(); }
    void UnSubscribeToEvents() override { Base::UnSubscribeToEvents(); }

protected:
    void InitializeInternal() override { _purchaseButton->Initialize(); }
    void DisposeInternal() override { _purchaseButton->Dispose(); }
    void SubscribeToEventsInternal() override { ReportClicksOf(*_purchaseButton); }
    void RefreshInternal() override { RefreshPrice(); }
    // A template may leave the price label out; the buy button, used unchecked above, must be
    // assigned.
    virtual void RefreshPrice() {
        if (_priceLabel) _priceLabel->SetText(this->_model->Price());
    }

    // Type and model are read at the click, not when connecting, so a later SetData needs no new
    // subscription. A derived card can call this for further buttons that buy the same purchase.
    void ReportClicksOf(UI::BaseButton& button) {
        this->_subscriptions +=
            button.onClick.Connect([this] { this->_listener->OnBuyButtonClicked(Type(), Require(this->_model)); });
    }

    Ref<UI::BaseButton> _purchaseButton;

private:
    Ref<Label> _priceLabel;
};

/// Shows the purchase's id as its title.
class PurchaseWidget : public PurchaseWidgetBase<IPurchaseWidgetModel> {
public:
    void Fields(FieldList& field) override;

protected:
    void RefreshInternal() override;

private:
    // Unlike the price label, the title and the icon must both be assigned, as a refresh uses them
    // unchecked.
    Ref<Label> _titleLabel;
    Ref<Image> _iconImage;
};

class InAppPurchaseWidget : public PurchaseWidget {
public:
    ePurchaseType Type() const override { return ePurchaseType::IN_APP; }
    // Null when the model isn't an in-app one: SetData takes any IPurchaseWidgetModel here, so an
    // in-game model would be kept while Type still says IN_APP.
    auto InAppModel() const { return std::dynamic_pointer_cast<IInAppPurchaseWidgetModel>(_model); }
};

class InGamePurchaseWidget : public PurchaseWidget {
public:
    ePurchaseType Type() const override { return ePurchaseType::IN_GAME; }
    auto InGameModel() const { return std::dynamic_pointer_cast<IInGamePurchaseWidgetModel>(_model); }
};

// The genre knows no prices: a game replaces these two.
class InAppPurchaseWidgetModel : public IInAppPurchaseWidgetModel {
public:
    explicit InAppPurchaseWidgetModel(std::string id) : _id(std::move(id)) {}
    std::string Id() const override { return _id; }
    std::shared_ptr<Sprite> Icon() const override { return nullptr; }
    std::string Price() const override { return "10€"; }

private:
    std::string _id;
};

class InGamePurchaseWidgetModel : public IInGamePurchaseWidgetModel {
public:
    explicit InGamePurchaseWidgetModel(std::string id) : _id(std::move(id)) {}
    std::string Id() const override { return _id; }
    std::shared_ptr<Sprite> Icon() const override { return nullptr; }
    std::string Price() const override { return "5"; }

private:
    std::string _id;
};

}  // namespace Norvane::Zandor
