/*
 * Looks products up in a catalogue and spawns their 3D instances from pools. The settings rows
 * feed two separate paths: the repository copies them into a map that the products system answers
 * from, while the pool service makes a pool for each row when its Initialize is called. Both throw
 * ProductNotFound for an id they don't hold, so spawning before the pools are built fails in the
 * same way as an unknown product.
 */
#include "framework/world/products/products.h"

#include "platform/canvas/graphic.h"
#include "platform/canvas/sprite.h"

namespace Norvane::Zandor {

ProductNotFound::ProductNotFound(std::string_view productId)
    : std::runtime_error(fmt::format(
          "Product {} doesn't exists in the list of products. Add it to Edit -> Project Settings -> Zandor/Products",
          productId)),
      _productId(productId) {}

void ProductSettingsStaticModel::Fields(FieldList& field) {
    field("Id", Id);
    field("LocalizationKey", LocalizationKey);
    field("Template3D", Template3D);
    field("ProductSprite", ProductSprite);
    field("ProductImage", ProductImage);
    field("ProductPrice", ProductPrice);
    field("_hasCurrencyAssociated", _hasCurrencyAssociated);
    field("_currencyAssociated", _currencyAssociated);
}

// Each model is a copy of its row, so it stays valid when Products is edited, and shows none of
// the edits.
std::vector<std::shared_ptr<IProductStaticModel>> ProductSettings::GetProducts() const {
    std::vector<std::shared_ptr<IProductStaticModel>> products;
    for (const auto& row : Products) products.push_back(std::make_shared<ProductSettingsStaticModel>(row));
    return products;
}

// The first row wins if an id occurs twice. The pointer leads into Products, so a change to the
// list can leave it dangling.
const ProductSettingsStaticModel* ProductSettings::GetProductSettings(std::string_view productId) const {
    const auto row = std::ranges::find(Products, productId, &ProductSettingsStaticModel::Id);
    if (row != Products.end()) return &*row;
    Log::Error("Product {} could not be found", productId);
    return nullptr;
}

ProductsById ProductsSettingsRepository::GetAllProducts() {
    ProductsById products;
    for (const auto& product : Require(ProductSettings::GetSettings()).GetProducts()) {
        products.Add(product->GetID(), product);
    }
    return products;
}

// Replaces the whole catalogue, and is the one way for later changes in the settings to reach it.
void ProductsSystem::Initialize(IProductsRepository& repository) {
    _repository = &repository;
    _products = repository.GetAllProducts();
}

IProductStaticModel& ProductsSystem::GetProduct(std::string_view id) {
    const auto* product = _products.Find(id);
    if (!product) throw ProductNotFound(id);
    return Require(*product);
}

void ProductPoolService::InjectDependencies(Injector& inject) {
    inject(_componentsSystem, _container);
    inject.ById("PoolParent", _poolParent);
}

void ProductPoolService::Initialize() {
    _internalPools.Clear();
    _poolParents.Clear();
    for (const auto& row : Require(ProductSettings::GetSettings()).Products) {
        Transform& parent = SceneObject::Create("Pool_Product_" + row.Id, _poolParent.Get()).GetTransform();
        // Filled in step with _internalPools, so an id found in one map is in the other too.
        _poolParents.Add(row.Id, parent);
        _internalPools.Add(row.Id, std::make_shared<PoolBehaviour<IProductPooleable>>(row.Template3D, parent,
                                                                                      *_container, *_componentsSystem));
    }
}

void ProductPoolService::Dispose() {
    // The pools are disposed while the map still leads to them; clearing it first would skip this
    // step.
    for (const auto& [id, pool] : _internalPools) pool->Dispose();
    _internalPools.Clear();
    _poolParents.Clear();
}

IProductPooleable& ProductPoolService::SpawnProduct(std::string_view productId) {
    const auto pool = _internalPools.Get(productId);
    if (!pool) throw ProductNotFound(productId);
    return pool->Take();
}

// The pool is found by the id that the instance itself carries, so that id has to match the one in
// the settings row.
void ProductPoolService::DespawnProduct(IProductPooleable& product) {
    const auto pool = _internalPools.Get(product.Id());
    if (!pool) return;
    pool->Release(product);
    // Whoever spawned the instance may have hung it elsewhere, so it is put back under its pool's
    // own parent.
    product.GetSceneObject().GetTransform().SetParent(_poolParents.At(product.Id()).Get(), false);
}

void ProductsDomainInstaller::Install(Container& container) {
    container.Single<ProductsSystem, IProductsSystem>();
}

void ProductsServicesInstaller::Install(Container& container) {
    container.Single<ProductsSettingsRepository, IProductsRepository>();
}

void ProductsModuleInstaller::Install(Container& container) {
    InstallLayers<ProductsDomainInstaller, ProductsServicesInstaller, ProductsUseCasesInstaller>(container);
}

void RegisterProductsTypes(TypeRegistry& types) {
    types.Add<ProductSettings, ProductPooleable>();
}

}  // namespace Norvane::Zandor
