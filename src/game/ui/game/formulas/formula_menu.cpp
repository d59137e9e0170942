/*
 * Fills the recipe book and answers its buttons. The menu model turns the unlocked formulas into
 * card models, the view spawns a card for each, and a card draws its title, products, new mark and
 * camera button from its model. A click goes from the card to its listener with the formula's id,
 * and the service turns that id into a zone for the camera.
 */
#include "game/ui/game/formulas/formula_menu.h"

#include "game/progression/guidance/camera_points.h"
#include "platform/text/localization.h"
#include "services/statistics/statistics.h"

namespace Norvane::Kestro {

void FormulaWidgetModel::InjectDependencies(Injector& inject) {
    inject(_container, _statistics, _search);
}

// Looks the name up by the id of the exit product, so a formula needs no text of its own. The
// product's model is built anew for this.
std::string FormulaWidgetModel::FormulaTitle() const {
    return Localize(ExitProduct()->ProductId(), LanguageConstants::SHEET_PRODUCTS);
}

// The mark lives in the statistics under the formula's id: for an id `bread` the key is
// `NEW_bread`. While it is not 1 the formula is new; it is read before it is set, so the first ask
// gives true and later ones false.
bool FormulaWidgetModel::IsNew() {
    const std::string mark = "NEW_" + FormulaId();
    const bool isNew = _statistics->GetInt(mark) != 1;
    _statistics->SetInt(mark, 1);
    return isNew;
}

ProductWidgetModels FormulaWidgetModel::ModelsOf(const OrderedMap<std::string, int>& products) const {
    ProductWidgetModels models;
    for (const auto& [id, amount] : products) models.push_back(_container->Create<ProductWidgetModel>(id, amount));
    return models;
}

std::vector<std::shared_ptr<IFormulaWidgetModel>> FormulaMenuModel::FormulaModels() const {
    std::vector<std::shared_ptr<IFormulaWidgetModel>> models;
    for (const auto& formula : _search->GetUnlockedFormulas())
        models.push_back(_container->Create<FormulaWidgetModel>(formula));
    return models;
}

void FormulaMenuService::InjectDependencies(Injector& inject) {
    inject(_container, _search, _cameraPoints);
}

// An empty zone id means there is nowhere to fly, and the menus then stay open.
void FormulaMenuService::Navigate(const std::string& formulaId) {
    constexpr float kSeconds = 2;
    const std::string zoneId = _search->GetZoneIdAssociatedToFormula(formulaId);
    if (!zoneId.empty()) _cameraPoints->PlayCameraAnimationClosingMenus(zoneId, kSeconds);
}

void FormulaWidget::Fields(FieldList& field) {
    field("_appearAnimator", _appearAnimator);
    field("_titleLabel", _titleLabel);
    field("_exitProductWidget", _exitProductWidget);
    field("_entryProductsPool", _entryProductsPool);
    field("_newTab", _newTab);
    field("_navigationButton", _navigationButton);
}

void FormulaWidget::InitializeInternal() {
    _exitProductWidget->Initialize();
    _entryProductsPool->Initialize();
    _navigationButton->Initialize();
}

void FormulaWidget::DisposeInternal() {
    _exitProductWidget->Dispose();
    _entryProductsPool->Dispose();
    _navigationButton->Dispose();
}

void FormulaWidget::SubscribeToEventsInternal() {
    // The model is read at the click, not when the button is connected, so a card given another
    // formula since then reports the right id.
    _subscriptions += _navigationButton->onClick.Connect(
        [this] { _listener->OnNavigationButtonClicked(Require(_model).FormulaId()); });
}

void FormulaWidget::SetDataInternal(const std::shared_ptr<IFormulaWidgetModel>& model) {
    _titleLabel->SetText(model->FormulaTitle());
    _exitProductWidget->SetData(model->ExitProduct());
    // The old entries go back before the new ones are spawned, or a reused card would keep the
    // products of its last formula.
    _entryProductsPool->DespawnWidgets();
    _entryProductsPool->SpawnWidgets(model->EntryProducts());
    _entryProductsPool->RefreshWidgets();
}

void FormulaWidget::RefreshInternal() {
    _exitProductWidget->Refresh();
    // This ask uses up the new mark, so the tab shows at a formula's first refresh and is gone at
    // the next.
    _newTab->SetActive(_model->IsNew());
    _navigationButton->GetObject().SetActive(_model->CanNavigate());
}

void FormulaMenuView::SetModelInternal(const std::shared_ptr<IFormulaMenuModel>& model) {
    // Setting a model rebuilds the whole list, so formulas unlocked since the last time get their
    // cards here.
    _cardPool->DespawnWidgets();
    _cardPool->SpawnWidgets(model->FormulaModels());
}

}  // namespace Norvane::Kestro
