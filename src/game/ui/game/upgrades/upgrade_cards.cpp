/*
 * Feeds the upgrade cards and draws them. A model wraps a bonus or tool controller and computes
 * its state, texts and price anew at each read, keeping only the "new" badge as its own memory.
 * The widget's current state selects a face, whose RefreshInternal copies the model's answers into
 * labels, images and buttons. Clicks travel the other way: a face reports the model's id to the
 * listener and changes no progress itself.
 */
#include "game/ui/game/upgrades/upgrade_cards.h"

#include "game/contracts/number_utils.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/guidance/targetables.h"
#include "game/shell/farming/farming_tools.h"
#include "game/ui/game/shop/cost_models.h"
#include "platform/text/localization.h"
#include "services/statistics/statistics.h"

namespace Norvane::Kestro {
namespace {

// Names the stat that the description should speak of by comparing each getter at the current and
// the next level. If POWER stays at 10 while SPEED goes from 1 to 1.2 and SELL changes as well,
// the answer is "SPEED".
std::string_view ImprovedStat(const IFarmingToolModel& tool) {
    using Stat = std::pair<std::string_view, float (IFarmingToolModel::*)(int) const>;
    // The order is the priority when a level changes several stats. The names become part of
    // localization keys, so they have to match the text sheet.
    constexpr Stat kStats[] = {{"POWER", &IFarmingToolModel::GetPower},
                               {"SPEED", &IFarmingToolModel::GetSpeed},
                               {"SELL", &IFarmingToolModel::GetSellMultiplier},
                               {"CRITICAL", &IFarmingToolModel::GetCriticalProbability},
                               {"EXTRA", &IFarmingToolModel::GetExtraProbability}};
    for (const auto& [name, valueAt] : kStats) {
        // Both values come from the same getter, so an exact float comparison is enough, and even
        // the smallest difference counts as a change.
        if ((tool.*valueAt)(tool.Level()) != (tool.*valueAt)(tool.Level() + 1)) return name;
    }
    // Reached when the next level changes nothing, so the description still gets a key.
    return "POWER";
}

}  // namespace

void UpgradeWidgetModel::InjectDependencies(Injector& inject) {
    inject(_container, _statistics);
}

bool UpgradeWidgetModel::IsNew() {
    // Above level 1 the answer is no, and the mark is neither read nor written.
    if (Level() > 1) return false;
    // Bought while the menu is open: what the badge announced is had now.
    if (_wasNew) return Level() == _newAtLevel;
    // First ask at level 0 with no mark: the counter reads 0, is set to 1, and the answer is true.
    // Asked again at level 0 it stays true through _wasNew; at level 1 it turns false. Another
    // model made later for the same id reads 1 and answers false.
    const std::string mark = "NEW_" + Id();
    _wasNew = _statistics->GetInt(mark) == 0;
    _newAtLevel = Level();
    _statistics->SetInt(mark, 1);
    return _wasNew;
}

eUpgradeState UpgradeWidgetBonusModel::GetState() const {
    // With a maximum of 10, level 9 is UNLOCKED and level 10 is MAX.
    return Level() < _bonus->Model()->GetMaxLevel() ? eState::UNLOCKED : eState::MAX;
}

std::string UpgradeWidgetBonusModel::Id() const {
    return _bonus->Model()->GetID();
}

int UpgradeWidgetBonusModel::Level() const {
    return _bonus->Model()->GetLevel();
}

std::string UpgradeWidgetBonusModel::GetTitle() const {
    return Localize(Id() + "_NAME", LanguageConstants::SHEET_BONUSES);
}

std::string UpgradeWidgetBonusModel::GetDescription() const {
    return Localize(Id() + "_DESC", LanguageConstants::SHEET_BONUSES);
}

std::shared_ptr<Sprite> UpgradeWidgetBonusModel::GetUpgradeIcon() const {
    // A bonus without a row is allowed and gives no icon; the face then switches its image off.
    const BonusSettings* row = Require(BonusesSettings::GetSettings()).GetBonusSettings(Id());
    return row ? row->icon : nullptr;
}

std::shared_ptr<UI::IBuyButtonModel> UpgradeWidgetBonusModel::GetCost() const {
    // The cast is to a reference, so a bonus model without level-up prices throws std::bad_cast
    // here rather than showing a wrong cost.
    const auto& priced = dynamic_cast<const IKestroBonusModel&>(Require(_bonus->Model()));
    return BuyButtonModel::Of(*_container, priced.GetLevelUpResource(), priced.GetLevelUpPrice());
}

void UpgradeWidgetFarmingToolModel::InjectDependencies(Injector& inject) {
    // The base call supplies the container that GetCost uses and the statistics that IsNew uses.
    UpgradeWidgetModel::InjectDependencies(inject);
    inject(_toolsService);
}

eUpgradeState UpgradeWidgetFarmingToolModel::GetState() const {
    return Level() < _tool->Model().StaticModel().MaxLevel() ? eState::UNLOCKED : eState::MAX;
}

std::string UpgradeWidgetFarmingToolModel::Id() const {
    return _tool->Model().Id();
}

int UpgradeWidgetFarmingToolModel::Level() const {
    return _tool->Model().Level();
}

std::string UpgradeWidgetFarmingToolModel::GetDescription() const {
    // For the stat "SPEED" the key is TOOL_UPGRADE_SPEED_DESC.
    return Localize(fmt::format("TOOL_UPGRADE_{}_DESC", ImprovedStat(_tool->Model())), LanguageConstants::SHEET_TOOLS);
}

std::shared_ptr<UI::IBuyButtonModel> UpgradeWidgetFarmingToolModel::GetCost() const {
    return BuyButtonModel::Of(*_container, _tool->Model().GetLevelUpCurrencyCost(), _tool->Model().GetLevelUpCost());
}

bool UpgradeWidgetFarmingToolModel::IsGolden() const {
    return _tool->IsGolden();
}

bool UpgradeWidgetFarmingToolModel::ShowGoldenSpot() const {
    // A tool at level 0 shows no golden slot, even if its kind can be golden.
    return Level() > 0 && _tool->Model().StaticModel().CanBeGolden();
}

void UpgradeBaseState::Fields(FieldList& field) {
    field("_upgradeImage", _upgradeImage);
    field("_titleLabel", _titleLabel);
    field("_goldenBackground", _goldenBackground);
    field("_goldenButtonHolder", _goldenButtonHolder);
    field("_goldenAcquiredMark", _goldenAcquiredMark);
    field("_goldenUpgradeButton", _goldenUpgradeButton);
}

void UpgradeBaseState::InitializeInternal() {
    if (_goldenUpgradeButton) _goldenUpgradeButton->Initialize();
}

void UpgradeBaseState::DisposeInternal() {
    if (_goldenUpgradeButton) _goldenUpgradeButton->Dispose();
}

void UpgradeBaseState::SubscribeToEventsInternal() {
    if (!_goldenUpgradeButton) return;
    // The id is read from the model at the click, not when subscribing, so a card given another
    // model reports the current one.
    _subscriptions +=
        _goldenUpgradeButton->onClick.Connect([this] { _listener->OnGoldUpgradeButtonClicked(Require(_model).Id()); });
}

void UpgradeBaseState::RefreshInternal() {
    const auto icon = _model->UpgradeIcon();
    _upgradeImage->SetSprite(icon);
    // Without an icon the image is disabled, so no empty picture is drawn.
    _upgradeImage->SetEnabled(icon != nullptr);
    _titleLabel->SetText(_model->Title());
    if (!_goldenButtonHolder) return;
    const bool isGolden = _model->IsGolden();
    _goldenButtonHolder->SetActive(_model->ShowGoldenSpot());
    _goldenBackground->SetActive(isGolden);
    _goldenAcquiredMark->SetActive(isGolden);
    // The button gives way to the acquired mark, so a golden tool cannot be bought as golden again
    // from its card.
    if (_goldenUpgradeButton) _goldenUpgradeButton->GetObject().SetActive(!isGolden);
}

void UpgradeDescribedState::Fields(FieldList& field) {
    UpgradeBaseState::Fields(field);
    field("_descriptionLabel", _descriptionLabel);
    field("_levelLabel", _levelLabel);
}

void UpgradeDescribedState::RefreshInternal() {
    UpgradeBaseState::RefreshInternal();
    _levelLabel->SetText(NumberUtils::ToReadableValue(_model->Level()));
    _descriptionLabel->SetText(_model->Description());
}

void UpgradeUnlockedState::Fields(FieldList& field) {
    UpgradeDescribedState::Fields(field);
    field("_levelTab", _levelTab);
    field("_newTab", _newTab);
    field("_buyButton", _buyButton);
    field("_targetable", _targetable);
}

void UpgradeUnlockedState::InitializeInternal() {
    UpgradeDescribedState::InitializeInternal();
    _buyButton->Initialize();
}

void UpgradeUnlockedState::DisposeInternal() {
    // Undone in reverse order of InitializeInternal: the button of this face first, then what the
    // base set up.
    _buyButton->Dispose();
    UpgradeDescribedState::DisposeInternal();
}

void UpgradeUnlockedState::SubscribeToEventsInternal() {
    UpgradeDescribedState::SubscribeToEventsInternal();
    _subscriptions += _buyButton->onClick.Connect(
        [this] { _listener->OnBuyButtonClicked(Require(_model).Id(), _model->UpgradeType()); });
    _buyButton->SetNoResourcesAction(Guarded(this, [this] {
        // Reports just the first resource of the price, so the cost has to list at least one.
        _listener->OnBuyWithoutResourcesButtonClicked(Require(_model).Id(), *_model->Cost()->ResourcesCost().front());
    }));
}

void UpgradeUnlockedState::RefreshInternal() {
    UpgradeDescribedState::RefreshInternal();
    _buyButton->SetData(_model->Cost());
    // Asking also records the item as seen, so it happens when the card is really drawn. One
    // answer serves both tabs, which keeps them opposite.
    const bool isNew = _model->IsNew();
    _newTab->SetActive(isNew);
    _levelTab->SetActive(!isNew);
    _buyButton->GetObject().SetName("Buy_" + _model->Id());
    // The target is unregistered while it still holds its old key. Setting the new key first would
    // leave the old one without a way to be taken off.
    _targetable->UnRegister();
    _targetable->SetKey(_model->Id());
}

void UpgradeWidget::Fields(FieldList& field) {
    WidgetWithStatesAnimated::Fields(field);
    field("_appearAnimator", _appearAnimator);
}

}  // namespace Norvane::Kestro
