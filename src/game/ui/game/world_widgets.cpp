/*
 * Draws the world widgets from their models. A deposit widget respawns its product icons and
 * rewrites its capacity at each refresh, and the output widget then adds a background colour that
 * tells whether it is full. The ad widget shows one product and an amount, and reports a watched
 * video to its listener. Field names given as strings tie the members to the scene's data, so they
 * must match it.
 */
#include "game/ui/game/world_widgets.h"

#include "game/contracts/number_utils.h"

namespace Norvane::Kestro {

template <class MODEL>
void DepositProductsWidget<MODEL>::Fields(FieldList& field) {
    field("_productsPool", _productsPool);
    field("_currentAmountLabel", _currentAmountLabel);
    field("_maxAmountLabel", _maxAmountLabel);
    field("_separator", _separator);
}

template <class MODEL>
void DepositProductsWidget<MODEL>::RefreshInternal() {
    RefreshProducts();
    RefreshCapacity();
}

template <class MODEL>
void DepositProductsWidget<MODEL>::RefreshProducts() {
    // The old icons go first, so that the pool holds just the products that the model lists now.
    _productsPool->DespawnWidgets();
    _productsPool->SpawnWidgets(this->_model->Products());
}

template <class MODEL>
void DepositProductsWidget<MODEL>::RefreshCapacity() {
    _currentAmountLabel->SetText(NumberUtils::ToReadableValue(this->_model->CurrentAmount()));
    // With a maximum of 0 the text is emptied and the label and separator are switched off; with
    // 50 all of them show. The separator is checked for null as it may not be set.
    _maxAmountLabel->SetText(HasLimit() ? NumberUtils::ToReadableValue(this->_model->MaxAmount()) : "");
    _maxAmountLabel->GetObject().SetActive(HasLimit());
    if (_separator) _separator->SetActive(HasLimit());
}

// The template's bodies are in this file, so each model type needs an instantiation here and its
// extern counterpart in the header.
template class DepositProductsWidget<IDepositInputWidgetModel>;
template class DepositProductsWidget<IDepositOutputWidgetModel>;

void DepositOutputWidget::Fields(FieldList& field) {
    DepositProductsWidget::Fields(field);
    field("_background", _background);
    field("_notFullColor", _notFullColor);
    field("_fullColor", _fullColor);
}

void DepositOutputWidget::RefreshInternal() {
    DepositProductsWidget::RefreshInternal();
    _background->SetColor(IsFull() ? _fullColor : _notFullColor);
}

void OrderCustomerProductsWidget::SetData(const std::string& orderId) {
    // The argument is a model, so this picks the inherited overload and does not call itself.
    SetData(_ordersService->GetOrderProductsModel(orderId));
    Refresh();
}

void ProductAdWidget::Fields(FieldList& field) {
    field("_videoButton", _videoButton);
    field("_productIcon", _productIcon);
    field("_productAmountLabel", _productAmountLabel);
}

void ProductAdWidget::SetDeposit(const std::shared_ptr<Zandor::IDepositController>& deposit) {
    SetData(_depositsService->GetProductAdModel(deposit));
}

void ProductAdWidget::SubscribeToEventsInternal() {
    _videoButton->SubscribeToEvents();
    _subscriptions += _videoButton->onVideoWatched.Connect([this] { OnVideoWatched(); });
}

void ProductAdWidget::RefreshInternal() {
    // Without a product the icon is left as it was, while the amount is still rewritten.
    if (const auto product = _model->GetProductWidgetModel()) _productIcon->SetSprite(product->ProductIcon());
    _productAmountLabel->SetText(NumberUtils::ToReadableValueDelta(_model->Amount()));
}

void ProductAdWidget::OnVideoWatched() {
    // Asks for the product at this moment, not when the video started. If the deposit has gone
    // meanwhile there is no product, and the listener hears nothing.
    if (const auto product = Require(_model).GetProductWidgetModel()) _listener->OnVideoWatched(product->ProductId());
}

}  // namespace Norvane::Kestro
