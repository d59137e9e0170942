/*
 * Turns the shop settings into scene objects: each section's template is instantiated, initialised
 * and given a model, then gets its tab and its cards. A section or card whose template is unusable
 * is skipped, and the rest of the shop is still built. The card itself says whether its id is an
 * in-app or an in-game purchase, so it has to exist before its model can be made. Purchases go
 * straight on to the purchase system. The service needs its injected dependencies before any of
 * this.
 */
#include "game/ui/genre/shop/shop_menu.h"

#include "app/purchases/purchases.h"
#include "platform/input/input.h"
#include "platform/io/preferences.h"

namespace Norvane::Zandor {
namespace {

// Deactivating first takes the object out of sight, whenever the destruction itself happens.
void Discard(SceneObject& object) {
    object.SetActive(false);
    Destroy(object);
}

/// Null, with an error in the log, when the template is missing or carries no `T`.
template <class T>
T* InstantiateAs(const Ref<SceneObject>& original, Transform& parent, Container& container, std::string_view role) {
    // Checked on the template, before instantiating, so that a wrong one leaves no stray object in
    // the scene.
    if (original && original->GetComponent<T>()) {
        return Instantiate(*original, &parent, &container).template GetComponent<T>();
    }
    Log::Error("#SHOP MENU SERVICE# The {}'s template is not a {}: {}", role, ShortTypeName(typeid(T)),
               original ? original->Name() : "");
    return nullptr;
}

}  // namespace

void PurchaseData::Fields(FieldList& field) {
    field("id", id);
    field("purchaseTemplate", purchaseTemplate);
}

void ShopSectionData::Fields(FieldList& field) {
    field("id", id);
    field("sectionTemplate", sectionTemplate);
    field("tabButtonTemplate", tabButtonTemplate);
    field("purchases", purchases);
}

void ShopMenuService::InjectDependencies(Injector& inject) {
    inject(_container, _purchasesSystem);
}

ShopSections ShopMenuService::InstantiateShopSections(Transform& sectionsContainer, Transform* tabButtonContainer) {
    ShopSections sections;
    const auto settings = ShopSettings::GetSettings();
    for (const ShopSectionData& data : Require(settings).Sections) {
        auto* section =
            InstantiateAs<ShopSectionWidget>(data.sectionTemplate, sectionsContainer, *_container, "section");
        if (!section) continue;
        section->GetObject().SetName(data.id);
        section->Initialize();
        section->SetData(CreateSectionWidgetModel(data.id));
        // The tab is optional: a section without one is still built.
        if (data.tabButtonTemplate && tabButtonContainer) {
            ShopNavigationTabButton& tab = Instantiate(*data.tabButtonTemplate, tabButtonContainer, _container);
            // For a section "GEMS" the tab object is named "Tab_GEMS".
            tab.GetObject().SetName("Tab_" + data.id);
            tab.Initialize();
            // The tab gets its section's id and visibility through this link, so it must be set
            // before the navigation uses the tabs.
            tab.SetSection(*section);
        }
        if (!data.purchases.empty()) {
            section->SetPurchaseWidgets(CreateSectionPurchases(data, section->PurchasesContainer()));
        }
        sections.emplace_back(section);
    }
    return sections;
}

std::vector<Ref<IPurchaseWidget>> ShopMenuService::CreateSectionPurchases(const ShopSectionData& sectionData,
                                                                          Transform& purchasesContent) {
    std::vector<Ref<IPurchaseWidget>> cards;
    for (const PurchaseData& data : sectionData.purchases) {
        auto* card = InstantiateAs<IPurchaseWidget>(data.purchaseTemplate, purchasesContent, *_container, "purchase");
        if (!card) continue;
        const auto model = card->Type() == ePurchaseType::IN_APP ? CreateInAppPurchaseWidgetModel(data.id)
                                                                 : CreateInGamePurchaseWidgetModel(data.id);
        // The card hasn't been initialised yet, so it is destroyed without a Dispose.
        if (!model) {
            Discard(card->CardObject());
            continue;
        }
        card->CardObject().SetName(data.id);
        card->Initialize();
        card->SetData(model);
        cards.emplace_back(card);
    }
    return cards;
}

void ShopMenuService::PurchaseInApp(const std::string& id) {
    _purchasesSystem->PurchaseInApp(id, nullptr);
}

void ShopMenuService::PurchaseInGame(const std::string& id) {
    _purchasesSystem->PurchaseInGame(id, nullptr);
}

std::shared_ptr<IShopSectionWidgetModel> ShopMenuService::CreateSectionWidgetModel(const std::string& id) {
    return std::make_shared<ShopSectionWidgetModel>(id);
}

std::shared_ptr<IPurchaseWidgetModel> ShopMenuService::CreateInAppPurchaseWidgetModel(const std::string& id) {
    return std::make_shared<InAppPurchaseWidgetModel>(id);
}

std::shared_ptr<IPurchaseWidgetModel> ShopMenuService::CreateInGamePurchaseWidgetModel(const std::string& id) {
    return std::make_shared<InGamePurchaseWidgetModel>(id);
}

void ZandorShopMenuView::TickInternal(float deltaTime) {
    ShopMenuView::TickInternal(deltaTime);
    if (!GetModule<Input>().WasKeyPressed(Key::T)) return;
    Preferences& preferences = GetPreferences();
    // The condition asks only whether the key exists, so the toggle deletes or creates it, and the
    // stored 0 has no meaning of its own.
    if (preferences.HasKey(TestVisibilityCondition::kKey)) {
        preferences.DeleteKey(TestVisibilityCondition::kKey);
    } else {
        preferences.SetInt(TestVisibilityCondition::kKey, 0);
    }
    // Evaluates the conditions again; until then the sections keep their last visibility.
    Refresh();
}

}  // namespace Norvane::Zandor
