/*
 * Keeps the books of one deposit: units held, units on their way, and the scene instances that
 * show the held ones. The bulk methods and Load go through AddAmount and SubstractAmount, which
 * change the count, then the shown units, and tell the listener last. Initialize must come first,
 * as it empties everything and sets the listener, visuals and pool.
 */
#include "framework/world/deposits/deposit_controller.h"

namespace Norvane::Zandor {
namespace {

void Increase(ProductAmounts& amounts, std::string_view product, int amount) {
    if (amount > 0) amounts[product] += amount;
}

// Stops at zero and leaves an unknown product without an entry: 5 taken from 2 gives 0. Incoming
// units rely on this, as they are subtracted without a check beforehand.
void Decrease(ProductAmounts& amounts, std::string_view product, int amount) {
    int* held = amounts.Find(product);
    if (held && amount > 0) *held = std::max(0, *held - amount);
}

}  // namespace

void AbstractDepositController::Initialize(std::string_view id, const DepositControllerConfig& config) {
    _id = id;
    _config = config;
    _listener = config.listener;
    _visualDataProvider = config.visualDataProvider;
    _productsPool = config.productsPool;
    _amounts.Clear();
    _incomingProducts.Clear();
    _allowedProducts.clear();
    _productsLocked.clear();
    _depositedProducts.clear();
    _maxAmount = -1;
}

bool AbstractDepositController::SetAllowedProducts(const std::vector<std::string>& products) {
    bool all = true;
    // The call stands before "&& all", so that a refusal does not short-circuit the products after
    // it.
    for (const std::string& product : products) all = SetAllowedProduct(product) && all;
    return all;
}

bool AbstractDepositController::SetAllowedProduct(const std::string& product) {
    // A locked product is refused even when it is listed already.
    if (_productsLocked.contains(product)) return false;
    if (std::ranges::count(_allowedProducts, product) == 0) _allowedProducts.push_back(product);
    return true;
}

bool AbstractDepositController::AllowsProducts(const std::vector<std::string>& products) const {
    return std::ranges::all_of(products, [this](const std::string& product) { return AllowsProduct(product); });
}

bool AbstractDepositController::IsListedOrAllAllowed(std::string_view product) const {
    return _allowAllProducts || std::ranges::count(_allowedProducts, product) > 0;
}

bool AbstractDepositController::CanSubstractAmount(std::string_view product, int amount) const {
    return GetAmount(product) >= amount;
}

bool AbstractDepositController::CanAddAmount(std::string_view, int amount) const {
    // Incoming units take up room as well: with a limit of 10, 6 held and 3 incoming, 1 more fits
    // and 2 do not. Comparing with the room left avoids a sum that could overflow.
    return !HasAmountLimit() || amount <= _maxAmount - GetTotalAmount();
}

int AbstractDepositController::GetTotalAmount() const {
    int total = 0;
    for (const auto& [product, amount] : _amounts) total += amount;
    for (const auto& [product, amount] : _incomingProducts) total += amount;
    return total;
}

bool AbstractDepositController::AddAmounts(const std::vector<TransactionProduct>& products) {
    bool all = true;
    // Unlike &&, &= still makes the call once a refusal has been met.
    for (const auto& [product, amount] : products) all &= AddAmount(product, amount);
    return all;
}

bool AbstractDepositController::SubstractAmounts(const std::vector<TransactionProduct>& products) {
    bool all = true;
    for (const auto& [product, amount] : products) all &= SubstractAmount(product, amount);
    return all;
}

void AbstractDepositController::AddIncomingProducts(const std::vector<TransactionProduct>& products) {
    for (const auto& [product, amount] : products) AddIncomingProduct(product, amount);
}

void AbstractDepositController::SubstractIncomingProducts(const std::vector<TransactionProduct>& products) {
    for (const auto& [product, amount] : products) SubstractIncomingProduct(product, amount);
}

// All or nothing: an amount that does not fit whole changes nothing and the listener is not told.
bool AbstractDepositController::AddAmount(std::string_view product, int amount) {
    if (!CanAddAmount(product, amount)) return false;
    Increase(_amounts, product, amount);
    for (int i = 0; i < amount; ++i) ShowUnit(product);
    if (_listener) _listener->OnAdd(*this, product, amount);
    return true;
}

bool AbstractDepositController::SubstractAmount(std::string_view product, int amount) {
    if (!CanSubstractAmount(product, amount)) return false;
    const std::string id(product);  // it may be the id of a unit that is about to be hidden
    Decrease(_amounts, id, amount);
    for (int i = 0; i < amount; ++i) HideUnit(id);
    if (_listener) _listener->OnSubstract(*this, id, amount);
    return true;
}

void AbstractDepositController::AddIncomingProduct(std::string_view product, int amount) {
    Increase(_incomingProducts, product, amount);
}

void AbstractDepositController::SubstractIncomingProduct(std::string_view product, int amount) {
    Decrease(_incomingProducts, product, amount);
}

void AbstractDepositController::ShowUnit(std::string_view product) {
    // Without a pool or a place to show units, the deposit only counts them.
    if (!_productsPool || !_visualDataProvider) return;
    const int slot = static_cast<int>(_depositedProducts.size());
    SceneObject& instance = _productsPool->GetProductInstance(product);
    Transform& transform = instance.GetTransform();
    transform.SetParent(&_visualDataProvider->GetDepositTransform(), false);
    transform.SetLocalPosition(_visualDataProvider->GetSlotLocalPosition(slot));
    transform.SetLocalRotation(_visualDataProvider->GetSlotLocalRotation(slot));
    // Activated last, once it has its parent and its place, so that it does not show where it was
    // before.
    instance.SetActive(true);
    _depositedProducts.push_back({std::string(product), transform});
}

void AbstractDepositController::HideUnit(std::string_view product) {
    // Searches from the back, so the unit of this product that was shown last goes first.
    const auto unit = std::find_if(_depositedProducts.rbegin(), _depositedProducts.rend(),
                                   [&](const DepositedProduct& shown) { return shown.id == product; });
    if (unit == _depositedProducts.rend()) return;
    // Copied because the erase below ends the life of the entry. For the last entry,
    // std::next(unit).base() is end() - 1, the forward iterator to that same entry.
    const Ref<Transform> transform = unit->transform;
    _depositedProducts.erase(std::next(unit).base());
    if (!transform) return;
    transform->GetObject().SetActive(false);
    // The pool needs no test: entries exist only if ShowUnit had one, and Dispose drops both
    // together.
    _productsPool->PoolProductInstance(product, transform->GetObject());
}

void AbstractDepositController::Dispose() {
    _listener = nullptr;
    _visualDataProvider = nullptr;
    _productsPool = nullptr;
    _depositedProducts.clear();
}

DepositControllerPersistentData AbstractDepositController::GeneratePersistentData() const {
    DepositControllerPersistentData data{_amounts};
    // With 4 held and 2 incoming, 6 are saved; the deposit's own counts do not change.
    for (const auto& [product, amount] : _incomingProducts) Increase(data.products, product, amount);
    return data;
}

// Adds to what is held and obeys the limit, so it belongs after Initialize and before
// SetMaxAmount.
void AbstractDepositController::Load(const DepositControllerPersistentData& data) {
    for (const auto& [product, amount] : data.products) AddAmount(product, amount);
}

bool VariableOnEmptyDepositController::AllowsProduct(std::string_view product) const {
    // The total includes incoming units, so an unlisted product is turned down as soon as anything
    // is on its way here.
    return IsListedOrAllAllowed(product) || GetTotalAmount() == 0;
}

}  // namespace Norvane::Zandor
