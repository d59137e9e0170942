/*
 * Builds the cards of a menu where levels are bought, and passes purchases on. UpgradesMenuService
 * turns a type, with an id where one is needed, into one of four models, which share the card
 * helpers of UpgradesMenuBaseModel. The controller stores the id and type in SetData and
 * CreateModel reads them later, so SetData has to come first. The view then takes the title and
 * the cards from the model. When a card cannot simply be bought, the controller opens an offer
 * menu on top.
 */
#include "game/ui/game/upgrades/upgrades_menu.h"

#include "game/progression/economy/bonuses.h"
#include "game/shell/characters/characters.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/zones.h"
#include "game/ui/game/offers/closest_resource_offer.h"
#include "game/ui/game/offers/golden_tool_offer.h"
#include "platform/text/localization.h"

namespace Norvane::Kestro {
namespace {

using Ids = std::vector<std::string>;

// Keeps the order in which ids are first met: {a, b} with {b, c} added becomes {a, b, c}. That
// order later decides the order of the cards.
void AddDistinct(Ids& ids, const Ids& more) {
    for (const std::string& id : more) {
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    }
}

/// The types of the workers who fill the deposit.
Ids WorkersOf(const IKestroDepositController& deposit) {
    Ids types = deposit.AcceptedTagsForAdd();
    // The player is left out because these types feed the converter and deposit menus, while the
    // player's stats and tools have models of their own.
    std::erase(types, CharacterConstants::kTypePlayer);
    return types;
}

std::string NameOf(const Zandor::IZoneController& zone) {
    // The text key uses the id of the static model, whereas bonus lookups use the id of the zone's
    // model. A static id of MILL gives the key MILL_NAME.
    return Localize(zone.Model()->StaticModel()->ID() + "_NAME", LanguageConstants::SHEET_ZONES);
}

// The four menu models derive from this one and differ in which helpers they call and in what
// order. The injected pointers are null during construction, so a derived constructor must not
// call the helpers.
class UpgradesMenuBaseModel : public IUpgradesMenuModel, public Injectable {
public:
    void InjectDependencies(Injector& inject) override {
        inject(_container, _bonusesSystem, _toolsSystem, _charactersSystem, _toolQueries, _zoneBonuses);
    }
    // Used by the tools and player stats menus; the converter and deposit models override it with
    // a name of their own.
    std::string Title() const override {
        return Localize(LanguageConstants::KEY_WORKBENCH, LanguageConstants::SHEET_UI);
    }

protected:
    // Zones have no card type of their own: the zone and the kind are turned into a bonus id, and
    // AddBonusCard decides whether that bonus deserves a card.
    void AddZoneCard(UpgradeWidgetModels& cards, const std::string& zoneId, eConversorBonus kind) const {
        AddBonusCard(cards, _zoneBonuses->GetZoneBonusId(zoneId, kind));
    }

    // The first character found stands for its whole type. A type with no character, or one
    // without stats, adds no cards and logs nothing.
    void AddCharacterCards(UpgradeWidgetModels& cards, std::string_view characterType) const {
        const IKestroCharacterController* character = FirstOfType(characterType);
        if (!character || !character->Stats()) return;
        for (const auto& [id, kind] : character->Stats()->GetStatsWithType()) {
            if (kind == CharacterConstants::kStatTypeBonus) {
                AddBonusCard(cards, id);
            } else if (kind == CharacterConstants::kStatTypeFarmingTool) {
                // ToolCard gives null for a tool that cannot be found, and a null entry must not
                // reach the widgets.
                if (auto card = ToolCard(id)) cards.push_back(std::move(card));
            } else {
                // Only this stat is skipped; the loop goes on with the others.
                Log::Error("Could not find way to retrieve upgrade model for stat of type: {}", kind);
            }
        }
    }

    /// Of the tools that those characters accept and may have; the ones not bought yet come first.
    UpgradeWidgetModels ToolCards(const Ids& characterTypes) const {
        // Ids are gathered before any card is made, so a tool accepted by two character types gets
        // one card.
        Ids tools;
        for (const std::string& type : characterTypes) {
            if (const auto* character = FirstOfType(type))
                AddDistinct(tools, Require(character->StaticModel()).ToolsAccepted());
        }
        UpgradeWidgetModels cards;
        for (const std::string& id : tools) {
            const auto card = ToolCard(id);
            if (!card || !_toolQueries->AllRequirementFulfilled(id)) continue;
            // Inserting at the front reverses the unbought tools among themselves, while bought
            // ones keep their order. With A at level 0, B at level 2 and C at level 0, the list
            // grows as A, then A B, then C A B.
            cards.insert(card->Level() > 0 ? cards.end() : cards.begin(), card);
        }
        return cards;
    }

private:
    // Gives null when nobody has that type, since front() on an empty list is undefined. The
    // pointer owns nothing, so use it at once and do not store it.
    const IKestroCharacterController* FirstOfType(std::string_view type) const {
        const auto characters = _charactersSystem->GetCharactersByType(type);
        return characters.empty() ? nullptr : &AsKestroCharacter(*characters.front());
    }

    void AddBonusCard(UpgradeWidgetModels& cards, const std::string& bonusId) const {
        const auto bonus = _bonusesSystem->FindBonus(bonusId);
        // A maximum level of 1 leaves nothing to buy, so a card needs at least 2. A bonus that is
        // not found is skipped without a log.
        if (bonus && bonus->Model()->GetMaxLevel() >= 2)
            cards.push_back(_container->Create<UpgradeWidgetBonusModel>(bonus));
    }

    std::shared_ptr<IUpgradeWidgetModel> ToolCard(const std::string& toolId) const {
        if (const auto tool = _toolsSystem->Find(toolId))
            return _container->Create<UpgradeWidgetFarmingToolModel>(tool);
        Log::Error("#UI# There is no tool {} to upgrade", toolId);
        return nullptr;
    }

    Container* _container{};
    Zandor::IBonusesSystem* _bonusesSystem{};
    IFarmingToolsSystem* _toolsSystem{};
    Zandor::ICharactersSystem* _charactersSystem{};
    FarmingToolsQueriesUseCases* _toolQueries{};
    ConversorBonusesUseCases* _zoneBonuses{};
};

class UpgradesMenuConverterModel : public UpgradesMenuBaseModel {
public:
    // The zone is shared, but the deposits system is held by reference and must outlive the model.
    UpgradesMenuConverterModel(std::shared_ptr<Zandor::IZoneController> zone, const Zandor::IDepositsSystem& deposits)
        : _zone(std::move(zone)), _deposits(deposits) {}

    std::string Title() const override { return NameOf(*_zone); }

    UpgradeWidgetModels UpgradeModels() const override {
        using enum eConversorBonus;
        UpgradeWidgetModels cards;
        // The order of this list is the order of the cards, which come before those of the
        // workers.
        for (const auto kind : {ENTRY_CAPACITY, EXIT_CAPACITY, PROGRESS_SPEED})
            AddZoneCard(cards, _zone->Model()->Id(), kind);
        for (const std::string& type : Workers()) AddCharacterCards(cards, type);
        return cards;
    }

private:
    // Collects the worker types of the machine's entry deposits. A zone that is no conversor has
    // no workers, yet its bonus cards are still tried.
    Ids Workers() const {
        const IZoneConversor* machine = ConversorOf(*_zone);
        if (!machine) return {};
        Ids types;
        for (const std::string& id : machine->GetEntryDeposits()) {
            // An id without a deposit is passed over. A type that fills two deposits is kept once,
            // or its cards would appear twice.
            if (const auto deposit = FindKestroDeposit(_deposits, id)) AddDistinct(types, WorkersOf(*deposit));
        }
        return types;
    }

    std::shared_ptr<Zandor::IZoneController> _zone;
    const Zandor::IDepositsSystem& _deposits;
};

class UpgradesMenuDepositModel : public UpgradesMenuBaseModel {
public:
    // The zone is looked up through _deposit, because the parameter has already been moved from. A
    // deposit with no associated zone leaves _zone null, and the model works without it.
    UpgradesMenuDepositModel(DepositPointer deposit, const Zandor::IZonesSystem& zones)
        : _deposit(std::move(deposit)),
          _zone(_deposit->HasZoneAssociated() ? zones.FindZoneById(_deposit->ZoneAssociated()) : nullptr) {}

    std::string Title() const override {
        return _zone ? NameOf(*_zone) : Localize(LanguageConstants::KEY_DEPOSIT, LanguageConstants::SHEET_UI);
    }

    UpgradeWidgetModels UpgradeModels() const override {
        UpgradeWidgetModels cards;
        // Unlike the converter menu, only the entry capacity of the zone is offered here.
        if (_zone) AddZoneCard(cards, _zone->Model()->Id(), eConversorBonus::ENTRY_CAPACITY);
        const Ids workers = WorkersOf(*_deposit);
        for (const std::string& type : workers) AddCharacterCards(cards, type);
        std::ranges::copy(ToolCards(workers), std::back_inserter(cards));
        return cards;
    }

private:
    // Has to stay declared above _zone: members are initialised in declaration order, and the
    // lookup of the zone reads this one.
    DepositPointer _deposit;
    std::shared_ptr<Zandor::IZoneController> _zone;
};

class UpgradesMenuFarmingToolsModel : public UpgradesMenuBaseModel {
public:
    UpgradeWidgetModels UpgradeModels() const override {
        // Only the player's type is passed, so a tool that just the workers accept does not show
        // up here.
        return ToolCards({std::string(CharacterConstants::kTypePlayer)});
    }
};

// Tools that appear among the player's stats come straight from ToolCard, so they are neither
// filtered by requirements nor reordered as in ToolCards.
class UpgradesMenuCharacterStatsModel : public UpgradesMenuBaseModel {
public:
    UpgradeWidgetModels UpgradeModels() const override {
        UpgradeWidgetModels cards;
        AddCharacterCards(cards, CharacterConstants::kTypePlayer);
        return cards;
    }
};

// Returning nullptr_t lets callers log and return a null model in a single statement, as it
// converts to the shared pointer.
std::nullptr_t UnknownType(std::string_view upgradeType) {
    Log::Error("Could not find implementation for upgrades menu of type: {}", upgradeType);
    return nullptr;
}

}  // namespace

void UpgradesMenuService::InjectDependencies(Injector& inject) {
    inject(_container, _zonesSystem, _depositsSystem, _bonusesUseCases, _toolsUseCases);
}

std::shared_ptr<IUpgradesMenuModel> UpgradesMenuService::GetMenuModel(const std::string& id,
                                                                      const std::string& upgradeType) {
    if (upgradeType == MenuConstants::UPGRADES_TYPE_CONVERTER) {
        const auto zone = _zonesSystem->FindZoneById(id);
        if (zone) return _container->Create<UpgradesMenuConverterModel>(zone, *_depositsSystem);
    } else if (upgradeType == MenuConstants::UPGRADES_TYPE_DEPOSIT) {
        const auto deposit = FindKestroDeposit(*_depositsSystem, id);
        if (deposit) return _container->Create<UpgradesMenuDepositModel>(deposit, *_zonesSystem);
    } else {
        return UnknownType(upgradeType);
    }
    // Reached only when the type is known but its zone or deposit was not found; an unknown type
    // has already returned above.
    Log::Error("#UI# There is no {} {} to upgrade", upgradeType, id);
    return nullptr;
}

// Knows only the types that need no id. Asking here for a converter or deposit menu ends in
// UnknownType, with a log and a null model.
std::shared_ptr<IUpgradesMenuModel> UpgradesMenuService::GetMenuModel(const std::string& upgradeType) {
    if (upgradeType == MenuConstants::UPGRADES_TYPE_FARMING_TOOLS)
        return _container->Create<UpgradesMenuFarmingToolsModel>();
    if (upgradeType == MenuConstants::UPGRADES_TYPE_CHARACTER_STATS)
        return _container->Create<UpgradesMenuCharacterStatsModel>();
    return UnknownType(upgradeType);
}

// The id is that of a tool or a bonus, not of the zone or deposit shown. There is no check for
// unknown types: whatever is not a farming tool is bought as a bonus.
void UpgradesMenuService::BuyUpgrade(const std::string& id, const std::string& upgradeType) {
    if (upgradeType == MenuConstants::UPGRADES_TYPE_FARMING_TOOLS) return _toolsUseCases->PurchaseLevelUp(id);
    _bonusesUseCases->PurchaseLevelUp(id);
}

void UpgradesMenuView::Fields(FieldList& field) {
    CardListMenuView::Fields(field);
    field("_titleLabel", _titleLabel);
}

void UpgradesMenuView::SetModelInternal(const std::shared_ptr<IUpgradesMenuModel>& model) {
    _titleLabel->SetText(model ? model->Title() : "");
    // The old cards go first, even when the model is null, so none of the previous menu's cards
    // stay on screen.
    _cardPool->DespawnWidgets();
    if (model) _cardPool->SpawnWidgets(model->UpgradeModels());
}

void UpgradesMenuController::SetData(const std::optional<std::string>& id, const std::string& upgradeType) {
    _id = id;
    _upgradeType = upgradeType;
}

std::shared_ptr<IUpgradesMenuModel> UpgradesMenuController::CreateModel() {
    // The presence of an id, not the type, picks the overload, so a type has to be set together
    // with the id it needs.
    return _id ? _menuService->GetMenuModel(*_id, _upgradeType) : _menuService->GetMenuModel(_upgradeType);
}

void UpgradesMenuController::OnBuyWithoutResourcesButtonClicked(const std::string&, const UI::IResourceModel& cost) {
    auto& offer =
        Require(_uiSystem->FindController<ClosestResourceOfferMenuController>(MenuConstants::CLOSEST_RESOURCE_OFFER));
    // SetData also tells whether there is an offer to make; when it returns false no menu opens.
    if (offer.SetData(cost.Id(), cost.Amount())) _uiSystem->ShowMenu(offer.Id());
}

void UpgradesMenuController::OnGoldUpgradeButtonClicked(const std::string& id) {
    auto& offer = Require(_uiSystem->FindController<GoldenToolOfferMenuController>(MenuConstants::GOLDEN_TOOL_OFFER));
    // Asked before SetData, so a refused offer keeps the data it had.
    if (!offer.CanShow(id)) return;
    offer.SetData(id);
    _uiSystem->ShowMenu(offer.Id());
}

}  // namespace Norvane::Kestro
