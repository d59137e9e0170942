/*
 * Fills the product widgets from their models: the icon, the amount, the progress bar, and the
 * separators in a row of products. A progress bar is drawn at once when it gets its data and
 * animated on later refreshes. The pool adds separators as it spawns products, so the order of
 * spawning is the order on screen.
 */
#include "game/ui/game/product_widgets.h"

#include "kernel/utils/time_format.h"

namespace Norvane::Kestro {
namespace {

// How long the bar takes to move to a changed amount.
constexpr float kProgressSeconds = 0.12f;

}  // namespace

std::string ProductWidgetModel::Amount() const {
    return Core::IntExtensions::ToDotSeparated(_amount, "N0");
}

void ProductWidget::Fields(FieldList& field) {
    field("_productImage", _productImage);
    field("_amountLabel", _amountLabel);
}

void ProductWidget::SetDataInternal(const std::shared_ptr<IProductWidgetModel>& model) {
    _productImage->SetSprite(Require(model).ProductIcon());
    if (_amountLabel) _amountLabel->SetText(model->Amount());
}

void ProductProgressBaseState::SetDataInternal(const std::shared_ptr<IProductProgressWidgetModel>& model) {
    _productImage->SetSprite(Require(model).ProductIcon());
}

void ProductProgressInProgressState::Fields(FieldList& field) {
    ProductProgressBaseState::Fields(field);
    field("_progressBar", _progressBar);
}

void ProductProgressInProgressState::SetDataInternal(const std::shared_ptr<IProductProgressWidgetModel>& model) {
    ProductProgressBaseState::SetDataInternal(model);
    _progressBar->SetData(model->ProgressBarModel());
    // A bar from the pool would otherwise move from where its last product left it.
    _progressBar->Refresh();
}

void ProductProgressInProgressState::RefreshInternal() {
    _progressBar->RefreshAnimated(kProgressSeconds);
}

void ProductProgressWidgetPool::Fields(FieldList& field) {
    WidgetPool::Fields(field);
    field("_separatorPool", _separatorPool);
}

void ProductProgressWidgetPool::InitializeInternal() {
    WidgetPool::InitializeInternal();
    _separatorPool->Initialize();
}

void ProductProgressWidgetPool::DisposeInternal() {
    WidgetPool::DisposeInternal();
    _separatorPool->Dispose();
}

void ProductProgressWidgetPool::SpawnWidgetInternal(ProductProgressWidget& spawnedWidget) {
    // Moved to the end each time, since a reused widget may still stand where it was in an earlier
    // row.
    spawnedWidget.GetTransform().SetAsLastSibling();
    // The last product gets no separator after it. With three models, counts of 1 and 2 pass and
    // add separators with the data 0 and 1; a count of 3 returns here.
    if (Widgets().size() >= _models.size()) return;
    _separatorPool->SpawnWidget(static_cast<int>(Widgets().size()) - 1).GetTransform().SetAsLastSibling();
}

}  // namespace Norvane::Kestro
