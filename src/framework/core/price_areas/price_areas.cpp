/*
 * Keeps what each price area costs and what has been paid, and carries an area from payment to
 * completion. The system creates a controller for an id, lets it build its model from the
 * repository, and applies the saved entry. Each credited payment updates the visual and starts a
 * status check. Once nothing is owed, that check hides the visual, marks the area completed,
 * informs requirements and listener, and saves. Loading starts the same check, so an area that was
 * paid off but not completed finishes then.
 */
#include "framework/core/price_areas/price_areas.h"

#include <algorithm>

#include "framework/core/save/save_system.h"
#include "framework/core/shared/utils.h"

namespace Norvane::Zandor {

PriceAreaDuplicatedIDException::PriceAreaDuplicatedIDException(const std::string& priceAreaID,
                                                               const std::shared_ptr<IDebugData>& debugData)
    : ZandorBaseException("Trying to register an already registered PriceArea with id " + priceAreaID, debugData),
      PriceAreaID(priceAreaID) {}

void PriceAreaProductRequirement::Fields(FieldList& field) {
    field("ProductID", ProductID);
    field("TotalRequiredAmount", TotalRequiredAmount);
}

void PriceAreaPersistentData::Fields(FieldList& field) {
    field("id", id);
    field("currentStatus", currentStatus);
    field("products", products);
}

void PriceAreaSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("entities", entities);
}

// Both maps get the same keys, so a required product has an entry in each, with 0 paid at first.
PriceAreaModel::PriceAreaModel(std::shared_ptr<IPriceAreaStaticModel> staticModel)
    : _staticModel(std::move(staticModel)) {
    for (const auto& [product, total] : Require(_staticModel).Requirements()) {
        _productsRequiredAmount.Add(product, total);
        _productsAddedAmount.Add(product, 0);
    }
}

// Null for a product the area does not ask for. The pointer leads into the static model's own
// list, so do not keep it beyond that model.
const PriceAreaProductRequirement* PriceAreaModel::GetProductRequirement(std::string_view productID) const {
    const auto& requirements = _staticModel->Requirements();
    const auto found = std::ranges::find(requirements, productID, &PriceAreaProductRequirement::ProductID);
    return found == requirements.end() ? nullptr : &*found;
}

std::vector<std::string> PriceAreaModel::GetProductsToFulfill() const {
    std::vector<std::string> products = _productsRequiredAmount.Keys();
    std::erase_if(products, [this](const std::string& product) { return IsRequirementFulfilled(product); });
    return products;
}

bool PriceAreaModel::AreRequirementsFulfilled() const {
    // What is drawn over a pad asks this every frame: it makes no list of what is still wanted.
    return std::ranges::all_of(_productsRequiredAmount, [this](const auto& required) {
        // Paying more than the total counts as fulfilled: a saved 50 against a price of 40 still
        // completes the area.
        return required.second <= GetPaidAmount(required.first);
    });
}

double PriceAreaModel::GetRemainigAmount(std::string_view productId) const {
    return _productsRequiredAmount.At(productId) - GetPaidAmount(productId);
}

void PriceAreaModel::Show() {
    // Only a hidden area changes, so showing a completed one again does not reopen it.
    if (_currentStatus == EPriceAreaStatus::HIDDEN) _currentStatus = EPriceAreaStatus::UNCOMPLETED;
}

void PriceAreaController::Initialize(const PriceAreaControllerConfig& config) {
    _config = config;
    _model = std::make_shared<PriceAreaModel>(config.Repository->GetStaticModel(config.ID));
    _shownModel = _model;
}

void PriceAreaController::Show() {
    _model->Show();
    if (Visual()) Visual()->OnShow(_model);
}

RoutineHandle PriceAreaController::Add(std::string_view product, double amount) {
    const double remaining = _model->GetRemainigAmount(product);
    // Once everything is paid, further calls stop here. That keeps a payment during the hide from
    // starting a second completion.
    if (remaining <= 0) return {};
    // Any excess is dropped: with 3 remaining, an amount of 5 credits 3.
    _model->AddAmount(product, std::min(amount, remaining));
    RefreshProgress();
    return StartDetached(UpdateStatus());
}

PriceAreaPersistentData PriceAreaController::GeneratePersistentData() const {
    PriceAreaPersistentData data{.id = ID(), .currentStatus = _model->CurrentStatus()};
    // A completed area is saved without amounts. `Load` fills in the current totals instead, so it
    // stays fully paid even if the price has changed from 100 to 150.
    if (data.currentStatus == EPriceAreaStatus::COMPLETED) return data;
    auto& paid = data.products.emplace();
    for (const auto& [product, total] : _model->StaticModel()->Requirements()) {
        paid.Set(product, _model->GetPaidAmount(product));
    }
    return data;
}

void PriceAreaController::InjectDependencies(Injector& inject) {
    inject(_requirementsSystem);
    inject.Optional(_saveSystem);
}

// Adds the saved amounts to those in the model, so it expects a freshly initialised controller; a
// second call would count them twice. An entry for another id is ignored.
void PriceAreaController::Load(const PriceAreaPersistentData& data) {
    if (data.id != ID()) return;
    _model->SetCurrentStatus(data.currentStatus);
    const bool isCompleted = data.currentStatus == EPriceAreaStatus::COMPLETED;
    for (const auto& [product, total] : _model->StaticModel()->Requirements()) {
        const double saved = data.products ? data.products->Get(product) : 0;
        _model->AddAmount(product, isCompleted ? total : saved);
    }
    // Finishes an area that was fully paid when saved but had not completed. One saved as
    // completed skips this, so its listener is not called again.
    if (!isCompleted) StartDetached(UpdateStatus());
}

void PriceAreaController::RefreshProgress() {
    if (Visual()) Visual()->OnProgress();
}

Routine PriceAreaController::UpdateStatus() {
    if (!_model->AreRequirementsFulfilled()) co_return;
    if (Visual()) {
        co_await Visual()->OnHide();
        // Its scene went in mid-hide. The area stays fully paid, and completes when it is loaded again.
        if (!Visual()) co_return;
    }
    // Set before `Notify`, so that requirements asking about this area already see it completed.
    _model->SetCurrentStatus(EPriceAreaStatus::COMPLETED);
    // Taken before `Notify` and tested after it, since the reaction may remove the listener's
    // object, and a `Ref` then tests false.
    const Ref<IPriceAreaEventsEmitter> listener = _config.Listener;
    _requirementsSystem->Notify(RequirementsCommonChannels::PriceAreas);
    if (listener) listener->OnPriceAreaComplete();
    // Comes last, so that the save includes what the listener has done.
    if (_saveSystem) _saveSystem->SaveProgress();
}

void PriceAreaSystem::Dispose() {
    // Behaviours may still hold their controllers, so dropping them from the map would not be
    // enough to shut them down.
    for (const auto& area : _byId.Values()) area->Dispose();
    _byId.Clear();
}

std::shared_ptr<IPriceAreaController> PriceAreaSystem::Create(const PriceAreaControllerConfig& config) {
    auto controller = _container->ResolveShared<IPriceAreaController>();
    CreateWithController(config, controller);
    return controller;
}

void PriceAreaSystem::CreateWithController(const PriceAreaControllerConfig& config,
                                           std::shared_ptr<IPriceAreaController> controller) {
    // Checked before anything else, so a duplicate leaves both the registered area and the new
    // controller untouched.
    if (_byId.Contains(config.ID)) throw PriceAreaDuplicatedIDException(config.ID, config.DebugData);
    Require(controller).Initialize(config);
    // `Load` needs the model that `Initialize` builds. Registration follows both, so if either
    // throws, the id stays free.
    if (const auto* saved = SavedEntry(config.ID)) controller->Load(*saved);
    _byId.Add(config.ID, std::move(controller));
}

PriceAreaList PriceAreaSystem::Find(const std::function<bool(IPriceAreaController&)>& filter) const {
    // Asked for several times a frame: only what passes is copied.
    PriceAreaList found;
    for (const auto& [id, area] : _byId) {
        // The filter runs while the map is being walked, so it must not create or dispose areas.
        if (filter(*area)) found.push_back(area);
    }
    return found;
}

bool PriceAreaSystem::IsLoadable(const SystemPersistentData& data) const {
    return IsLoadableAs<PriceAreaSystemPersistentData>(data, [](const PriceAreaSystemPersistentData& record) {
        return std::ranges::all_of(record.entities.Values(), [](const PriceAreaPersistentData& area) {
            // Rejects the whole record if one area has an unknown status or a paid amount that is
            // negative or NaN, as NaN fails the comparison too. Missing amounts are fine, since
            // completed areas are saved without them.
            return IsNamedValue(area.currentStatus) &&
                   std::ranges::all_of(area.products ? area.products->Values() : std::vector<double>(),
                                       [](double paid) { return paid >= 0; });
        });
    });
}

void PriceAreaDomainInstaller::Install(Container& container) {
    // One instance serves both interfaces, so what is saved is what was created. Controllers are
    // transient because each area needs its own state.
    container.Single<PriceAreaSystem, IPriceAreaSystem, IPriceAreaPersistenceService>();
    container.Transient<PriceAreaController, IPriceAreaController>();
}

}  // namespace Norvane::Zandor
