// The lines of prices and rewards that the menus show.
#pragma once

#include "ui_framework/buttons/buy_buttons.h"

namespace Norvane::Zandor {
class CurrenciesUseCases;
}

namespace Norvane::Kestro {

/// An amount of a resource, with the resource's default icon.
class PlainResourceModel : public UI::IResourceModel {
public:
    PlainResourceModel(std::string id, double amount, bool hasEnough = true);

    std::string Id() const override { return _id; }
    std::shared_ptr<Sprite> Icon() const override { return _icon; }
    double Amount() const override { return _amount; }
    bool HasEnough() const override { return _hasEnough; }

private:
    std::string _id;
    std::shared_ptr<Sprite> _icon;
    double _amount;
    bool _hasEnough;
};

/// Asks the player's currencies, each time, whether it can be paid.
class ResourceModel : public PlainResourceModel, public Injectable {
public:
    ResourceModel(std::string id, double amount) : PlainResourceModel(std::move(id), amount) {}
    void InjectDependencies(Injector& inject) override;
    bool HasEnough() const override;

private:
    Zandor::CurrenciesUseCases* _currencies{};
};

class BuyButtonModel : public UI::IBuyButtonModel {
public:
    using Lines = std::vector<std::shared_ptr<UI::IResourceModel>>;

    /// A price of one line.
    static std::shared_ptr<UI::IBuyButtonModel> Of(Container& container, std::string resourceId, double amount);

    explicit BuyButtonModel(Lines resourcesCost) : _resourcesCost(std::move(resourcesCost)) {}
    Lines ResourcesCost() const override { return _resourcesCost; }

private:
    Lines _resourcesCost;
};

}  // namespace Norvane::Kestro
