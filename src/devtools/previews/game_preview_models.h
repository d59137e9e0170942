// Models of the game's menus and widgets that content fills in. They nest as the widgets do.
#pragma once

#include "devtools/previews/genre_preview_models.h"
#include "game/ui/game/formulas/formula_menu.h"
#include "game/ui/game/main_menu_widgets.h"
#include "game/ui/game/offers/buy_money_confirmation.h"
#include "game/ui/game/offers/closest_resource_offer.h"
#include "game/ui/game/offers/golden_tool_offer.h"
#include "game/ui/game/offers/offer_menu.h"
#include "game/ui/game/plain_menus.h"
#include "game/ui/game/settings/settings_menu.h"
#include "game/ui/game/shop/shop_menu.h"
#include "game/ui/game/upgrades/upgrades_menu.h"
#include "game/ui/game/vip/vip_menu.h"
#include "game/ui/game/world_widgets.h"

namespace Norvane::Samples {

// Leaf model that the ad, VIP card, deposit and formula models below nest. Fields ties each key to
// the member behind a getter, so what content puts under "Amount" is what Amount() returns. The
// amount is text and is handed out as written; no number is parsed or formatted here.
struct TestProductWidgetModel : Record, Kestro::IProductWidgetModel {
    void Fields(FieldList& field) override {
        field("ProductId", productId);
        field("ProductIcon", productIcon);
        field("Amount", amount);
    }
    std::string ProductId() const override { return productId; }
    std::shared_ptr<Sprite> ProductIcon() const override { return productIcon; }
    std::string Amount() const override { return amount; }

    std::string productId;
    std::shared_ptr<Sprite> productIcon;
    std::string amount;
};

// The price area and order models below hold lists of these. Without a state from content, state{}
// leaves the enumerator whose value is zero.
struct TestProductProgressWidgetModel : Record, Kestro::IProductProgressWidgetModel {
    void Fields(FieldList& field) override {
        field("State", state);
        field("ProductIcon", productIcon);
        // This key follows the member's spelling, not the getter's as "State" and "ProductIcon"
        // do. Content is tied to the key, so renaming the getter is harmless to it while changing
        // the string is not.
        field("progressBarModel", progressBarModel);
    }
    eState State() const override { return state; }
    std::shared_ptr<Sprite> ProductIcon() const override { return productIcon; }
    // The member keeps the concrete type so that content can fill its fields, and the getter
    // converts it to the interface. Both pointers share one object, and an unset member comes out
    // as a null pointer.
    std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const override { return progressBarModel; }

    eState state{};
    std::shared_ptr<Sprite> productIcon;
    std::shared_ptr<UI::TestProgressBarLabelWidgetModel> progressBarModel;
};

struct TestProductAdWidgetModel : Record, Kestro::IProductAdWidgetModel {
    void Fields(FieldList& field) override {
        // Key and member share this exact spelling. Changing the string alone would cut the field
        // off from content that already uses it.
        field("productWdigetModel", productWdigetModel);
        field("Amount", amount);
    }
    std::shared_ptr<Kestro::IProductWidgetModel> GetProductWidgetModel() const override { return productWdigetModel; }
    double Amount() const override { return amount; }

    std::shared_ptr<TestProductWidgetModel> productWdigetModel;
    // Separate from the text amount inside the nested product model. Nothing here keeps the two in
    // step, so content sets both.
    double amount = 0;
};

struct TestPriceAreaProductsWidgetModel : Record, Kestro::IPriceAreaProductsWidgetModel {
    void Fields(FieldList& field) override { field("products", products); }
    // A vector of concrete pointers does not convert to a list of interface pointers, so a new
    // list is built from the iterator range. No products gives an empty list.
    Kestro::ProductProgressModels Products() const override { return {products.begin(), products.end()}; }

    std::vector<std::shared_ptr<TestProductProgressWidgetModel>> products;
};

struct TestOrderWidgetModel : Record, Kestro::IOrderWidgetModel {
    void Fields(FieldList& field) override {
        field("products", products);
        // The model holds no clock: TimeLeft() returns the same value until somebody writes the
        // member again.
        field("TimeLeft", timeLeft);
        field("RewardIcon", rewardIcon);
        field("RewardAmount", rewardAmount);
    }
    Kestro::ProductProgressModels Products() const override { return {products.begin(), products.end()}; }
    float TimeLeft() const override { return timeLeft; }
    std::shared_ptr<Sprite> RewardIcon() const override { return rewardIcon; }
    int RewardAmount() const override { return rewardAmount; }

    std::vector<std::shared_ptr<TestProductProgressWidgetModel>> products;
    float timeLeft = 0;
    std::shared_ptr<Sprite> rewardIcon;
    int rewardAmount = 0;
};

// The interface is a virtual base because the output and input models below add a second
// interface. If that one also inherits IDepositProductsWidgetModel virtually, both paths meet in a
// single base and the getters here implement it for both. With a plain base there would be two
// copies, and these overrides would reach one of them.
struct TestDepositProductsWidgetModel : Record, virtual Kestro::IDepositProductsWidgetModel {
    void Fields(FieldList& field) override {
        field("productWidgets", productWidgets);
        field("CurrentAmount", currentAmount);
        field("MaxAmount", maxAmount);
    }
    Kestro::ProductWidgetModels Products() const override { return {productWidgets.begin(), productWidgets.end()}; }
    // Current and maximum amounts are returned as set. They are neither summed from productWidgets
    // nor checked against each other, so 12 out of 10 would reach the widget unchanged.
    double CurrentAmount() const override { return currentAmount; }
    double MaxAmount() const override { return maxAmount; }

    // DepositProductsPreview copies this list and the two amounts into an input model, member by
    // member. A field added here has to be added to that copy too, or it stays at its default in
    // that preview.
    std::vector<std::shared_ptr<TestProductWidgetModel>> productWidgets;
    double currentAmount = 0;
    double maxAmount = 0;
};

// Fields is inherited, so content uses the same three keys as for the base. The separate type
// gives the output widget its own interface and gives its preview a name of its own.
struct TestDepositOutputWidgetModel : TestDepositProductsWidgetModel, Kestro::IDepositOutputWidgetModel {};

// Filled in two ways: directly by content through the generic widget preview, or by
// DepositProductsPreview, which copies the values from a base model.
struct TestDepositInputWidgetModel : TestDepositProductsWidgetModel, Kestro::IDepositInputWidgetModel {};

struct TestTemporalBonusWidgetModel : Record, Kestro::ITemporalBonusWidgetModel {
    void Fields(FieldList& field) override {
        field("Id", id);
        field("BonusIcon", bonusIcon);
        // Nests the same kind of progress bar model as the product progress model, and is likewise
        // null until content supplies one.
        field("progressBarModel", progressBarModel);
    }
    std::string Id() const override { return id; }
    std::shared_ptr<Sprite> BonusIcon() const override { return bonusIcon; }
    std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const override { return progressBarModel; }

    std::string id;
    std::shared_ptr<Sprite> bonusIcon;
    std::shared_ptr<UI::TestProgressBarLabelWidgetModel> progressBarModel;
};

/// Only code sets its state.
struct TestVipCardWidgetModel : Record, Kestro::IVipCardWidgetModel {
    // State is left out of these keys on purpose: content sets it on VipCardPreview, which writes
    // it into the model before the card is fed.
    void Fields(FieldList& field) override {
        field("Title", title);
        field("Description", description);
        field("Icon", icon);
        field("Info", info);
        field("TemporaryTime", temporaryTime);
        // The leading underscore belongs to the key, not to the member. "_productModel" below and
        // the offer models further down follow the same pattern, so content has to write the
        // underscore.
        field("_offerProfits", offerProfits);
        field("_productModel", productModel);
        field("ProductAmount", productAmount);
    }
    eState State() const override { return state; }
    std::string Title() const override { return title; }
    std::string Description() const override { return description; }
    std::shared_ptr<Sprite> Icon() const override { return icon; }
    std::string Info() const override { return info; }
    int TemporaryTime() const override { return temporaryTime; }
    // The getter and its data have different names: what content puts under "_offerProfits" comes
    // out as RewardProfits().
    std::shared_ptr<UI::IResourceModel> RewardProfits() const override { return offerProfits; }
    std::shared_ptr<Kestro::IProductWidgetModel> ProductModel() const override { return productModel; }
    int ProductAmount() const override { return productAmount; }

    // Holds the zero enumerator until VipCardPreview::Feed overwrites it. Any other code that
    // shows this model has to set the state itself.
    eState state{};
    std::string title;
    std::string description;
    std::shared_ptr<Sprite> icon;
    std::string info;
    int temporaryTime = 0;
    std::shared_ptr<UI::TestResourceModel> offerProfits;
    std::shared_ptr<TestProductWidgetModel> productModel;
    int productAmount = 0;
};

struct TestUpgradeWidgetModel : Record, Kestro::IUpgradeWidgetModel {
    void Fields(FieldList& field) override {
        field("State", state);
        field("Id", id);
        field("Level", level);
        field("IsNew", isNew);
        field("Title", title);
        field("UpgradeIcon", upgradeIcon);
        field("Description", description);
        field("cost", cost);
        field("IsGolden", isGolden);
        field("ShowGoldenSpot", showGoldenSpot);
    }
    eState State() const override { return state; }
    std::string Id() const override { return id; }
    int Level() const override { return level; }
    // Not const, unlike the getters around it, because an override must match the signature in the
    // interface. Adding const here would stop the code from compiling.
    bool IsNew() override { return isNew; }
    std::string Title() const override { return title; }
    std::shared_ptr<Sprite> UpgradeIcon() const override { return upgradeIcon; }
    std::string Description() const override { return description; }
    std::shared_ptr<UI::IBuyButtonModel> Cost() const override { return cost; }
    bool IsGolden() const override { return isGolden; }
    bool ShowGoldenSpot() const override { return showGoldenSpot; }
    // Has no key and no member behind it, so it returns an empty string whatever content supplies.
    std::string UpgradeType() const override { return {}; }

    eState state{};
    std::string id;
    int level = 0;
    bool isNew = false;
    std::string title;
    std::shared_ptr<Sprite> upgradeIcon;
    std::string description;
    // Null until content supplies a cost, and Cost() passes that null on. It does not depend on
    // state, level or isGolden.
    std::shared_ptr<UI::TestBuyButtonModel> cost;
    bool isGolden = false;
    bool showGoldenSpot = false;
};

struct TestUpgradesMenuModel : Record, Kestro::IUpgradesMenuModel {
    void Fields(FieldList& field) override {
        field("Title", title);
        // Each entry is a full upgrade model with its own keys, so one menu can show upgrades in
        // different states side by side.
        field("upgradeModels", upgradeModels);
    }
    std::string Title() const override { return title; }
    Kestro::UpgradeWidgetModels UpgradeModels() const override { return {upgradeModels.begin(), upgradeModels.end()}; }

    std::string title;
    std::vector<std::shared_ptr<TestUpgradeWidgetModel>> upgradeModels;
};

// A formula turns a list of entry products into one exit product. With no entries the list is
// empty, while a missing exit product is a null pointer, so the two cases look different to the
// view.
struct TestFormulaWidgetModel : Record, Kestro::IFormulaWidgetModel {
    void Fields(FieldList& field) override {
        field("FormulaId", formulaId);
        field("FormulaTitle", formulaTitle);
        field("entryProducts", entryProducts);
        field("exitProduct", exitProduct);
        field("IsNew", isNew);
        field("CanNavigate", canNavigate);
    }
    std::string FormulaId() const override { return formulaId; }
    std::string FormulaTitle() const override { return formulaTitle; }
    Kestro::ProductWidgetModels EntryProducts() const override { return {entryProducts.begin(), entryProducts.end()}; }
    std::shared_ptr<Kestro::IProductWidgetModel> ExitProduct() const override { return exitProduct; }
    bool IsNew() override { return isNew; }
    bool CanNavigate() const override { return canNavigate; }

    std::string formulaId;
    std::string formulaTitle;
    std::vector<std::shared_ptr<TestProductWidgetModel>> entryProducts;
    std::shared_ptr<TestProductWidgetModel> exitProduct;
    bool isNew = false;
    bool canNavigate = false;
};

struct TestFormulaMenuModel : Record, Kestro::IFormulaMenuModel {
    void Fields(FieldList& field) override { field("formulaModels", formulaModels); }
    std::vector<std::shared_ptr<Kestro::IFormulaWidgetModel>> FormulaModels() const override {
        // With two formulas set, this returns a new vector of two interface pointers to the same
        // two models. A later change inside a model shows through the returned vector, but an
        // entry added to formulaModels afterwards does not.
        return {formulaModels.begin(), formulaModels.end()};
    }

    std::vector<std::shared_ptr<TestFormulaWidgetModel>> formulaModels;
};

struct TestOfferRewardInfoWidgetModel : Record, Kestro::IOfferRewardInfoWidgetModel {
    void Fields(FieldList& field) override {
        // RewardType, Amount and InfoColor are data members inherited from a base, so they are
        // bound directly and take their defaults from there. Description and icon are virtual
        // getters in the interface and need storage in this struct.
        field("RewardType", RewardType);
        field("Amount", Amount);
        field("Description", description);
        field("InfoColor", InfoColor);
        field("Icon", icon);
    }
    std::string Description() const override { return description; }
    std::shared_ptr<Sprite> Icon() const override { return icon; }

    std::string description;
    std::shared_ptr<Sprite> icon;
};

struct TestOfferMenuModel : Record, Kestro::IOfferMenuModel {
    void Fields(FieldList& field) override {
        field("Title", title);
        field("OfferIllustrationIcon", offerIllustrationIcon);
        field("rewardInfoModels", rewardInfoModels);
        // Both prices and the discount are ready-made texts. HasDiscount is a separate flag and is
        // not worked out from them, so content has to keep the four consistent.
        field("Price", price);
        field("PriceBefore", priceBefore);
        field("DiscountOff", discountOff);
        field("HasDiscount", hasDiscount);
        field("offerMenuVisuals", offerMenuVisuals);
    }
    std::string Title() const override { return title; }
    std::shared_ptr<Sprite> OfferIllustrationIcon() const override { return offerIllustrationIcon; }
    Kestro::RewardInfoModels RewardsInfoModels() const override {
        return {rewardInfoModels.begin(), rewardInfoModels.end()};
    }
    std::string Price() const override { return price; }
    std::string PriceBefore() const override { return priceBefore; }
    std::string DiscountOff() const override { return discountOff; }
    bool HasDiscount() const override { return hasDiscount; }
    // Lends a raw pointer without passing on ownership. It stays valid while this model lives and
    // offerMenuVisuals is not replaced, and it is null when content gives no visuals.
    const Kestro::OfferMenuVisuals* VisualSettings() const override { return offerMenuVisuals.get(); }

    std::string title;
    std::shared_ptr<Sprite> offerIllustrationIcon;
    std::vector<std::shared_ptr<TestOfferRewardInfoWidgetModel>> rewardInfoModels;
    std::string price;
    std::string priceBefore;
    std::string discountOff;
    bool hasDiscount = false;
    std::shared_ptr<Kestro::OfferMenuVisuals> offerMenuVisuals;
};

// A flat model: it nests no other, and the price is text shown as content writes it.
struct TestGoldenToolOfferMenuModel : Record, Kestro::IGoldenToolOfferMenuModel {
    void Fields(FieldList& field) override {
        field("ToolId", toolId);
        field("Title", title);
        field("ToolIcon", toolIcon);
        field("Info", info);
        field("Price", price);
    }
    std::string ToolId() const override { return toolId; }
    std::string Title() const override { return title; }
    std::shared_ptr<Sprite> ToolIcon() const override { return toolIcon; }
    std::string Info() const override { return info; }
    std::string Price() const override { return price; }

    std::string toolId;
    std::string title;
    std::shared_ptr<Sprite> toolIcon;
    std::string info;
    std::string price;
};

struct TestMissingResourcesOfferCardWidgetModel : Record, Kestro::IMissingResourcesOfferCardWidgetModel {
    void Fields(FieldList& field) override {
        field("State", state);
        field("InAppId", inAppId);
        field("InGameId", inGameId);
        field("_offerProfits", offerProfits);
        // The resource cost is a nested buy button model and the cash cost below is plain text.
        // Both are kept whatever the state is; setting one does not clear the other.
        field("_resourceCost", resourceCost);
        field("RealCashCost", realCashCost);
    }
    eState State() const override { return state; }
    std::string InAppId() const override { return inAppId; }
    std::string InGameId() const override { return inGameId; }
    std::shared_ptr<UI::IResourceModel> OfferProfits() const override { return offerProfits; }
    std::shared_ptr<UI::IBuyButtonModel> ResourceCost() const override { return resourceCost; }
    std::string RealCashCost() const override { return realCashCost; }

    eState state{};
    std::string inAppId;
    std::string inGameId;
    std::shared_ptr<UI::TestResourceModel> offerProfits;
    std::shared_ptr<UI::TestBuyButtonModel> resourceCost;
    std::string realCashCost;
};

struct TestClosestResourceOfferMenuModel : Record, Kestro::IClosestResourceOfferMenuModel {
    void Fields(FieldList& field) override {
        using Card = TestMissingResourcesOfferCardWidgetModel;
        // The card lives in a member inherited from a base, so it is bound through a getter and a
        // setter instead of by reference. Reading narrows the pointer to Card and gives null when
        // no card is set or the one held is of another type. Writing moves the new card into the
        // inherited member, where the view's side finds it.
        field.Property<std::shared_ptr<Card>>(
            "missingResourcesOfferCard", [this] { return std::dynamic_pointer_cast<Card>(MissingResourcesOfferCard); },
            [this](std::shared_ptr<Card> card) { MissingResourcesOfferCard = std::move(card); });
        // These two are also inherited data members, so no getters or storage are needed for them
        // here.
        field("MissingResourceId", MissingResourceId);
        field("TotalAmountNeeded", TotalAmountNeeded);
    }
};

struct TestBuyMoneyConfirmationMenuModel : Record, Kestro::IBuyMoneyConfirmationMenuModel {
    void Fields(FieldList& field) override {
        field("InGameId", inGameId);
        field("_offerProfits", offerProfits);
        field("_resourceCost", resourceCost);
    }
    std::string InGameId() const override { return inGameId; }
    // Profits() and Cost() read the members bound to "_offerProfits" and "_resourceCost", the same
    // two keys the offer card uses.
    std::shared_ptr<UI::IResourceModel> Profits() const override { return offerProfits; }
    std::shared_ptr<UI::IBuyButtonModel> Cost() const override { return resourceCost; }

    std::string inGameId;
    std::shared_ptr<UI::TestResourceModel> offerProfits;
    std::shared_ptr<UI::TestBuyButtonModel> resourceCost;
};

// The five getters of the genre's settings come from the base model. This relies on that model
// inheriting its interface virtually, so that a second path to the same interface does not need
// them implemented again.
struct TestKestroSettingsMenuModel : TestZandorSettingsMenuModel, Kestro::IKestroSettingsMenuModel {
    void Fields(FieldList& field) override {
        // This override hides the base one, so the base has to be called for its five keys to stay
        // bound. With the two added below, content can set seven; without the call those five
        // would keep their defaults.
        TestZandorSettingsMenuModel::Fields(field);
        field("IsVibrationEnable", isVibrationEnable);
        field("IsJoystickFollowEnable", isJoystickFollowEnable);
    }
    bool IsVibrationEnable() const override { return isVibrationEnable; }
    bool IsJoystickFollowEnable() const override { return isJoystickFollowEnable; }

    bool isVibrationEnable = false;
    bool isJoystickFollowEnable = false;
};

struct TestKestroGenericMenuModel : Record, Kestro::IKestroGenericMenuModel {
    void Fields(FieldList& field) override {
        field("Title", title);
        field("Description", description);
        field("RightButtonText", rightButtonText);
        field("LeftButtonText", leftButtonText);
        // Visibility is set apart from the text: hiding the left button does not clear
        // leftButtonText, and an empty text does not hide the button.
        field("IsLeftButtonVisible", isLeftButtonVisible);
    }
    std::string Title() const override { return title; }
    std::string Description() const override { return description; }
    std::string RightButtonText() const override { return rightButtonText; }
    std::string LeftButtonText() const override { return leftButtonText; }
    bool IsLeftButtonVisible() const override { return isLeftButtonVisible; }

    std::string title;
    std::string description;
    std::string rightButtonText;
    std::string leftButtonText;
    bool isLeftButtonVisible = false;
};

// Adds no data of its own. The type is still needed, because the preview creates its model by type
// and is registered under that type's name.
struct TestKestroShopMenuModel : Record, Kestro::IKestroShopMenuModel {};

}  // namespace Norvane::Samples
